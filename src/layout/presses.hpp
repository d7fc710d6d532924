// The one question every user of the layout asks: which presses a code page 852 character needs,
// in their order (a dead key first), each with its key, its level and so its finger and the
// modifiers held with it. The stroke count of the Czech norm is the number of keys pressed:
// 1 for a key on its own, 2 with Shift or AltGr, 3 with both.
#pragma once

#include <cstdint>

#include "layout/keyboard.hpp"

namespace tukej {

struct Press {
  const Key* key = nullptr;
  Level level = Level::plain;
  const Key* shift = nullptr;     // the Shift of the other hand, held where the level needs it
  const Key* altGr = nullptr;     // AltGr, held where the level needs it
  const DeadKey* dead = nullptr;  // the dead key this press is, or null

  const Symbol& symbol() const { return key->at(level); }
  std::uint8_t strokes() const { return static_cast<std::uint8_t>(1 + (shift != nullptr) + (altGr != nullptr)); }
};

struct Presses {
  Press presses[2];
  std::uint8_t count = 0;  // 0 for a character the layout cannot type

  std::uint8_t strokes() const;
};

// The fewest presses that type the character on the layout; the zero that ends a line is Enter.
Presses pressesOf(Layout layout, std::uint8_t character);

// The norm's strokes for the character: its presses' keys, 1 for a character the layout cannot type.
std::uint8_t strokesOf(Layout layout, std::uint8_t character);

// Whether the layout types the character (0x20-0xFF) at all.
bool types(Layout layout, std::uint8_t character);

}  // namespace tukej
