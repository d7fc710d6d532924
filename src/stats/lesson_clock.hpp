// The lesson clock: the wall-clock time (whole seconds) of the first keystroke, kept in the
// LessonPanel, and the time elapsed since then. The caller reads the wall clock and passes it in.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"
#include "screen/lesson_panel.hpp"

namespace tukej {

// Notes now as the start time the first time it is called; afterwards does nothing.
void startClock(LessonPanel& panel, const WallTime& now);

// Seconds from the start time to now (negative when now lies before it), 1 before the start.
std::int32_t elapsedSeconds(const LessonPanel& panel, const WallTime& now);

// Writes "hh:mm:ss  (hh:mm:ss)", the time now and the time elapsed, at clockPos in light grey;
// nothing before the start.
void drawClock(const LessonPanel& panel, platform::Console& console, const WallTime& now);

}  // namespace tukej
