// The words line: the character, then each press as "[Shift + ]key[ (accent)] finger", joined
// with ", pak ". A single press of the character's own key names only the finger.
#include "keyboard/key_words.hpp"

#include <cstring>

#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

const char* fingerWords(Finger finger) {
  switch (finger) {
    case Finger::leftLittle: return "levým malíčkem"_cp;
    case Finger::leftRing: return "levým prsteníčkem"_cp;
    case Finger::leftMiddle: return "levým prostředníkem"_cp;
    case Finger::leftIndex: return "levým ukazovákem"_cp;
    case Finger::rightIndex: return "pravým ukazovákem"_cp;
    case Finger::rightMiddle: return "pravým prostředníkem"_cp;
    case Finger::rightRing: return "pravým prsteníčkem"_cp;
    case Finger::rightLittle: return "pravým malíčkem"_cp;
    case Finger::thumb: return "palcem";
  }
  return "";
}

// How the words name a key: Enter and the space bar by name, every other key by its character.
void appendKeyName(TextBuffer& words, const Key& key) {
  if (key.base == 0) {
    words.append("Enter");
  } else if (key.base == ' ') {
    words.append("mezera");
  } else {
    const char name[2] = {key.base, 0};
    words.append(name);
  }
}

}  // namespace

std::size_t keyWords(std::uint8_t character, const KeyStrokes& strokes, char (&out)[keyWordsCapacity + 1]) {
  TextBuffer words(out, keyWordsCapacity);
  words.clear();
  const char shown[2] = {static_cast<char>(character), 0};
  words.append(character == 0 ? "konec řádku"_cp : character == ' ' ? "mezera" : shown);
  words.append(": ");
  if (strokes.count == 0) {
    words.append("na mapě není"_cp);
    return words.length();
  }
  for (std::uint8_t i = 0; i < strokes.count; ++i) {
    const KeyPress& press = strokes.presses[i];
    if (i > 0) words.append(", pak ");
    const bool ownKeyAlone =
        strokes.count == 1 && character != 0 && press.shift == nullptr && press.key->base == static_cast<char>(character);
    if (!ownKeyAlone) {
      if (press.shift != nullptr) words.append("Shift + ");
      appendKeyName(words, *press.key);
      if (press.accent != nullptr) {
        words.append(" (");
        words.append(press.accent);
        words.append(")");
      }
      words.append(" ");
    }
    words.append(fingerWords(press.key->finger));
  }
  return words.length();
}

}  // namespace tukej
