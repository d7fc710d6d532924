// The figures of an exam copy by the Czech norm: gross strokes G, errors E, net strokes a minute
// N = (G - penalty * E) * 60 / seconds truncated and never below 0, the error per cent truncated to
// hundredths, and the verdict by the state exam's levels and grades.
#pragma once

#include <cstdint>
#include <string_view>

#include "coach/lesson_figures.hpp"
#include "layout/keyboard.hpp"
#include "platform/types.hpp"

namespace tukej {

inline constexpr std::int32_t examPenalties[] = {10, 50, 100};
inline constexpr std::int32_t examMinutes[] = {1, 3, 5, 10, 20};
// 0.50 % at every level
inline constexpr std::int32_t examMaximumErrorHundredths = 10000 - examMinimumAccuracy;
// The levels in net strokes a minute, lowest first.
inline constexpr std::int32_t examLevels[] = {examNetPerMinute[1], examNetPerMinute[2], examNetPerMinute[3]};

// The highest level the net strokes a minute reach at the error per cent (hundredths), 0 for none.
std::int32_t examLevel(std::int32_t net, std::int32_t errorHundredths);
// The grade at the basic level (1 the best, 3 the lowest), 0 below it.
std::int32_t examGrade(std::int32_t net, std::int32_t errorHundredths);

struct ExamFigures {
  std::int32_t strokes = 0;
  std::int32_t errors = 0;
  std::int32_t seconds = 60;  // the length, or the time used when the copy ended before it
  std::int32_t penalty = 10;
  std::int32_t netPerMinute = 0;
  std::int32_t errorHundredths = 0;  // the error per cent in hundredths, truncated
  bool verdictDue = false;           // a copy of 10 or 20 minutes, or the whole text
  std::int32_t level = 0;            // 0, 200, 300 or 400 net strokes a minute
  std::int32_t grade = 0;            // at the basic level 1-3, else 0
  std::int32_t missingNet = 0;       // net strokes a minute short of the basic level
  bool tooManyErrors = false;        // above 0.50 %

  std::int32_t accuracyHundredths() const { return 10000 - errorHundredths; }
};

// seconds below 1 count as 1.
ExamFigures examFigures(std::int32_t strokes, std::int32_t errors, std::int32_t seconds, std::int32_t penalty,
                        bool verdictDue);

// Whether a copy of this length (in whole minutes) earns a verdict.
bool lengthEarnsVerdict(std::int32_t minutes);

// The gross strokes of the copy by the layout's strokes table; a space and a line end 1 each.
std::int32_t copyStrokes(Layout layout, std::string_view copy);

}  // namespace tukej
