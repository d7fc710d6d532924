// Cell presentation: glyphs (Unicode and ASCII look-alikes), PC colours as terminal colours.
#include "platform/terminal/terminal_cells.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// Checks how a console cell, a byte and an attribute, turns into what a terminal can show. Tables
// of cases go through glyphFor, which takes the byte and whether Unicode may be used, and through
// cellLook, which takes the attribute and the number of colours. Loops over all 256 byte values
// then hold glyphFor to its general rules, so the tables can keep to the telling cases. No test
// leaves state behind for another.
struct GlyphCase {
  std::uint8_t byte;
  bool unicode;
  char32_t expected;
};

class GlyphFor : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphFor, ShowsTheBytesLookAlike) {
  const GlyphCase& c = GetParam();
  // Compared as numbers, and the byte widened to int in the message, since a uint8_t would print
  // as a character.
  EXPECT_EQ(static_cast<std::uint32_t>(glyphFor(c.byte, c.unicode)), static_cast<std::uint32_t>(c.expected))
      << "byte 0x" << std::hex << int{c.byte} << (c.unicode ? " unicode" : " ascii");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GlyphFor, testing::Values(
    GlyphCase{'a', false, U'a'}, GlyphCase{' ', false, U' '}, GlyphCase{'~', false, U'~'},
    GlyphCase{0xB3, false, U'|'}, GlyphCase{0xBA, false, U'|'},   // single and double vertical
    GlyphCase{0xC4, false, U'-'}, GlyphCase{0xCD, false, U'-'},   // single and double horizontal
    GlyphCase{0xDA, false, U'+'}, GlyphCase{0xC9, false, U'+'}, GlyphCase{0xBC, false, U'+'},
    GlyphCase{0xC5, false, U'+'}, GlyphCase{0xCE, false, U'+'},   // crossings
    GlyphCase{0xFA, false, U'.'},                                 // the dot of the dotted rows
    GlyphCase{0xDB, false, U'#'},                                 // full block
    GlyphCase{0x10, false, U'>'}, GlyphCase{0x11, false, U'<'},
    GlyphCase{0x18, false, U'^'}, GlyphCase{0x19, false, U'v'}, GlyphCase{0x12, false, U'|'},
    GlyphCase{0x04, false, U'*'}, GlyphCase{0x00, false, U' '},
    GlyphCase{0xFD, true, U'ř'}, GlyphCase{0x10, true, U'►'}, GlyphCase{0x04, true, U'♦'},
    GlyphCase{0xFA, true, U'·'}, GlyphCase{0xC9, true, U'╔'}, GlyphCase{0x00, true, U' '}));
// clang-format on

TEST(GlyphForAscii, CzechLettersLoseOnlyTheirAccents) {
  const char* accented = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"_cp;
  const std::string plain = "ACDEEINORSTUUYZacdeeinorstuuyz";
  // The loop pairs the two strings by index, which works only if _cp made each accented letter one
  // byte. A letter of two bytes would shift all the pairs after it.
  ASSERT_EQ(std::char_traits<char>::length(accented), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(glyphFor(static_cast<std::uint8_t>(accented[i]), false), static_cast<char32_t>(plain[i]))
        << "letter " << i;
  }
}

TEST(GlyphForAscii, EveryByteIsOnePrintableAsciiCharacter) {
  // An int counter, because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = glyphFor(static_cast<std::uint8_t>(byte), false);
    EXPECT_TRUE(glyph >= 0x20 && glyph < 0x7F) << "byte " << byte;
    // The 95 printable ASCII bytes stand for themselves; the control bytes, 0x7F and the upper
    // half need just some printable substitute.
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(glyph, static_cast<char32_t>(byte));
    }
  }
}

TEST(GlyphForUnicode, EveryByteIsItsTableGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    // With Unicode nothing is replaced by a look-alike: even a control byte shows its table glyph,
    // as 0x10 shows ►.
    EXPECT_EQ(glyphFor(static_cast<std::uint8_t>(byte), true), cp852ToUnicode[static_cast<std::size_t>(byte)]);
  }
}

constexpr ColourSupport manyColours{256};
constexpr ColourSupport sixteenColours{16};
constexpr ColourSupport eightColours{8};
constexpr ColourSupport noColours{0};

// A PC attribute holds the foreground in its low four bits and the background in bits 4 to 6. The
// PC counts blue as 1 and red as 4, curses the other way round, so 0x4E, yellow on red, gives
// COLOR_YELLOW + 8 on COLOR_RED.
struct LookCase {
  const char* name;
  std::uint8_t attribute;
  ColourSupport support;
  short foreground;
  short background;
  // Expected where bright colours have no numbers of their own; with 16 colours or more the
  // foreground gets 8 added instead.
  bool bold;
  // Without colours a background other than black shows as reverse video, and both colour numbers
  // are then 0.
  bool reverse;
};

class CellLookOf : public testing::TestWithParam<LookCase> {};

TEST_P(CellLookOf, GivesTerminalColours) {
  const LookCase& c = GetParam();
  const CellLook look = cellLook(c.attribute, c.support);
  EXPECT_EQ(look.foreground, c.foreground) << c.name;
  EXPECT_EQ(look.background, c.background) << c.name;
  EXPECT_EQ(look.bold, c.bold) << c.name;
  EXPECT_EQ(look.reverse, c.reverse) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CellLookOf, testing::Values(
    LookCase{"light grey on black", 0x07, manyColours, COLOR_WHITE, COLOR_BLACK, false, false},
    LookCase{"blue swaps to curses blue", 0x01, manyColours, COLOR_BLUE, COLOR_BLACK, false, false},
    LookCase{"red swaps to curses red", 0x04, manyColours, COLOR_RED, COLOR_BLACK, false, false},
    LookCase{"cyan", 0x03, manyColours, COLOR_CYAN, COLOR_BLACK, false, false},
    LookCase{"brown", 0x06, manyColours, COLOR_YELLOW, COLOR_BLACK, false, false},
    LookCase{"white on blue", 0x1F, manyColours, COLOR_WHITE + 8, COLOR_BLUE, false, false},
    LookCase{"yellow on red", 0x4E, sixteenColours, COLOR_YELLOW + 8, COLOR_RED, false, false},
    LookCase{"light red on cyan", 0x3C, sixteenColours, COLOR_RED + 8, COLOR_CYAN, false, false},
    LookCase{"light green", 0x0A, manyColours, COLOR_GREEN + 8, COLOR_BLACK, false, false},
    LookCase{"light cyan", 0x0B, manyColours, COLOR_CYAN + 8, COLOR_BLACK, false, false},
    LookCase{"light magenta", 0x0D, manyColours, COLOR_MAGENTA + 8, COLOR_BLACK, false, false},
    LookCase{"white on blue, 8 colours", 0x1F, eightColours, COLOR_WHITE, COLOR_BLUE, true, false},
    LookCase{"yellow, 8 colours", 0x0E, eightColours, COLOR_YELLOW, COLOR_BLACK, true, false},
    LookCase{"light red, 16 colours", 0x0C, sixteenColours, COLOR_RED + 8, COLOR_BLACK, false, false},
    LookCase{"white on blue, no colours", 0x1F, noColours, 0, 0, true, true},
    LookCase{"light red, no colours", 0x0C, noColours, 0, 0, true, false},
    LookCase{"grey on black, no colours", 0x07, noColours, 0, 0, false, false},
    LookCase{"blink bit ignored", 0x87, manyColours, COLOR_WHITE, COLOR_BLACK, false, false}));
// clang-format on

}  // namespace
}  // namespace tukej::platform
