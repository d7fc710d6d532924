// Hundredths written with two decimals.
#include "platform/hundredths.hpp"

#include <cstdio>

namespace tukej::platform {

std::string hundredthsText(std::int32_t hundredths, char separator) {
  char text[16];  // "-21474836,-48" is the longest
  std::snprintf(text, sizeof text, "%d%c%02d", hundredths / 100, separator, hundredths % 100);
  return text;
}

}  // namespace tukej::platform
