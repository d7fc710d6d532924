// The decimal number at the start of a text, saturating at the 32-bit limits.
#include "app/decimal_number.hpp"

#include <limits>

namespace tukej {

std::int32_t decimalNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;

  // The magnitude is gathered up to the negative limit, which is one larger than the positive one.
  constexpr std::int64_t limit = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  std::int64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) magnitude = limit;
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(magnitude < limit ? magnitude : limit - 1);
}

}  // namespace tukej
