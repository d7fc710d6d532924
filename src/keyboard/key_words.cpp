// The words line: the character, then each press as "[AltGr + ][Shift + ]key[ (accent)] finger",
// joined with ", pak "; a key whose character is a sign is quoted (»+«), so that "Shift + »+«"
// reads. Where the words fit, the modifiers' fingers are named too ("Shift pravým malíčkem"); where
// they do not, the words say less, never more than the bar holds. A single press of the
// character's own key names only the finger ("levý ukazovák"): the lit key shows the rest, and the
// line changes in fewer cells from key to key.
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
    case Finger::leftRing: return "levý prsteník"_cp;
    case Finger::leftMiddle: return "levý prostředník"_cp;
    case Finger::leftIndex: return "levý ukazovák"_cp;
    case Finger::rightIndex: return "pravý ukazovák"_cp;
    case Finger::rightMiddle: return "pravý prostředník"_cp;
    case Finger::rightRing: return "pravý prsteník"_cp;
    case Finger::rightLittle: return "pravý malíček"_cp;
    case Finger::thumb: return "palec";
    case Finger::rightThumb: return "pravý palec"_cp;
  }
  return "";
}

// How a modifier is held: "Shift pravým malíčkem", "AltGr pravým palcem".
const char* heldWith(Finger finger) {
  switch (finger) {
    case Finger::leftLittle: return "levým malíčkem"_cp;
    case Finger::rightLittle: return "pravým malíčkem"_cp;
    case Finger::rightThumb: return "pravým palcem"_cp;
    default: return fingerWords(finger);  // no modifier lies under another finger
  }
}

bool isSign(std::uint8_t character) {
  const char32_t c = platform::toUnicode(character);
  const bool latinLetter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  const bool nationalLetter = c >= 0xC0 && c < 0x250 && c != U'×' && c != U'÷';
  return !(latinLetter || nationalLetter || (c >= U'0' && c <= U'9'));
}

// How the words name a key: Enter and the space bar by name, every other key by its own character.
void appendKeyName(TextBuffer& words, const Key& key) {
  const std::uint8_t character = key.at(Level::plain).character;
  if (key.row == KeyRow::spaceBar) {
    words.append("mezera");
  } else if (character == 0) {
    words.append("Enter");
  } else {
    const char name[2] = {static_cast<char>(character), 0};
    if (isSign(character)) words.append("»"_cp);
    words.append(name);
    if (isSign(character)) words.append("«"_cp);
  }
}

// How much the words say, from the most to what fits any character: the modifiers' fingers, the
// spaces around "+", the dead key's name go in turn.
enum class Wording : std::uint8_t { modifierFingers, modifiers, tight, bare };

void appendModifier(TextBuffer& words, const char* name, const Key* modifier, Wording wording) {
  if (modifier == nullptr) return;
  words.append(name);
  if (wording == Wording::modifierFingers) {
    words.append(" ");
    words.append(heldWith(modifier->finger));
  }
  words.append(wording >= Wording::tight ? "+" : " + ");
}

std::size_t writeWords(std::uint8_t character, const Presses& presses, Wording wording, TextBuffer& words) {
  words.clear();
  const char shown[2] = {static_cast<char>(character), 0};
  words.append(character == 0 ? "konec řádku"_cp : shown);
  words.append(": ");
  if (presses.count == 0) return words.append("na mapě není"_cp).length();
  for (std::uint8_t i = 0; i < presses.count; ++i) {
    const Press& press = presses.presses[i];
    if (i > 0) words.append(", pak ");
    appendModifier(words, "AltGr", press.altGr, wording);
    appendModifier(words, "Shift", press.shift, wording);
    appendKeyName(words, *press.key);
    if (press.dead != nullptr && wording != Wording::bare) {
      words.append(" (");
      words.append(press.dead->name);
      words.append(")");
    }
    words.append(" ");
    words.append(fingerWords(press.key->finger));
  }
  return words.length();
}

}  // namespace

std::size_t keyWords(std::uint8_t character, const Presses& presses, std::size_t width,
                     char (&out)[keyWordsCapacity + 1]) {
  TextBuffer words(out, keyWordsCapacity);
  const Press& first = presses.presses[0];
  if (presses.count == 1 && character != 0 && first.level == Level::plain && first.symbol().character == character) {
    words.clear();
    return words.append(fingerWords(first.key->finger)).length();
  }
  for (const Wording wording : {Wording::modifierFingers, Wording::modifiers, Wording::tight}) {
    if (const std::size_t length = writeWords(character, presses, wording, words); length <= width) return length;
  }
  const std::size_t length = writeWords(character, presses, Wording::bare, words);
  if (length > width) out[width] = 0;
  return length < width ? length : width;
}

}  // namespace tukej
