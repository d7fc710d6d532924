// The two Czech layouts as tables: QWERTZ written out, QWERTY made from it by swapping z and y.
#include "keyboard/czech_keyboard.hpp"

#include "platform/code_page.hpp"

namespace tukej {

namespace {

// The code page 852 byte of a one-character literal.
template <platform::detail::Utf8Literal S>
constexpr char cp() {
  // Only the first byte of the converted literal is taken, so a longer literal would lose the rest
  // without an error.
  return platform::detail::cp852Storage<S>[0];
}

// The first letter is the hand and the second the finger: LR is the left ring finger, RL the right
// little one.
constexpr Finger LL = Finger::leftLittle, LR = Finger::leftRing, LM = Finger::leftMiddle, LI = Finger::leftIndex,
                 RI = Finger::rightIndex, RM = Finger::rightMiddle, RR = Finger::rightRing, RL = Finger::rightLittle;

// The helper fixes the row, but the place is written by hand in the table and is not checked
// against the entry's position.
constexpr Key numberKey(std::uint8_t place, char base, char shifted, Finger finger) {
  return {KeyRow::number, place, base, shifted, finger};
}
constexpr Key topKey(std::uint8_t place, char base, char shifted, Finger finger) {
  return {KeyRow::top, place, base, shifted, finger};
}
constexpr Key homeKey(std::uint8_t place, char base, char shifted, Finger finger) {
  return {KeyRow::home, place, base, shifted, finger};
}
constexpr Key bottomKey(std::uint8_t place, char base, char shifted, Finger finger) {
  return {KeyRow::bottom, place, base, shifted, finger};
}

// The dead keys are here as the accents they put on the next letter: ° (ring) on Shift + ;,
// ´ (acute) and ˇ (caron) on the key right of =, ¨ (diaeresis) at the end of the home row.
constexpr CzechKeyboard qwertz = {
    {
        numberKey(0, ';', cp<"°">(), LL),
        numberKey(1, '+', '1', LL),
        numberKey(2, cp<"ě">(), '2', LR),
        numberKey(3, cp<"š">(), '3', LM),
        numberKey(4, cp<"č">(), '4', LI),
        numberKey(5, cp<"ř">(), '5', LI),
        numberKey(6, cp<"ž">(), '6', RI),
        numberKey(7, cp<"ý">(), '7', RI),
        numberKey(8, cp<"á">(), '8', RM),
        numberKey(9, cp<"í">(), '9', RR),
        numberKey(10, cp<"é">(), '0', RL),
        numberKey(11, '=', '%', RL),
        numberKey(12, cp<"´">(), cp<"ˇ">(), RL),
        topKey(0, 'q', 'Q', LL),
        topKey(1, 'w', 'W', LR),
        topKey(2, 'e', 'E', LM),
        topKey(3, 'r', 'R', LI),
        topKey(4, 't', 'T', LI),
        topKey(5, 'z', 'Z', RI),
        topKey(6, 'u', 'U', RI),
        topKey(7, 'i', 'I', RM),
        topKey(8, 'o', 'O', RR),
        topKey(9, 'p', 'P', RL),
        topKey(10, cp<"ú">(), '/', RL),
        topKey(11, ')', '(', RL),
        homeKey(0, 'a', 'A', LL),
        homeKey(1, 's', 'S', LR),
        homeKey(2, 'd', 'D', LM),
        homeKey(3, 'f', 'F', LI),
        homeKey(4, 'g', 'G', LI),
        homeKey(5, 'h', 'H', RI),
        homeKey(6, 'j', 'J', RI),
        homeKey(7, 'k', 'K', RM),
        homeKey(8, 'l', 'L', RR),
        homeKey(9, cp<"ů">(), '"', RL),
        homeKey(10, cp<"§">(), '!', RL),
        homeKey(11, cp<"¨">(), '\'', RL),
        bottomKey(0, 'y', 'Y', LL),
        bottomKey(1, 'x', 'X', LR),
        bottomKey(2, 'c', 'C', LM),
        bottomKey(3, 'v', 'V', LI),
        bottomKey(4, 'b', 'B', LI),
        bottomKey(5, 'n', 'N', RI),
        bottomKey(6, 'm', 'M', RI),
        bottomKey(7, ',', '?', RM),
        bottomKey(8, '.', ':', RR),
        bottomKey(9, '-', '_', RL),
        {KeyRow::spaceBar, 0, ' ', 0, Finger::thumb},
    },
    {KeyRow::bottom, 0, 0, 0, LL},
    {KeyRow::bottom, 10, 0, 0, RL},
    {KeyRow::top, 12, 0, 0, RL},
};

// Works on a copy, so the table passed in stays as it was. Only the characters change places; row,
// place and finger belong to the physical key. The key at top place 5 thus types y with the right
// index finger, and the one at bottom place 0 types z with the left little finger.
constexpr CzechKeyboard swapZY(CzechKeyboard keyboard) {
  for (Key& key : keyboard.keys) {
    if (key.base == 'z' || key.base == 'y') {
      key.base = key.base == 'z' ? 'y' : 'z';
      // Tests shifted, not base, because the line above has already changed base.
      key.shifted = key.shifted == 'Z' ? 'Y' : 'Z';
    }
  }
  return keyboard;
}

constexpr CzechKeyboard qwerty = swapZY(qwertz);

}  // namespace

// Both tables last for the whole run, so pointers to their keys stay valid and can be compared by
// address.
const CzechKeyboard& czechKeyboard(KeyboardVariant variant) {
  return variant == 'Y' || variant == 'y' ? qwerty : qwertz;
}

// shifted is written only when a key is found; otherwise the caller's value stays. For '+' it
// becomes false and for '1' true, both with the key at number place 1.
const Key* keyTyping(const CzechKeyboard& keyboard, char byte, bool& shifted) {
  // Without this, zero would match the space bar, whose shifted character is 0.
  if (byte == 0) return nullptr;
  for (const Key& key : keyboard.keys) {
    if (key.base == byte || key.shifted == byte) {
      shifted = key.shifted == byte;
      return &key;
    }
  }
  // A letter such as ď ends here, and strokesFor then looks for a dead key that makes it.
  return nullptr;
}

}  // namespace tukej
