// The keystroke speed meter: the 80 most recent intervals between keys of a line, in hundredths of
// a second of the monotonic clock (so no change of the wall clock or midnight makes one), and the
// speeds in keystrokes per minute worked out over the newest eleven.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct SpeedPanel;

struct SpeedMeter {
  static constexpr int historySize = 80;

  std::int64_t lastKeyTime = 0;  // in hundredths of the monotonic clock
  std::int32_t intervals[historySize] = {};
  std::int16_t newest = 0;

  // The first key of a line: its time only (the monotonic clock's milliseconds), no interval.
  void firstKey(std::int64_t atMs);
  // Every later key: records the interval and shows the speeds on the panel.
  void nextKey(std::int64_t atMs, SpeedPanel& panel, platform::Console& console);
  // The average speed over the newest intervals, the metronome's starting pace.
  std::int32_t currentSpeed() const;
};

}  // namespace tukej
