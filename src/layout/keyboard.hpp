// The Czech keyboard in its two layouts (QWERTZ and QWERTY, the Linux `cz` layout and its `qwerty`
// variant): every physical key with its row, its place, the finger that presses it and what it
// gives at each of its four levels, as code page 852 bytes or dead keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layout/dead_keys.hpp"

namespace tukej {

enum class Layout : std::uint8_t { qwertz, qwerty };

enum class Finger : std::uint8_t {
  leftLittle,
  leftRing,
  leftMiddle,
  leftIndex,
  rightIndex,
  rightMiddle,
  rightRing,
  rightLittle,
  thumb,       // the space bar: either thumb
  rightThumb,  // AltGr
};

constexpr bool onLeftHand(Finger finger) { return finger <= Finger::leftIndex; }

enum class KeyRow : std::uint8_t { number, top, home, bottom, spaceBar };

// A key's levels: on its own, with Shift, with AltGr, with AltGr and Shift.
enum class Level : std::uint8_t { plain, shift, altGr, altGrShift };
inline constexpr int levelCount = 4;

constexpr bool needsShift(Level level) { return level == Level::shift || level == Level::altGrShift; }
constexpr bool needsAltGr(Level level) { return level >= Level::altGr; }

// What a key gives at one level: a character (its code page 852 byte), or a dead key (shown as
// its accent's byte where the code page has one), or nothing (character 0, no accent).
struct Symbol {
  std::uint8_t character = 0;
  DeadAccent dead = DeadAccent::none;
  constexpr bool empty() const { return character == 0 && dead == DeadAccent::none; }
};

struct Key {
  KeyRow row = KeyRow::number;
  std::uint8_t place = 0;  // 0-based from the left among the character keys of its row
  Finger finger = Finger::leftLittle;
  Symbol levels[levelCount] = {};

  constexpr const Symbol& at(Level level) const { return levels[static_cast<int>(level)]; }
};

struct Keyboard {
  // Thirteen keys of the number row, twelve of the top row, twelve of the home row, eleven of the
  // bottom row (the one right of the left Shift first) and the space bar.
  static constexpr std::size_t characterKeys = 49;
  Key keys[characterKeys];
  Key leftShift;
  Key rightShift;
  Key altGr;
  Key enter;
};

const Keyboard& keyboardOf(Layout layout);

// 'Z' for QWERTZ, 'Y' for QWERTY: the letter the program's argument and the menu's title use.
constexpr char layoutLetter(Layout layout) { return layout == Layout::qwerty ? 'Y' : 'Z'; }

}  // namespace tukej
