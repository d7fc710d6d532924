// The lesson clock: start and elapsed time on the monotonic clock, counted in its whole seconds so
// that the elapsed field turns over once a second as the time of day beside it does.
#include "stats/lesson_clock.hpp"

#include <algorithm>

namespace tukej {

void startClock(LessonClock& clock, std::int64_t nowMs) {
  if (clock.started) return;
  clock.started = true;
  clock.startMs = nowMs;
}

std::int32_t elapsedSeconds(const LessonClock& clock, std::int64_t nowMs) {
  if (!clock.started) return 1;
  const std::int64_t seconds = nowMs / 1000 - clock.startMs / 1000;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, INT32_MAX));
}

void drawClock(const LessonClock& clock, platform::Console& console, const WallTime& now, std::int32_t elapsed) {
  if (!clock.started) return;
  // The field has two digits of hours: a lesson left open longer shows its largest time rather
  // than drawing over the frame.
  constexpr std::int32_t longestShown = 99 * 3600 + 59 * 60 + 59;
  elapsed = std::min(elapsed, longestShown);
  console.moveTo(clock.pos.column, clock.pos.row);
  console.setForeground(colour::lightGrey);
  console.colouredPrint("%02d:%02d:%02d  (%02d:%02d:%02d)", now.hours, now.minutes, now.seconds, elapsed / 3600,
                        elapsed / 60 % 60, elapsed % 60);
}

}  // namespace tukej
