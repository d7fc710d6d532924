// Hundredths written with two decimals and either separator.
#include "platform/hundredths.hpp"

#include <gtest/gtest.h>

namespace tukej::platform {
namespace {

// The cents need their leading zero: 5 must give "0,05", not "0,5". The whole part has no fixed
// width and no grouping, so 123456 becomes "1234,56".
TEST(Hundredths, WritesTwoDecimalsAfterTheSeparator) {
  struct Case {
    std::int32_t hundredths;
    const char* comma;
    const char* point;
  };
  const Case cases[] = {
      {0, "0,00", "0.00"},      {5, "0,05", "0.05"},      {50, "0,50", "0.50"},        {100, "1,00", "1.00"},
      {9711, "97,11", "97.11"}, {9999, "99,99", "99.99"}, {10000, "100,00", "100.00"}, {123456, "1234,56", "1234.56"},
  };
  // The value is streamed into the message because the rows have no names.
  for (const Case& c : cases) {
    EXPECT_EQ(hundredthsText(c.hundredths, ','), c.comma) << c.hundredths;
    EXPECT_EQ(hundredthsText(c.hundredths, '.'), c.point) << c.hundredths;
  }
}

}  // namespace
}  // namespace tukej::platform
