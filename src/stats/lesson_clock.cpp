// The lesson clock: start time and elapsed time in hours, minutes and seconds of the wall clock,
// worked out field by field with 16-bit borrows, so a reading before the start comes out negative.
#include "stats/lesson_clock.hpp"

namespace tukej {

namespace {

struct Elapsed {
  std::int16_t hours;
  std::int16_t minutes;
  std::int16_t seconds;
};

Elapsed elapsedSince(const LessonClock& clock, const WallTime& now) {
  auto h = static_cast<std::int16_t>(now.hours - clock.startHour);
  if (h < 0) h = static_cast<std::int16_t>(h + 24);  // the day turned over midnight
  auto m = static_cast<std::int16_t>(now.minutes - clock.startMinute);
  auto s = static_cast<std::int16_t>(now.seconds - clock.startSecond);
  while (s > 59) {
    s = static_cast<std::int16_t>(s - 60);
    ++m;
  }
  while (s < 0) {
    s = static_cast<std::int16_t>(s + 60);
    --m;
  }
  while (m > 59) {
    m = static_cast<std::int16_t>(m - 60);
    ++h;
  }
  while (m < 0) {
    m = static_cast<std::int16_t>(m + 60);
    --h;
  }
  return {h, m, s};
}

}  // namespace

void startClock(LessonClock& clock, const WallTime& now) {
  if (clock.started) return;
  clock.started = true;
  clock.startHour = now.hours;
  clock.startMinute = now.minutes;
  clock.startSecond = now.seconds;
}

std::int32_t elapsedSeconds(const LessonClock& clock, const WallTime& now) {
  if (!clock.started) return 1;
  const Elapsed e = elapsedSince(clock, now);
  return std::int32_t{e.hours} * 3600 + std::int32_t{e.minutes} * 60 + e.seconds;
}

void drawClock(const LessonClock& clock, platform::Console& console, const WallTime& now) {
  if (!clock.started) return;
  const Elapsed e = elapsedSince(clock, now);
  console.moveTo(clock.pos.column, clock.pos.row);
  console.setForeground(colour::lightGrey);
  console.colouredPrint("%02d:%02d:%02d  (%02d:%02d:%02d)", now.hours, now.minutes, now.seconds, e.hours, e.minutes,
                        e.seconds);
}

}  // namespace tukej
