// The terminal's update bytes for changes of the console grid, with stand-in terminal sequences.
#include "platform/terminal/terminal_output.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

TerminalCode code(const std::string& text) {
  TerminalCode result;
  text.copy(result.bytes, text.size());
  result.size = static_cast<std::uint8_t>(text.size());
  return result;
}

TerminalCodes standInCodes() {
  TerminalCodes codes;
  for (int colour = 0; colour < 16; ++colour) codes.foreground[colour] = code("<f" + std::to_string(colour) + ">");
  for (int colour = 0; colour < 8; ++colour) codes.background[colour] = code("<b" + std::to_string(colour) + ">");
  codes.bold = code("<B>");
  codes.reverse = code("<R>");
  codes.reset = code("<0>");
  codes.hideCursor = code("<h>");
  codes.showCursor = code("<s>");
  return codes;
}

// Sequences as xterm's terminfo gives them.
TerminalCodes xtermCodes() {
  TerminalCodes codes;
  for (int colour = 0; colour < 16; ++colour) {
    codes.foreground[colour] = code((colour < 8 ? "\x1b[3" : "\x1b[9") + std::to_string(colour % 8) + "m");
  }
  for (int colour = 0; colour < 8; ++colour) codes.background[colour] = code("\x1b[4" + std::to_string(colour) + "m");
  codes.bold = code("\x1b[1m");
  codes.reverse = code("\x1b[7m");
  codes.reset = code("\x1b(B\x1b[m");
  codes.hideCursor = code("\x1b[?25l");
  codes.showCursor = code("\x1b[?12l\x1b[?25h");
  return codes;
}

void collect(void* context, const char* bytes, std::size_t count) {
  static_cast<std::string*>(context)->append(bytes, count);
}

// A writer over a grid already shown once, so what it sends next is the change alone.
struct Shown {
  Shown(ColourSupport support, bool unicode, const TerminalCodes& codes = standInCodes()) {
    char32_t glyphs[256];
    for (int byte = 0; byte < 256; ++byte) glyphs[byte] = glyphFor(static_cast<std::uint8_t>(byte), unicode);
    output.setUp(codes, support, glyphs, unicode, &collect, &sent);
    output.update(console);
    sent.clear();
  }
  std::string update() {
    sent.clear();
    output.update(console);
    return sent;
  }
  Console console;
  TerminalOutput output;
  std::string sent;
};

void write(Console& console, int column, int row, const char* bytes) {
  console.moveTo(column, row);
  console.colouredWrite(bytes, std::char_traits<char>::length(bytes));
}

constexpr ColourSupport manyColours{256};
constexpr ColourSupport eightColours{8};
constexpr ColourSupport noColours{0};

struct ChangeCase {
  const char* name;
  ColourSupport support;
  bool unicode;
  void (*change)(Console&);
  const char* expected;
  bool xterm = false;  // xterm's sequences rather than stand-ins
};

class TerminalUpdate : public testing::TestWithParam<ChangeCase> {};

TEST_P(TerminalUpdate, SendsOnlyTheChange) {
  const ChangeCase& c = GetParam();
  Shown shown(c.support, c.unicode, c.xterm ? xtermCodes() : standInCodes());
  c.change(shown.console);
  EXPECT_EQ(shown.update(), c.expected) << c.name;
  EXPECT_EQ(shown.update(), "") << c.name << ": sent again";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TerminalUpdate, testing::Values(
    ChangeCase{"no change", manyColours, true, [](Console&) {}, ""},
    ChangeCase{"one cell, the cursor left after it", manyColours, true,
               [](Console& c) { write(c, 10, 5, "a"); }, "\x1b[5;10Ha"},
    ChangeCase{"a run", manyColours, true, [](Console& c) { write(c, 3, 2, "abc"); }, "\x1b[2;3Habc"},
    ChangeCase{"a cell rewritten as it was", manyColours, true, [](Console& c) { write(c, 1, 1, " "); },
               "\x1b[C"},
    ChangeCase{"forward on the row", manyColours, true,
               [](Console& c) { write(c, 2, 1, "a"); write(c, 6, 1, "b"); }, "\x1b[Ca\x1b[3Cb"},
    ChangeCase{"back to column 1 on the row", manyColours, true,
               [](Console& c) { write(c, 5, 3, "a"); c.moveTo(1, 3); }, "\x1b[3;5Ha\r"},
    ChangeCase{"foreground only", manyColours, true,
               [](Console& c) { c.setForeground(colour::yellow); write(c, 1, 1, "x"); }, "<f11>x"},
    ChangeCase{"background only", manyColours, true,
               [](Console& c) { c.setBackground(colour::blue); write(c, 1, 1, "xy"); }, "<b4>xy"},
    ChangeCase{"bold for bright on 8 colours, ended by the reset", eightColours, true,
               [](Console& c) {
                 c.setForeground(colour::yellow);
                 write(c, 1, 1, "x");
                 c.setForeground(colour::lightGrey);
                 write(c, 2, 1, "y");
               },
               "<B><f3>x<0><f7><b0>y"},
    ChangeCase{"reverse for a background without colours", noColours, true,
               [](Console& c) { c.setBackground(colour::blue); write(c, 1, 1, "x"); }, "<R>x"},
    ChangeCase{"the last column leaves the cursor unknown", manyColours, true,
               [](Console& c) { write(c, 80, 3, "a"); }, "\x1b[3;80Ha\x1b[3;80H"},
    ChangeCase{"UTF-8 glyph", manyColours, true, [](Console& c) { write(c, 1, 1, "ř"_cp); }, "ř"},
    ChangeCase{"ASCII look-alike", manyColours, false, [](Console& c) { write(c, 1, 1, "ř╔"_cp); }, "r+"},
    ChangeCase{"cursor hidden", manyColours, true,
               [](Console& c) { c.setCursorShape(CursorShape::hidden); }, "<h>"},
    ChangeCase{"cursor moved only", manyColours, true, [](Console& c) { c.moveTo(40, 25); }, "\x1b[25;40H"},
    ChangeCase{"a row down and back by backspaces", manyColours, true,
               [](Console& c) { write(c, 5, 3, "ab"); write(c, 5, 4, "c"); }, "\x1b[3;5Hab\x1b[B\b\bc"},
    ChangeCase{"the cursor's row last", manyColours, true,
               [](Console& c) { write(c, 5, 3, "a"); write(c, 5, 10, "b"); c.moveTo(6, 3); },
               "\x1b[10;5Hb\x1b[7A\ba"},
    ChangeCase{"a row up", manyColours, true, [](Console& c) { write(c, 5, 10, "a"); c.moveTo(6, 9); },
               "\x1b[10;5Ha\x1b[A"},
    ChangeCase{"far left on the row", manyColours, true, [](Console& c) { write(c, 20, 3, "a"); c.moveTo(10, 3); },
               "\x1b[3;20Ha\x1b[11D"},
    ChangeCase{"colours joined in one rendition", manyColours, true,
               [](Console& c) {
                 c.setForeground(colour::yellow);
                 c.setBackground(colour::blue);
                 write(c, 1, 1, "x");
               },
               "\x1b[93;44mx", true},
    ChangeCase{"bold joined to its colour", eightColours, true,
               [](Console& c) { c.setForeground(colour::yellow); write(c, 1, 1, "x"); }, "\x1b[1;33mx", true}),
    // clang-format on
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::to_string(param.index); });

