// The keystroke speed meter: the 80 most recent intervals between keys of a line, in hundredths of
// a second, and the speeds in keystrokes per minute worked out over the newest eleven.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct SpeedPanel;

// hours * 360000 + minutes * 6000 + seconds * 100 + hundredths.
std::int32_t toDayHundredths(const TimeOfDay& time);

struct SpeedMeter {
  static constexpr int historySize = 80;

  std::int32_t lastKeyTime = 0;
  std::int32_t intervals[historySize] = {};
  std::int16_t newest = 0;

  // The first key of a line: its time only, no interval.
  void firstKey(const TimeOfDay& time);
  // Every later key: records the interval and shows the speeds on the panel.
  void nextKey(const TimeOfDay& time, SpeedPanel& panel, platform::Console& console);
  // The average speed over the newest intervals, the metronome's starting pace.
  std::int32_t currentSpeed() const;
};

}  // namespace tukej
