// The words line: the character, then each press as "[Shift + ]key[ (accent)] finger", joined
// with ", pak ". A single press of the character's own key names only the finger ("levý
// ukazovák"): the lit key shows the rest, and the line changes in fewer cells from key to key.
#include "keyboard/key_words.hpp"

#include <cstring>

#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

const char* fingerWords(Finger finger) {
  switch (finger) {
    case Finger::leftLittle: return "levý malíček"_cp;
    case Finger::leftRing: return "levý prsteníček"_cp;
    case Finger::leftMiddle: return "levý prostředník"_cp;
    case Finger::leftIndex: return "levý ukazovák"_cp;
    case Finger::rightIndex: return "pravý ukazovák"_cp;
    case Finger::rightMiddle: return "pravý prostředník"_cp;
    case Finger::rightRing: return "pravý prsteníček"_cp;
    case Finger::rightLittle: return "pravý malíček"_cp;
    case Finger::thumb: return "palec";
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
  const KeyPress& first = strokes.presses[0];
  if (strokes.count == 1 && character != 0 && first.shift == nullptr &&
      first.key->base == static_cast<char>(character)) {
    return words.append(fingerWords(first.key->finger)).length();
  }
  const char shown[2] = {static_cast<char>(character), 0};
  words.append(character == 0 ? "konec řádku"_cp : shown);
  words.append(": ");
  if (strokes.count == 0) return words.append("na mapě není"_cp).length();
  for (std::uint8_t i = 0; i < strokes.count; ++i) {
    const KeyPress& press = strokes.presses[i];
    if (i > 0) words.append(", pak ");
    if (press.shift != nullptr) words.append("Shift + ");
    appendKeyName(words, *press.key);
    if (press.accent != nullptr) {
      words.append(" (");
      words.append(press.accent);
      words.append(")");
    }
    words.append(" ");
    words.append(fingerWords(press.key->finger));
  }
  return words.length();
}

}  // namespace tukej