TEST(TerminalUpdateAfterForget, DrawsEveryCellAndSetsLookAndCursorAgain) {
  Shown shown(manyColours, true);
  shown.output.forget();
  // Row 1, the cursor's, comes last.
  std::string expected = "\x1b[2H<0><f7><b0>";
  for (int row = 2; row <= Console::rows; ++row) {
    if (row > 2) expected += "\x1b[" + std::to_string(row) + "H";
    expected += std::string(Console::columns, ' ');
  }
  expected += "\x1b[H" + std::string(Console::columns, ' ') + "\x1b[H<s>";
  EXPECT_EQ(shown.update(), expected);
}

TEST(TerminalUpdateAfterResetLook, JoinsTheColoursToTheReset) {
  Shown shown(manyColours, true, xtermCodes());
  shown.output.resetLook();
  EXPECT_EQ(shown.sent, "\x1b(B\x1b[m");
  write(shown.console, 1, 1, "x");
  EXPECT_EQ(shown.update(), "\x1b(B\x1b[;37;40mx");
}

TEST(TerminalUpdateAfterResetLook, SetsTheColoursAgain) {
  Shown shown(manyColours, true);
  shown.output.resetLook();
  EXPECT_EQ(shown.sent, "<0>");
  write(shown.console, 1, 1, "x");
  EXPECT_EQ(shown.update(), "<0><f7><b0>x");
}

// A terminal whose moves are not the ECMA-48 ones (a VT52's ESC Y row column) gets every move
// through its own addressing, with 0-based rows and columns, relative moves never.
TEST(TerminalUpdateWithItsOwnAddressing, MovesTheCursorOnlyThroughIt) {
  TerminalCodes codes = standInCodes();
  codes.cursorAddress = [](int row, int column) {
    return code("<" + std::to_string(row) + "," + std::to_string(column) + ">");
  };
  Shown shown(manyColours, true, codes);
  write(shown.console, 5, 3, "ab");  // then down a row and back, where backspaces would do
  write(shown.console, 5, 4, "c");
  shown.console.moveTo(1, 4);  // then to column 1, where a carriage return would do
  EXPECT_EQ(shown.update(), "<2,4>ab<3,4>c<3,0>");
  shown.output.forget();
  const std::string whole = shown.update();
  EXPECT_EQ(whole.find('\x1b'), std::string::npos) << "an ECMA-48 move in the whole picture";
  EXPECT_NE(whole.find("<24,0>"), std::string::npos);
}

// The area below the grid goes out in the terminal's rows 26 to 32, before the grid's rows, and
// only while the terminal has room for it: a blank area costs nothing, and one that comes back is
// drawn again whole.
TEST(TerminalUpdateBelowTheGrid, SendsTheAreaFirstInRows26To32WhileItIsGiven) {
  Shown shown(manyColours, true);
  CellArea below;
  shown.sent.clear();
  shown.output.update(shown.console, &below);
  const std::string firstTime = shown.sent;
  EXPECT_EQ(firstTime.find("\x1b[26H"), 0u) << "the blank area drawn once, from row 26";
  EXPECT_NE(firstTime.find("\x1b[32H" + std::string(80, ' ')), std::string::npos) << "to row 32";

  below.write(5, 7, "ab", 2, colour::yellow);
  write(shown.console, 10, 5, "x");
  shown.sent.clear();
  shown.output.update(shown.console, &below);
  EXPECT_EQ(shown.sent, "\x1b[32;5H<f11>ab\x1b[5;10H<f7>x");

  below.write(1, 1, "z", 1, colour::lightGrey);
  EXPECT_EQ(shown.update(), "") << "no room: nothing below";
  shown.sent.clear();
  shown.output.update(shown.console, &below);
  EXPECT_NE(shown.sent.find("\x1b[26H"), std::string::npos) << "back: drawn again whole";
  EXPECT_NE(shown.sent.find("ab"), std::string::npos);
}

}  // namespace
}  // namespace tukej::platform
