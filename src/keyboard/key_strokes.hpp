// How a character of the model line is typed on the Czech keyboard: one or two presses in their
// order, each of a key with or without the Shift of the other hand; a letter the layout has no key
// for comes from a dead key first (the accent), then the letter.
#pragma once

#include <cstdint>

#include "keyboard/czech_keyboard.hpp"

namespace tukej {

struct KeyPress {
  const Key* key = nullptr;
  const Key* shift = nullptr;    // the Shift held with it, or null
  const char* accent = nullptr;  // a dead key's accent in words (code page 852), or null
};

struct KeyStrokes {
  KeyPress presses[2];
  std::uint8_t count = 0;  // 0 for a character the keyboard does not type
};

// The presses for a code page 852 byte; the zero that ends the line is typed with Enter.
KeyStrokes strokesFor(const CzechKeyboard& keyboard, std::uint8_t character);

}  // namespace tukej
