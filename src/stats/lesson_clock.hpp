// The lesson clock: the wall-clock time (whole seconds) of the first keystroke, the time elapsed
// since then and the clock's place on the screen. The caller reads the wall clock and passes it in.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct LessonClock {
  bool started = false;
  std::int16_t startHour = 0;
  std::int16_t startMinute = 0;
  std::int16_t startSecond = 0;
  ScreenPos pos;
};

// Notes now as the start time the first time it is called; afterwards does nothing.
void startClock(LessonClock& clock, const WallTime& now);

// Seconds from the start time to now (negative when now lies before it), 1 before the start.
std::int32_t elapsedSeconds(const LessonClock& clock, const WallTime& now);

// Writes "hh:mm:ss  (hh:mm:ss)", the time now and the time elapsed, at pos in light grey;
// nothing before the start.
void drawClock(const LessonClock& clock, platform::Console& console, const WallTime& now);

}  // namespace tukej
