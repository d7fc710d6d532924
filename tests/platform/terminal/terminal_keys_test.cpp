// Key decoding: typed characters to code page 852 bytes, curses function keys to scan codes.
#include "platform/terminal/terminal_keys.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

struct KeyCase {
  const char* name;
  bool functionKey;
  std::uint32_t value;
  std::optional<KeyCode> expected;
};

class DecodeKey : public testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKey, GivesTheProgramsKeyCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(decodeKey(c.functionKey, c.value), c.expected) << c.name;
}

constexpr std::optional<KeyCode> none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(TypedCharacters, DecodeKey, testing::Values(
    KeyCase{"letter", false, 'a', KeyCode{'a'}},
    KeyCase{"space", false, ' ', KeyCode{' '}},
    KeyCase{"tilde", false, '~', KeyCode{'~'}},
    KeyCase{"r caron", false, U'ř', KeyCode{0xFD}},
    KeyCase{"R caron", false, U'Ř', KeyCode{0xFC}},
    KeyCase{"u ring", false, U'ů', KeyCode{0x85}},
    KeyCase{"a acute", false, U'á', KeyCode{0xA0}},
    KeyCase{"C caron", false, U'Č', KeyCode{0xAC}},
    KeyCase{"dot above", false, U'˙', KeyCode{0xFA}},
    KeyCase{"euro sign has no byte", false, U'€', KeyCode{unmappableByte}},
    KeyCase{"control glyph is not a control byte", false, U'►', KeyCode{unmappableByte}},
    KeyCase{"emoji", false, U'\U0001F600', KeyCode{unmappableByte}},
    KeyCase{"lone surrogate", false, 0xD800, KeyCode{unmappableByte}},
    KeyCase{"past the last code point", false, 0x110000, KeyCode{unmappableByte}},
    KeyCase{"all bits set", false, 0xFFFFFFFF, KeyCode{unmappableByte}}));

INSTANTIATE_TEST_SUITE_P(ControlBytes, DecodeKey, testing::Values(
    KeyCase{"delete byte is Backspace", false, 0x7F, keys::backspace},
    KeyCase{"Ctrl-H is Backspace", false, 8, keys::backspace},
    KeyCase{"carriage return is Enter", false, '\r', keys::enter},
    KeyCase{"line feed is Enter", false, '\n', keys::enter},
    KeyCase{"Ctrl-C", false, 3, keys::ctrlC},
    KeyCase{"Ctrl-Q", false, 17, keys::ctrlQ},
    KeyCase{"Ctrl-X", false, 24, keys::ctrlX},
    KeyCase{"Ctrl-Z", false, 26, KeyCode{26}},
    KeyCase{"Esc", false, 27, keys::esc},
    KeyCase{"Tab", false, '\t', keys::tab},
    KeyCase{"zero byte would start an extended key", false, 0, none}));

INSTANTIATE_TEST_SUITE_P(FunctionKeys, DecodeKey, testing::Values(
    KeyCase{"Backspace", true, KEY_BACKSPACE, keys::backspace},
    KeyCase{"keypad Enter", true, KEY_ENTER, keys::enter},
    KeyCase{"F1", true, KEY_F(1), keys::f1},
    KeyCase{"F5", true, KEY_F(5), KeyCode{0x3F00}},
    KeyCase{"F6", true, KEY_F(6), keys::f6},
    KeyCase{"F7", true, KEY_F(7), keys::f7},
    KeyCase{"F8", true, KEY_F(8), keys::f8},
    KeyCase{"F10", true, KEY_F(10), keys::f10},
    KeyCase{"F11", true, KEY_F(11), keys::f11},
    KeyCase{"F12", true, KEY_F(12), keys::f12},
    KeyCase{"shifted F1", true, KEY_F(13), none},
    KeyCase{"Home", true, KEY_HOME, keys::home},
    KeyCase{"Find as Home", true, KEY_FIND, keys::home},
    KeyCase{"End", true, KEY_END, keys::end},
    KeyCase{"Select as End", true, KEY_SELECT, keys::end},
    KeyCase{"PgUp", true, KEY_PPAGE, keys::pageUp},
    KeyCase{"PgDn", true, KEY_NPAGE, keys::pageDown},
    KeyCase{"keypad PgUp", true, KEY_A3, keys::pageUp},
    KeyCase{"keypad End", true, KEY_C1, keys::end},
    KeyCase{"Up", true, KEY_UP, keys::up},
    KeyCase{"Down", true, KEY_DOWN, keys::down},
    KeyCase{"Left", true, KEY_LEFT, keys::left},
    KeyCase{"Right", true, KEY_RIGHT, keys::right},
    KeyCase{"Ins", true, KEY_IC, keys::insert},
    KeyCase{"Del", true, KEY_DC, keys::del},
    KeyCase{"resize is no key", true, KEY_RESIZE, none},
    KeyCase{"mouse is no key", true, KEY_MOUSE, none},
    KeyCase{"unknown key value", true, 0x7FFF, none}));

// Every letter and sign of the upper half typed as its Unicode character gives its own byte back.
TEST(DecodeKeyRoundTrip, EveryUpperHalfGlyphTypesItsByte) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(decodeKey(false, cp852ToUnicode[static_cast<std::size_t>(byte)]), KeyCode(byte)) << "byte " << byte;
  }
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class AssembleUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(AssembleUtf8, GivesTheCharactersAndLosesNoByteAfterAFault) {
  const Utf8Case& c = GetParam();
  Utf8Assembler assembler;
  std::u32string got;
  for (const char byte : c.bytes) {
    char32_t out[2];
    const int count = assembler.feed(static_cast<std::uint8_t>(byte), out);
    got.append(out, static_cast<std::size_t>(count));
  }
  EXPECT_EQ(got, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sequences, AssembleUtf8, testing::Values(
    Utf8Case{"ASCII", "az", U"az"},
    Utf8Case{"two bytes", "\xc5\x99", U"ř"},
    Utf8Case{"three bytes", "\xe2\x82\xac", U"€"},
    Utf8Case{"four bytes", "\xf0\x9f\x98\x80", U"\U0001F600"},
    Utf8Case{"letters around a Czech one", "ab\xc5\x99" "c", U"abřc"},
    Utf8Case{"byte UTF-8 never uses, then a key", "\xffz", U"\uFFFDz"},
    Utf8Case{"lead cut short by a key", "\xc5z", U"\uFFFDz"},
    Utf8Case{"three-byte lead cut short", "\xe2\x96" "a", U"\uFFFDa"},
    Utf8Case{"lead cut short by another lead", "\xc5\xc5\x99", U"\uFFFDř"},
    Utf8Case{"lone continuation byte", "\x80", U"\uFFFD"},
    Utf8Case{"overlong two-byte slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
    Utf8Case{"overlong three-byte sequence", "\xe0\x80\xaf", U"\uFFFD"},
    Utf8Case{"surrogate", "\xed\xa0\x80", U"\uFFFD"},
    Utf8Case{"past the last code point", "\xf4\x90\x80\x80", U"\uFFFD"}));

}  // namespace
}  // namespace tukej::platform
