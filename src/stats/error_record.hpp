// The lesson's errors, counted here only: every wrong key of the lesson (the report's figure) and
// the counts of the 80 most recent line attempts, of which the lesson screen shows its window in
// three fields: the status field, the current line's error count and the error figures row
// (positions set by the frame). A count wider than its field shows as the field's largest value
// and a plus ("99+").
#pragma once

#include <cstdint>

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct ErrorRecord {
  static constexpr int historySize = 80;

  bool dirty = false;  // a key was recorded since the current entry was opened
  std::int32_t errors[historySize] = {};
  std::int16_t current = 0;
  std::int32_t lastTenSum = 0;
  std::int32_t total = 0;
  std::int32_t finishedLines = 0;
  std::int32_t lessonErrors = 0;  // every wrong key of the lesson, however many line attempts it took
  ScreenPos lastTenPos;
  ScreenPos statusPos;
  ScreenPos lineErrorsPos;

  // " OK " in cyan or "Chyba" in light magenta at statusPos (the foreground stays so); a wrong key
  // counts and redraws the figures.
  void recordKey(platform::Console& console, const LessonText& text, bool correct);
  void drawFigures(platform::Console& console, const LessonText& text);
  // Opens the entry of a new line attempt (closing the open one when a key was recorded in it).
  void startLine(platform::Console& console, const LessonText& text);
  std::int32_t currentLineErrors() const { return errors[current]; }
  // The errors of the history's entries, as the figures row shows them.
  std::int32_t totalErrors() const { return total; }
  void drawLineErrors(platform::Console& console) const;
};

}  // namespace tukej
