// The lesson clock: the monotonic clock's reading at the first keystroke, the time elapsed since
// then and the clock's place on the screen. The elapsed time never runs backwards or jumps with
// the wall clock (a clock set back, the end of summer time, midnight); the field shows the wall
// clock's time of day beside it. The caller reads both clocks and passes them in.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct LessonClock {
  bool started = false;
  std::int64_t startMs = 0;  // the monotonic clock at the first keystroke
  ScreenPos pos;
};

// Notes nowMs (the monotonic clock) as the start the first time it is called; afterwards does
// nothing.
void startClock(LessonClock& clock, std::int64_t nowMs);

// Whole seconds of the monotonic clock from the start to nowMs, 1 before the start.
std::int32_t elapsedSeconds(const LessonClock& clock, std::int64_t nowMs);

// Writes "hh:mm:ss  (hh:mm:ss)", the wall clock's time now and the elapsed seconds (as
// elapsedSeconds gives them), at pos in light grey; nothing before the start.
void drawClock(const LessonClock& clock, platform::Console& console, const WallTime& now, std::int32_t elapsed);

}  // namespace tukej
