// A figure kept in hundredths written with two decimals, the way the screens, the history's export
// and the grading output show it.
#pragma once

#include <cstdint>
#include <string>

namespace tukej::platform {

// 9711 as "97,11" with the Czech decimal comma, or "97.11" with '.' where a program reads it;
// 5 as "0,05".
std::string hundredthsText(std::int32_t hundredths, char separator);

}  // namespace tukej::platform
