// Limits of plain numbers: a value held inside a range.
#pragma once

#include <cstdint>

namespace tukej {

// value lowered to high first, then raised to low, so low wins where the two cross.
constexpr std::int32_t limited(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value > high) value = high;
  if (value < low) value = low;
  return value;
}

}  // namespace tukej
