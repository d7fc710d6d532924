// What the progress screen shows, worked out from the learner's history: the best figure of each
// of the last 30 days and its scale, the course's lessons as not yet typed, typed or finished, the
// best exam copy, the last 7 days' figures and the keys missed in them. Pure: no screen, no file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "exam/exam_figures.hpp"
#include "history/history_record.hpp"
#include "lessons/course.hpp"

namespace tukej {

inline constexpr int chartDays = 30;
inline constexpr int chartRows = 8;
inline constexpr int weekDays = 7;
inline constexpr int heatLevels = 5;
inline constexpr int worstKeyCount = 5;

// How often each character (code page 852 byte) comes in a text, as a share of its characters.
using CharacterShares = std::array<double, 256>;

// The shares of each lesson's text, and at 0 those of all lessons reached together: what the
// characters typed in a record are spread over to tell how often each character came.
struct CourseShares {
  std::array<CharacterShares, lastLesson + 1> ofLesson{};
};

// Counts the characters of text (code page 852, up to its zero) into counts, the line's end as
// one more space between lines.
void countCharacters(const char* text, std::array<double, 256>& counts);
// counts turned into shares of their sum.
CharacterShares sharesOf(const std::array<double, 256>& counts);

struct ChartDay {
  LocalDateTime date;                   // the day (its time fields unused)
  std::int32_t bestNet = -1;            // the best net strokes a minute of the day; -1 without practice
  std::int32_t accuracyHundredths = 0;  // of the run that gave bestNet
  std::int32_t seconds = 0;             // every run of the day
};

enum class LessonState : std::uint8_t { notYet, typed, finished };

struct LessonCell {
  LessonState state = LessonState::notYet;
  std::int32_t bestNet = 0;  // the best net figure of a run finished at 98 % or more
};

struct BestCopy {
  bool any = false;
  LocalDateTime time;
  std::string name;  // UTF-8, as the history has it
  std::int32_t seconds = 0;
  std::int32_t netPerMinute = 0;
  std::int32_t errorHundredths = 0;  // the error per cent in hundredths, truncated
  bool judged = false;               // a copy of 10 minutes or more gets a level and a grade
  std::int32_t level = 0;            // 0, 200, 300 or 400
  std::int32_t grade = 0;            // 0 (none) to 3
};

struct WeekFigures {
  std::int32_t seconds = 0;
  std::int32_t lessons = 0;  // runs of a course lesson
  std::int64_t typedChars = 0;
  std::int64_t errors = 0;
  std::int32_t accuracyHundredths = 0;  // errors against typed characters; 0 without typing
};

struct WorstKey {
  std::uint8_t character = 0;  // code page 852
  double rate = 0;             // misses per hundred times it came, to a tenth
  std::int32_t misses = 0;
  std::uint8_t typedInstead = 0;  // the key most often typed in its place
};

struct ProgressModel {
  bool empty = true;        // no record at all
  bool historyOff = false;  // no history is kept: off, or its file unusable
  LocalDateTime today;
  std::array<ChartDay, chartDays> days{};            // the oldest first, today last
  std::int32_t scaleTop = 50;                        // the figure at the chart's top row
  std::array<LessonCell, lastLesson + 1> lessons{};  // 1 to lastLesson
  std::int16_t highestLesson = 0;                    // the highest lesson in the history
  BestCopy bestCopy;
  WeekFigures week;
  // Over the last 7 days, by code page 852 byte: the misses and how often the character came.
  std::array<std::int32_t, 256> misses{};
  std::array<double, 256> occurrences{};
  std::array<WorstKey, worstKeyCount> worst{};
  int worstCount = 0;
};

// A miss rate's level: 0 no misses, then under 2, under 5, under 10 and 10 or more misses per
// hundred; -1 for a character that never came.
int heatLevel(std::int32_t misses, double occurrences);

// The chart's height of a day's figure against the scale's top, in units of unitsPerCell a cell of
// chartRows cells: rounded, at least one unit for a figure above 0.
int barUnits(std::int32_t net, std::int32_t scaleTop, int unitsPerCell);
// The chart row (1 at the bottom) that an exam level falls in; 0 when the scale does not reach it.
int levelRow(std::int32_t level, std::int32_t scaleTop);

// Takes the history's records in the order they were written, then builds the model for today.
class ProgressBuilder {
 public:
  explicit ProgressBuilder(const LocalDateTime& today);

  void add(const HistoryRecord& record);
  std::int16_t highestLesson() const { return model_.highestLesson; }
  // shares: of each lesson's text, to tell how often each character came in the last 7 days.
  ProgressModel build(const CourseShares& shares);

 private:
  ProgressModel model_;
  std::array<std::int64_t, lastLesson + 1> weekTypedByLesson_{};  // 0: runs of no lesson
  std::map<std::pair<std::uint8_t, std::uint8_t>, std::int32_t> typedInstead_;
};

}  // namespace tukej
