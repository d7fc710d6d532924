// The end-of-lesson report and the closing notice with the run's summary, all plain text on a
// cleared screen.
#pragma once

#include <cstdint>

#include "app/tutor.hpp"
#include "coach/lesson_figures.hpp"
#include "coach/run_summary.hpp"
#include "platform/platform.hpp"

namespace tukej {

enum class ReportChoice : std::uint8_t {
  menu,   // Enter
  drill,  // F5, offered only when keys were missed and the drill of them has a line
};

// The figures of the lesson on the screen as its run ends: keys typed, errors, the lesson clock's
// seconds and the strokes of the key record.
LessonFigures figuresOfLesson(platform::Platform& platform, const Tutor& tutor);

// Lesson (or drill), length, keys typed and, when any were (by the coach's figures), errors with
// their rate, the speed per minute, the strokes by the Czech norm with the exam verdict and the
// most-missed characters; returns once Enter, or F5 where a drill is offered, has been pressed.
ReportChoice printReport(platform::Platform& platform, const Tutor& tutor);

// The box about the program, left on the screen when the program ends.
void printClosingNotice(platform::Console& console);

// "Dnešní cvičení:" and a row for each lesson of the summary, below what the screen holds;
// nothing at all when the summary is empty.
void printRunSummary(platform::Console& console, const RunSummary& summary);

}  // namespace tukej
