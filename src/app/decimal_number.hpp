// The decimal number at the start of a text, as a signed 32-bit value.
#pragma once

#include <cstdint>

namespace tukej {

// Skips leading spaces and tabs, takes one optional sign and then the longest run of digits;
// whatever follows is ignored. No digits give 0; a number beyond 32 bits gives the nearer limit.
std::int32_t decimalNumber(const char* text);

}  // namespace tukej
