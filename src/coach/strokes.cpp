// The stroke tables of the two Czech layouts, built at compile time from the keys of the Linux
// `cz` layout and its `qwerty` variant, with the dead-key compositions of the Czech locale. A
// key's levels are plain, Shift, AltGr and AltGr with Shift: 1, 2, 2 and 3 presses.
#include "coach/strokes.hpp"

#include <array>
#include <cstddef>

#include "platform/code_page.hpp"

namespace tukej {

namespace {

// Dead keys stand as the combining accents they put on the next letter.
constexpr char32_t none = 0;
constexpr char32_t deadGrave = U'\u0300';
constexpr char32_t deadAcute = U'\u0301';
constexpr char32_t deadCircumflex = U'\u0302';
constexpr char32_t deadTilde = U'\u0303';
constexpr char32_t deadMacron = U'\u0304';
constexpr char32_t deadBreve = U'\u0306';
constexpr char32_t deadAboveDot = U'\u0307';
constexpr char32_t deadDiaeresis = U'\u0308';
constexpr char32_t deadAboveRing = U'\u030A';
constexpr char32_t deadDoubleAcute = U'\u030B';
constexpr char32_t deadCaron = U'\u030C';
constexpr char32_t deadCedilla = U'\u0327';
constexpr char32_t deadOgonek = U'\u0328';

constexpr bool isDead(char32_t symbol) { return symbol >= 0x300 && symbol < 0x370; }
constexpr std::size_t deadIndex(char32_t symbol) { return symbol - 0x300; }

struct Key {
  char32_t levels[4];
};

constexpr std::uint8_t levelStrokes[4] = {1, 2, 2, 3};

// The keys of the basic (QWERTZ) layout, from the number row down to the space bar.
enum KeyName : std::uint8_t { ae09 = 9, ae10 = 10, ad06 = 18, ad11 = 23, ad12 = 24, ac10 = 34, ab01 = 38 };
// clang-format off
constexpr Key basicKeys[] = {
    {{U';', deadAboveRing, U'`', U'~'}},            // TLDE
    {{U'+', U'1', U'!', deadTilde}},                // AE01
    {{U'ě', U'2', U'@', deadCaron}},
    {{U'š', U'3', U'#', deadCircumflex}},
    {{U'č', U'4', U'$', deadBreve}},
    {{U'ř', U'5', U'%', deadAboveRing}},
    {{U'ž', U'6', U'^', deadOgonek}},
    {{U'ý', U'7', U'&', deadGrave}},
    {{U'á', U'8', U'*', deadAboveDot}},
    {{U'í', U'9', U'{', deadAcute}},                // AE09
    {{U'é', U'0', U'}', deadDoubleAcute}},          // AE10
    {{U'=', U'%', none, deadDiaeresis}},
    {{deadAcute, deadCaron, deadMacron, deadCedilla}},  // AE12
    {{U'q', U'Q', U'\\', none}},                    // AD01
    {{U'w', U'W', U'|', none}},
    {{U'e', U'E', U'€', none}},
    {{U'r', U'R', none, none}},
    {{U't', U'T', none, none}},
    {{U'z', U'Z', none, none}},                     // AD06
    {{U'u', U'U', none, none}},
    {{U'i', U'I', none, none}},
    {{U'o', U'O', none, none}},
    {{U'p', U'P', none, none}},
    {{U'ú', U'/', U'[', U'÷'}},                     // AD11
    {{U')', U'(', U']', U'×'}},                     // AD12
    {{U'a', U'A', U'~', none}},                     // AC01
    {{U's', U'S', U'đ', none}},
    {{U'd', U'D', U'Đ', none}},
    {{U'f', U'F', U'[', none}},
    {{U'g', U'G', U']', none}},
    {{U'h', U'H', U'`', none}},
    {{U'j', U'J', U'\'', none}},
    {{U'k', U'K', U'ł', none}},
    {{U'l', U'L', U'Ł', none}},
    {{U'ů', U'"', U'$', none}},                     // AC10
    {{U'§', U'!', U'\'', U'ß'}},                    // AC11
    {{deadDiaeresis, U'\'', U'\\', U'|'}},          // BKSL
    {{U'\\', U'|', U'/', none}},                    // LSGT
    {{U'y', U'Y', U'°', none}},                     // AB01
    {{U'x', U'X', U'#', none}},
    {{U'c', U'C', U'&', none}},
    {{U'v', U'V', U'@', none}},
    {{U'b', U'B', U'{', none}},
    {{U'n', U'N', U'}', none}},
    {{U'm', U'M', U'^', none}},
    {{U',', U'?', U'<', none}},
    {{U'.', U':', U'>', none}},
    {{U'-', U'_', U'*', none}},
    {{U' ', U' ', U' ', U' '}},                     // SPCE
};
// clang-format on

// The keys the QWERTY variant puts in place of the basic ones.
struct KeyOverride {
  KeyName name;
  Key key;
};
constexpr KeyOverride qwertyKeys[] = {
    {ab01, {{U'z', U'Z', U'°', none}}},
    {ac10, {{U'ů', U'"', U';', U':'}}},
    {ad06, {{U'y', U'Y', none, none}}},
    {ad11, {{U'ú', U'/', U'[', U'{'}}},
    {ad12, {{U')', U'(', U']', U'}'}}},
    {ae09, {{U'í', U'9', U'(', deadAcute}}},
    {ae10, {{U'é', U'0', U')', deadDoubleAcute}}},
};

// What a dead key followed by another key gives: the space and the dead key itself give the
// spacing accent, the letters their accented forms (only those code page 852 holds).
struct Composition {
  char32_t accent;
  const char32_t* bases;
  const char32_t* results;
};
constexpr Composition compositions[] = {
    {deadAcute, U" \u0301AEIOUYaeiouyCcLlNnRrSsZz", U"'´ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź"},
    {deadCaron, U" \u030CCcDdEeLlNnRrSsTtZzUu", U"ˇˇČčĎďĚěĽľŇňŘřŠšŤťŽžŮů"},
    {deadAboveRing, U" \u030AUu", U"°°Ůů"},
    {deadDiaeresis, U" \u0308AEOUaeou", U"\"¨ÄËÖÜäëöü"},
    {deadCircumflex, U" \u0302AIOaio", U"^^ÂÎÔâîô"},
    {deadBreve, U" \u0306Aa", U"˘˘Ăă"},
    {deadAboveDot, U" \u0307Zz", U"˙˙Żż"},
    {deadDoubleAcute, U" \u030BOoUu", U"˝˝ŐőŰű"},
    {deadCedilla, U" \u0327CcSsTt", U"¸¸ÇçŞşŢţ"},
    {deadOgonek, U" \u0328AaEe", U"˛˛ĄąĘę"},
    {deadTilde, U" \u0303", U"~~"},
    {deadGrave, U" \u0300", U"``"},
};

constexpr void keepFewer(std::uint8_t& strokes, int candidate) {
  if (candidate > 0 && (strokes == 0 || candidate < strokes)) strokes = static_cast<std::uint8_t>(candidate);
}

// Presses for every byte, 0 where the layout cannot type it.
using StrokeTable = std::array<std::uint8_t, 256>;

constexpr StrokeTable buildTable(bool qwerty) {
  Key keys[std::size(basicKeys)] = {};
  for (std::size_t k = 0; k < std::size(basicKeys); ++k) keys[k] = basicKeys[k];
  if (qwerty) {
    for (const KeyOverride& over : qwertyKeys) keys[over.name] = over.key;
  }

  StrokeTable table{};
  std::uint8_t deadStrokes[0x70] = {};
  for (const Key& key : keys) {
    for (int level = 0; level < 4; ++level) {
      const char32_t symbol = key.levels[level];
      if (symbol == none) continue;
      if (isDead(symbol)) {
        keepFewer(deadStrokes[deadIndex(symbol)], levelStrokes[level]);
      } else if (const int byte = platform::fromUnicode(symbol); byte >= 0) {
        keepFewer(table[static_cast<std::size_t>(byte)], levelStrokes[level]);
      }
    }
  }

  const StrokeTable direct = table;  // a composition's second key is typed on its own
  for (const Composition& composition : compositions) {
    const std::uint8_t dead = deadStrokes[deadIndex(composition.accent)];
    if (dead == 0) continue;
    for (std::size_t i = 0; composition.bases[i] != 0; ++i) {
      const char32_t base = composition.bases[i];
      const std::uint8_t second =
          isDead(base) ? deadStrokes[deadIndex(base)] : direct[static_cast<std::size_t>(platform::fromUnicode(base))];
      if (second == 0) continue;
      const int result = platform::fromUnicode(composition.results[i]);
      keepFewer(table[static_cast<std::size_t>(result)], dead + second);
    }
  }
  return table;
}

constexpr StrokeTable qwertzStrokes = buildTable(false);
constexpr StrokeTable qwertyStrokes = buildTable(true);

const StrokeTable& tableOf(KeyboardVariant variant) { return variant == 'Y' ? qwertyStrokes : qwertzStrokes; }

}  // namespace

std::uint8_t strokesOf(KeyboardVariant variant, std::uint8_t character) {
  const std::uint8_t strokes = tableOf(variant)[character];
  return strokes == 0 ? 1 : strokes;
}

bool layoutTypes(KeyboardVariant variant, std::uint8_t character) { return tableOf(variant)[character] != 0; }

}  // namespace tukej
