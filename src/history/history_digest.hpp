// What the menu tells from the history: the last lesson typed, when and how, and the lesson to take
// next: the first, in the course's order, not yet finished at an accuracy of at least 98 %.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "history/history_reader.hpp"
#include "history/history_record.hpp"

namespace tukej {

inline constexpr std::int32_t passingAccuracy = 9800;  // hundredths of a per cent

struct LastLesson {
  LocalDateTime time;
  std::int16_t lesson = 0;  // 0 while no lesson is in the history
  std::int32_t netPerMinute = 0;
  std::int32_t accuracyHundredths = 0;
};

class HistoryDigest {
 public:
  static constexpr int maxLessons = 99;

  // Takes the records in the order they were written; only lessons count.
  void add(const HistoryRecord& record);

  const LastLesson& lastLesson() const { return last_; }
  bool passed(std::int16_t lesson) const { return lesson >= 1 && lesson <= maxLessons && passed_[lesson]; }
  // The lesson to take next among lessons 1 to lessonCount; 0 when all of them are passed.
  std::int16_t suggestedLesson(std::int16_t lessonCount) const;

 private:
  LastLesson last_;
  bool passed_[maxLessons + 1] = {};
};

// The digest of the file's tail, fed in pieces. Quick: each lesson line is looked at for its lesson
// and accuracy only, and read whole where it passes a lesson not yet passed, and for the last
// lesson; otherwise every record is read whole.
class TailDigester {
 public:
  // fromStart: the pieces start at the file's start, not inside a line.
  TailDigester(bool fromStart, bool quick);
  TailDigester(const TailDigester&) = delete;
  TailDigester& operator=(const TailDigester&) = delete;

  void feed(std::string_view piece) { reader_.feed(piece); }
  // False when the quick look's last lesson line does not read whole: the tail must then go
  // through a digester that reads every record.
  bool finish();

  const HistoryDigest& digest() const { return digest_; }
  // The version of the tail's last format comment, 0 for none.
  int version() const { return reader_.version(); }

 private:
  HistoryDigest digest_;
  HistoryReader reader_;
  std::string lastLesson_;
  int lastLessonVersion_ = 0;
};

// Whole days from the date of earlier to the date of later, each as its own local date (1 when
// later is the day after).
int daysBetween(const LocalDateTime& earlier, const LocalDateTime& later);

// The date days before date's (its time fields 0).
LocalDateTime daysBefore(const LocalDateTime& date, int days);

}  // namespace tukej
