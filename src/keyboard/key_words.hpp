// The map's line in words: which keys a character takes, in their order, and with which fingers,
// as code page 852 text, for example "ď: Shift + »´« (háček) pravý malíček, pak d levý
// prostředník", or for a character typed on its own key only the finger: "levý ukazovák".
#pragma once

#include <cstddef>
#include <cstdint>

#include "layout/presses.hpp"

namespace tukej {

inline constexpr std::size_t keyWordsCapacity = 80;

// Writes the words for the character (0 for the line's end) and its presses, no longer than
// width: the modifiers' fingers are named where the words fit with them. Returns their length.
std::size_t keyWords(std::uint8_t character, const Presses& presses, std::size_t width,
                     char (&out)[keyWordsCapacity + 1]);

}  // namespace tukej
