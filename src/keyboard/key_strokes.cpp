// Finding the presses of a character: its own key (with Shift where it is the shifted character),
// else a dead key's accent followed by the letter it goes on.
#include "keyboard/key_strokes.hpp"

#include <cstring>

#include "platform/code_page.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// A dead key: the byte its key types (the accent alone, after a space), its name in words, and
// the letters it makes from the plain letters at the same place.
struct DeadKey {
  const char* accent;
  const char* name;
  const char* letters;
  const char* made;
};

constexpr DeadKey deadKeys[] = {
    {"ˇ"_cp, "háček"_cp, "cdenrstzCDENRSTZ", "čďěňřšťžČĎĚŇŘŠŤŽ"_cp},
    {"´"_cp, "čárka"_cp, "aeiouyAEIOUY", "áéíóúýÁÉÍÓÚÝ"_cp},
    {"°"_cp, "kroužek"_cp, "uU", "ůŮ"_cp},
    {"¨"_cp, "přehláska"_cp, "aeouAEOU", "äëöüÄËÖÜ"_cp},
};

// The key of a character that has one, with the Shift of the other hand for a shifted character.
KeyPress ownPress(const CzechKeyboard& keyboard, char character) {
  bool shifted = false;
  const Key* key = keyTyping(keyboard, character, shifted);
  if (key == nullptr) return {};
  const Key* shift = !shifted ? nullptr : onLeftHand(key->finger) ? &keyboard.rightShift : &keyboard.leftShift;
  return {key, shift, nullptr};
}

KeyPress deadPress(const CzechKeyboard& keyboard, const DeadKey& dead) {
  KeyPress press = ownPress(keyboard, dead.accent[0]);
  press.accent = dead.name;
  return press;
}

KeyStrokes presses(KeyPress first, KeyPress second = {}) {
  KeyStrokes strokes;
  strokes.presses[0] = first;
  strokes.presses[1] = second;
  strokes.count = second.key != nullptr ? 2 : 1;
  return strokes;
}

}  // namespace

KeyStrokes strokesFor(const CzechKeyboard& keyboard, std::uint8_t character) {
  if (character == 0) return presses({&keyboard.enter, nullptr, nullptr});
  const char byte = static_cast<char>(character);
  // An accent alone is its dead key followed by a space.
  for (const DeadKey& dead : deadKeys) {
    if (byte == dead.accent[0]) return presses(deadPress(keyboard, dead), ownPress(keyboard, ' '));
  }
  if (const KeyPress own = ownPress(keyboard, byte); own.key != nullptr) return presses(own);
  for (const DeadKey& dead : deadKeys) {
    if (const char* made = std::strchr(dead.made, byte)) {
      return presses(deadPress(keyboard, dead), ownPress(keyboard, dead.letters[made - dead.made]));
    }
  }
  return {};
}

}  // namespace tukej
