// The keystroke speed meter: intervals in hundredths of a second, speeds in keystrokes per minute
// (6000 hundredths make a minute), all in 32-bit signed arithmetic that truncates toward zero.
#include "stats/speed_meter.hpp"

#include <algorithm>

#include "platform/limits.hpp"
#include "stats/speed_panel.hpp"

namespace tukej {

namespace {

constexpr std::int32_t minute = 6000;
constexpr std::int32_t shortestDivisor = 19;        // keeps every speed at or below 6000 / 19 = 315
constexpr std::int32_t longestSum = (1 << 27) - 1;  // far beyond any eleven real intervals
constexpr int windowSpan = 10;                      // the window reaches ten entries below the newest

}  // namespace

void SpeedMeter::firstKey(std::int64_t atMs) { lastKeyTime = atMs / 10; }

void SpeedMeter::nextKey(std::int64_t atMs, SpeedPanel& panel, platform::Console& console) {
  const std::int64_t now = atMs / 10;
  const auto d = static_cast<std::int32_t>(std::min<std::int64_t>(now - lastKeyTime, longestSum));
  lastKeyTime = now;

  if (newest < historySize - 1) {
    ++newest;
  } else {
    for (int i = 1; i < historySize; ++i) intervals[i - 1] = intervals[i];
  }
  intervals[newest] = d;

  // S is the shortest positive interval seen, L the longest; S' and L' what they held before.
  std::int32_t sum = 0;
  std::int32_t count = 0;
  std::int32_t shortest = d;
  std::int32_t shortestBefore = d;
  std::int32_t longest = d;
  std::int32_t longestBefore = d;
  const int oldest = newest - windowSpan > 1 ? newest - windowSpan : 1;
  for (int i = newest; i >= oldest; --i) {
    const std::int32_t v = intervals[i];
    sum += v;
    ++count;
    if (v > 0 && v <= shortest) {
      shortestBefore = shortest;
      shortest = v;
    }
    if (v >= longest) {
      longestBefore = longest;
      longest = v;
    }
  }

  const std::int32_t average = count * minute / limited(sum, shortestDivisor, longestSum);
  const std::int32_t maximum = minute / limited((shortest + shortestBefore) / 2, shortestDivisor, minute);
  const std::int32_t minimum = minute / limited((longest + longestBefore) / 2, shortestDivisor, minute);
  showSpeeds(panel, console, average, minimum, maximum);
}

std::int32_t SpeedMeter::currentSpeed() const {
  std::int32_t sum = 0;
  std::int32_t count = 0;
  for (int i = newest; i >= newest - windowSpan && i > 0; --i) {
    sum += intervals[i];
    ++count;
  }
  return count * minute / limited(sum, shortestDivisor, minute);
}

}  // namespace tukej
