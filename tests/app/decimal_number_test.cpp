// The decimal number at the start of a text: blanks, one sign, digits, and saturation at 32 bits.
#include "app/decimal_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tukej {
namespace {

constexpr std::int32_t maxValue = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t minValue = std::numeric_limits<std::int32_t>::min();

TEST(DecimalNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // clang-format off
  const Case cases[] = {
      {"7", 7},
      {"007", 7},
      {"+7", 7},
      {" 7", 7},
      {"\t 7", 7},
      {"7abc", 7},
      {"12abc", 12},
      {"44", 44},
      {"-3", -3},
      {"0", 0},
      {"", 0},
      {"abc", 0},
      {"+", 0},
      {"-", 0},
      {"+-7", 0},   // one sign only
      {"- 7", 0},   // no blanks after the sign
      {"7 8", 7},   // the first run of digits
      {"1.5", 1},
      {"-0", 0},
      // The limits themselves, one beyond them, and far beyond them.
      {"2147483647", maxValue},
      {"2147483648", maxValue},
      {"99999999999", maxValue},
      {"+00000000000000000000002147483647", maxValue},
      {"123456789012345678901234567890", maxValue},
      {"-2147483648", minValue},
      {"-2147483649", minValue},
      {"-99999999999999999999999", minValue},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(decimalNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace tukej
