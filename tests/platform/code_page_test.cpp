// The code page 852 table: printable bytes survive the trip to Unicode and back, the control
// glyphs are told apart, Czech letters land on their bytes, and _cp literals carry those bytes.
#include "platform/code_page.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tukej::platform {
namespace {

TEST(CodePage, PrintableBytesRoundTrip) {
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;  // the house glyph is for showing only
    EXPECT_EQ(fromUnicode(toUnicode(static_cast<std::uint8_t>(byte))), byte) << std::hex << byte;
  }
}

// The control bytes show as the PC's glyphs (a lesson or a learner's file may hold them), and typing
// one of those glyphs gives no control key.
TEST(CodePage, ControlBytesShowThePcGlyphsAndNoGlyphTypesAControlByte) {
  const std::u32string expected = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  std::u32string shown;
  for (int byte = 0x01; byte <= 0x1F; ++byte) shown += toUnicode(static_cast<std::uint8_t>(byte));
  EXPECT_EQ(shown, expected);
  for (const char32_t glyph : expected) {
    EXPECT_FALSE(fromUnicode(glyph) >= 0 && fromUnicode(glyph) < 0x20) << static_cast<unsigned>(glyph);
  }
  EXPECT_EQ(toUnicode(0x00), U' ');
  EXPECT_EQ(toUnicode(0x7F), U'⌂');
  EXPECT_EQ(fromUnicode(U'⌂'), -1);
}

struct Letter {
  char32_t character;
  int byte;
};

TEST(CodePage, CzechLettersArriveAsTheirBytes) {
  // clang-format off
  const Letter letters[] = {
      {U'á', 0xA0}, {U'č', 0x9F}, {U'ď', 0xD4}, {U'é', 0x82}, {U'ě', 0xD8}, {U'í', 0xA1},
      {U'ň', 0xE5}, {U'ó', 0xA2}, {U'ř', 0xFD}, {U'š', 0xE7}, {U'ť', 0x9C}, {U'ú', 0xA3},
      {U'ů', 0x85}, {U'ý', 0xEC}, {U'ž', 0xA7}, {U'Á', 0xB5}, {U'Č', 0xAC}, {U'Ď', 0xD2},
      {U'É', 0x90}, {U'Ě', 0xB7}, {U'Í', 0xD6}, {U'Ň', 0xD5}, {U'Ó', 0xE0}, {U'Ř', 0xFC},
      {U'Š', 0xE6}, {U'Ť', 0x9B}, {U'Ú', 0xE9}, {U'Ů', 0xDE}, {U'Ý', 0xED}, {U'Ž', 0xA6},
  };
  // clang-format on
  for (const Letter& letter : letters) {
    EXPECT_EQ(fromUnicode(letter.character), letter.byte) << std::hex << static_cast<unsigned>(letter.character);
  }
  EXPECT_EQ(fromUnicode(U'€'), -1);
  EXPECT_EQ(fromUnicode(U'\u02D9'), 0xFA);  // the code page's own dot above reads as the dot byte
}

TEST(CodePage, LiteralsCarryCodePageBytes) {
  const struct {
    const char* literal;
    std::string bytes;
    // clang-format off
  } cases[] = {
      {"Učení psaní"_cp, "U\x9F" "en\xA1 psan\xA1"},
      {"Žluťoučký kůň"_cp, "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5"},
      {"ŘÍZENÍ"_cp, "\xFC\xD6ZEN\xD6"},
      {"\n\x12 ok"_cp, "\n\x12 ok"},
      {""_cp, ""},
  };
  // clang-format on
  for (const auto& test : cases) EXPECT_EQ(std::string(test.literal), test.bytes);
}

}  // namespace
}  // namespace tukej::platform
