// The Czech keyboard in its two variants (QWERTZ, and QWERTY with z and y swapped): every key the
// map shows, with its row and place, what it types without and with Shift (code page 852 bytes),
// and the finger that presses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.hpp"

namespace tukej {

enum class Finger : std::uint8_t {
  leftLittle,
  leftRing,
  leftMiddle,
  leftIndex,
  rightIndex,
  rightMiddle,
  rightRing,
  rightLittle,
  thumb,
};

constexpr bool onLeftHand(Finger finger) { return finger <= Finger::leftIndex; }

enum class KeyRow : std::uint8_t { number, top, home, bottom, spaceBar };

struct Key {
  KeyRow row;
  std::uint8_t place;  // 0-based from the left among the keys of its row that type characters
  char base;           // what it types; 0 for Shift and Enter
  char shifted;        // what it types with Shift; 0 where nothing
  Finger finger;
};

struct CzechKeyboard {
  static constexpr std::size_t characterKeys = 48;  // four rows of characters and the space bar
  Key keys[characterKeys];
  Key leftShift;
  Key rightShift;
  Key enter;
};

// 'Y' for QWERTY, anything else for QWERTZ.
const CzechKeyboard& czechKeyboard(KeyboardVariant variant);

// The key whose base or shifted character is byte; null where none. shifted tells which.
const Key* keyTyping(const CzechKeyboard& keyboard, char byte, bool& shifted);

}  // namespace tukej
