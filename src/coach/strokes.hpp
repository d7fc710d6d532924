// Strokes by the Czech norm: the key presses a code page 852 character needs on the Czech layout
// (QWERTZ or QWERTY), Shift, AltGr and the presses of a dead key included.
#pragma once

#include <cstdint>

#include "platform/types.hpp"

namespace tukej {

// Presses needed for the character on the variant's layout; 1 for a character it cannot type.
std::uint8_t strokesOf(KeyboardVariant variant, std::uint8_t character);

// Whether the variant's layout types the character at all (with at most one dead key before it).
bool layoutTypes(KeyboardVariant variant, std::uint8_t character);

}  // namespace tukej
