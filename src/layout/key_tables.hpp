// The keys of the Czech layout as tables, read by the keyboard and by the press tables at compile
// time: QWERTZ written out key by key, QWERTY as the few keys it changes.
#pragma once

#include "layout/keyboard.hpp"
#include "platform/code_page.hpp"

namespace tukej::detail {

// A character's symbol; nothing where code page 852 lacks it (the euro sign).
constexpr Symbol sym(char32_t character) {
  // The result stays an int until its sign is tested: narrowed to 8 bits first, a -1 would become
  // 255 and pass for a real character. A character the code page lacks ends as byte 0 with no
  // accent, which Symbol::empty() reports as nothing and buildTable passes over, so AltGr + e gets
  // no press.
  const int byte = platform::fromUnicode(character);
  return {static_cast<std::uint8_t>(byte < 0 ? 0 : byte), DeadAccent::none};
}
// The accent, not the shown byte, marks the symbol as a dead key. buildTable tests it before the
// character, so the shown byte is never entered as something this key types by itself, and a shown
// byte of 0 still leaves the symbol non-empty.
constexpr Symbol dead(DeadAccent accent) { return {deadKeyOf(accent).shown, accent}; }
inline constexpr Symbol noSymbol{};

// The finger also decides the Shift: onLeftHand counts the first four as the left hand, and
// pressOf then takes the Shift of the other hand. A changed finger in a row can therefore change
// which Shift its capitals are typed with.
inline constexpr Finger LL = Finger::leftLittle, LR = Finger::leftRing, LM = Finger::leftMiddle, LI = Finger::leftIndex,
                        RI = Finger::rightIndex, RM = Finger::rightMiddle, RR = Finger::rightRing,
                        RL = Finger::rightLittle;

// The four symbols must come in the order of Level, because Key::at and buildTable use the level's
// value as the index: 0 plain, 1 Shift, 2 AltGr, 3 both.
constexpr Key key(KeyRow row, std::uint8_t place, Finger finger, Symbol plain, Symbol shift, Symbol altGr,
                  Symbol altGrShift) {
  return {row, place, finger, {plain, shift, altGr, altGrShift}};
}
// Shift, AltGr and Enter type nothing themselves.
constexpr Key modifier(KeyRow row, std::uint8_t place, Finger finger) { return {row, place, finger, {}}; }
// The place restarts at 0 in each row and is not the key's index in Keyboard::keys, which follows
// from the order of the rows in the table. Only here do the two agree, at 0 to 12.
constexpr Key number(std::uint8_t place, Finger f, Symbol a, Symbol b, Symbol c, Symbol d) {
  return key(KeyRow::number, place, f, a, b, c, d);
}
// These keys follow the thirteen of the number row, so place 5 stands at index 13 + 5 = 18, the
// value of ad06.
constexpr Key top(std::uint8_t place, Finger f, Symbol a, Symbol b, Symbol c, Symbol d) {
  return key(KeyRow::top, place, f, a, b, c, d);
}
// This row starts at index 13 + 12 = 25, so place 9 is index 34, the value of ac10.
constexpr Key home(std::uint8_t place, Finger f, Symbol a, Symbol b, Symbol c, Symbol d) {
  return key(KeyRow::home, place, f, a, b, c, d);
}
// This row starts at index 25 + 12 = 37, so place 1 is index 38, the value of ab01. Its eleven
// keys leave index 48 to the space bar.
constexpr Key bottom(std::uint8_t place, Finger f, Symbol a, Symbol b, Symbol c, Symbol d) {
  return key(KeyRow::bottom, place, f, a, b, c, d);
}

using enum DeadAccent;

// Where the keys that QWERTY changes stand in the table.
inline constexpr std::size_t ae09 = 9, ae10 = 10, ad06 = 18, ad11 = 23, ad12 = 24, ac10 = 34, ab01 = 38;

// clang-format off
inline constexpr Keyboard qwertzKeyboard = {
    {
        number(0,  LL, sym(U';'), dead(ring),       sym(U'`'), sym(U'~')),
        number(1,  LL, sym(U'+'), sym(U'1'),        sym(U'!'), dead(tilde)),
        number(2,  LR, sym(U'ě'), sym(U'2'),        sym(U'@'), dead(caron)),
        number(3,  LM, sym(U'š'), sym(U'3'),        sym(U'#'), dead(circumflex)),
        number(4,  LI, sym(U'č'), sym(U'4'),        sym(U'$'), dead(breve)),
        number(5,  LI, sym(U'ř'), sym(U'5'),        sym(U'%'), dead(ring)),
        number(6,  RI, sym(U'ž'), sym(U'6'),        sym(U'^'), dead(ogonek)),
        number(7,  RI, sym(U'ý'), sym(U'7'),        sym(U'&'), dead(grave)),
        number(8,  RM, sym(U'á'), sym(U'8'),        sym(U'*'), dead(aboveDot)),
        number(9,  RR, sym(U'í'), sym(U'9'),        sym(U'{'), dead(acute)),
        number(10, RL, sym(U'é'), sym(U'0'),        sym(U'}'), dead(doubleAcute)),
        number(11, RL, sym(U'='), sym(U'%'),        noSymbol,  dead(diaeresis)),
        number(12, RL, dead(acute), dead(caron),    dead(macron), dead(cedilla)),  // left of Backspace
        top(0,  LL, sym(U'q'), sym(U'Q'), sym(U'\\'), noSymbol),
        top(1,  LR, sym(U'w'), sym(U'W'), sym(U'|'),  noSymbol),
        top(2,  LM, sym(U'e'), sym(U'E'), sym(U'€'),  noSymbol),
        top(3,  LI, sym(U'r'), sym(U'R'), noSymbol,  noSymbol),
        top(4,  LI, sym(U't'), sym(U'T'), noSymbol,  noSymbol),
        top(5,  RI, sym(U'z'), sym(U'Z'), noSymbol,  noSymbol),
        top(6,  RI, sym(U'u'), sym(U'U'), noSymbol,  noSymbol),
        top(7,  RM, sym(U'i'), sym(U'I'), noSymbol,  noSymbol),
        top(8,  RR, sym(U'o'), sym(U'O'), noSymbol,  noSymbol),
        top(9,  RL, sym(U'p'), sym(U'P'), noSymbol,  noSymbol),
        top(10, RL, sym(U'ú'), sym(U'/'), sym(U'['),  sym(U'÷')),
        top(11, RL, sym(U')'), sym(U'('), sym(U']'),  sym(U'×')),
        home(0,  LL, sym(U'a'), sym(U'A'), sym(U'~'),  noSymbol),
        home(1,  LR, sym(U's'), sym(U'S'), sym(U'đ'),  noSymbol),
        home(2,  LM, sym(U'd'), sym(U'D'), sym(U'Đ'),  noSymbol),
        home(3,  LI, sym(U'f'), sym(U'F'), sym(U'['),  noSymbol),
        home(4,  LI, sym(U'g'), sym(U'G'), sym(U']'),  noSymbol),
        home(5,  RI, sym(U'h'), sym(U'H'), sym(U'`'),  noSymbol),
        home(6,  RI, sym(U'j'), sym(U'J'), sym(U'\''), noSymbol),
        home(7,  RM, sym(U'k'), sym(U'K'), sym(U'ł'),  noSymbol),
        home(8,  RR, sym(U'l'), sym(U'L'), sym(U'Ł'),  noSymbol),
        home(9,  RL, sym(U'ů'), sym(U'"'), sym(U'$'),  noSymbol),
        home(10, RL, sym(U'§'), sym(U'!'), sym(U'\''), sym(U'ß')),
        home(11, RL, dead(diaeresis), sym(U'\''), sym(U'\\'), sym(U'|')),
        bottom(0,  LL, sym(U'\\'), sym(U'|'), sym(U'/'), noSymbol),  // right of the left Shift
        bottom(1,  LL, sym(U'y'), sym(U'Y'), sym(U'°'), noSymbol),
        bottom(2,  LR, sym(U'x'), sym(U'X'), sym(U'#'), noSymbol),
        bottom(3,  LM, sym(U'c'), sym(U'C'), sym(U'&'), noSymbol),
        bottom(4,  LI, sym(U'v'), sym(U'V'), sym(U'@'), noSymbol),
        bottom(5,  LI, sym(U'b'), sym(U'B'), sym(U'{'), noSymbol),
        bottom(6,  RI, sym(U'n'), sym(U'N'), sym(U'}'), noSymbol),
        bottom(7,  RI, sym(U'm'), sym(U'M'), sym(U'^'), noSymbol),
        bottom(8,  RM, sym(U','), sym(U'?'), sym(U'<'), noSymbol),
        bottom(9,  RR, sym(U'.'), sym(U':'), sym(U'>'), noSymbol),
        bottom(10, RL, sym(U'-'), sym(U'_'), sym(U'*'), noSymbol),
        key(KeyRow::spaceBar, 0, Finger::thumb, sym(U' '), sym(U' '), sym(U' '), sym(U' ')),
    },
    modifier(KeyRow::bottom, 0, LL),                // left Shift
    modifier(KeyRow::bottom, 11, RL),               // right Shift
    modifier(KeyRow::spaceBar, 1, Finger::rightThumb),  // AltGr
    modifier(KeyRow::top, 12, RL),                  // Enter
};
// clang-format on

struct KeyDifference {
  // Counted over the whole of Keyboard::keys, not within a row. A key added or moved in the table
  // shifts the constants used here; an index past the end would stop the build, as the tables are
  // constant expressions.
  std::size_t index;
  // All four levels are spelled out, even those that stay the same, since a level left out would
  // become empty instead of keeping its QWERTZ symbol. Index 9 repeats í, 9 and the acute only to
  // turn { into (.
  Symbol levels[levelCount];
};

// clang-format off
inline constexpr KeyDifference qwertyDifferences[] = {
    {ae09, {sym(U'í'), sym(U'9'), sym(U'('), dead(acute)}},
    {ae10, {sym(U'é'), sym(U'0'), sym(U')'), dead(doubleAcute)}},
    {ad06, {sym(U'y'), sym(U'Y'), noSymbol,  noSymbol}},
    {ad11, {sym(U'ú'), sym(U'/'), sym(U'['), sym(U'{')}},
    {ad12, {sym(U')'), sym(U'('), sym(U']'), sym(U'}')}},
    {ac10, {sym(U'ů'), sym(U'"'), sym(U';'), sym(U':')}},
    {ab01, {sym(U'z'), sym(U'Z'), sym(U'°'), noSymbol}},
};
// clang-format on

constexpr Keyboard withDifferences(Keyboard keyboard) {
  // The keyboard is a copy, so the QWERTZ table stays as it is. Row, place and finger are kept: y
  // moves to index 18 under the right index finger and z to index 38 under the left little finger,
  // which also swaps the Shift for their capitals.
  for (const KeyDifference& difference : qwertyDifferences) {
    // The levels are a plain array, which cannot be assigned whole.
    for (int level = 0; level < levelCount; ++level)
      keyboard.keys[difference.index].levels[level] = difference.levels[level];
  }
  return keyboard;
}

// It must stay a constant expression, because the QWERTY press table is built from it at compile
// time. A change to a QWERTZ key reaches this layout too, unless the key is among the differences.
inline constexpr Keyboard qwertyKeyboard = withDifferences(qwertzKeyboard);

// The reference is to a constant that lives as long as the program, so the Key pointers that
// pressesOf hands out stay valid.
constexpr const Keyboard& keyboardFor(Layout layout) {
  return layout == Layout::qwerty ? qwertyKeyboard : qwertzKeyboard;
}

}  // namespace tukej::detail
