// Limits of plain numbers: 16-bit counters that stop at their largest value instead of wrapping,
// and a value held inside a range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tukej {

// value, or 32767 where it is larger.
constexpr std::int16_t saturated16(int value) {
  return static_cast<std::int16_t>(std::min<int>(value, std::numeric_limits<std::int16_t>::max()));
}

// value lowered to high first, then raised to low, so low wins where the two cross.
constexpr std::int32_t limited(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace tukej
