// The lesson frame: the 25 rows against a stored screen, the colour of every cell, the captured
// field positions, and rows pushed right by a field drawn wider than usual.
#include "screen/frame.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid_reading.hpp"
#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "support/stored_screen.hpp"

namespace tukej {
namespace {

using namespace platform;
using namespace screentest;

// The path starts from the source directory set by the build, so the stored screen is found
// whatever directory the test runs in.
const std::string fixturePath = std::string(TUKEJ_SOURCE_DIR) + "/tests/screen/fixtures/frame.txt";

// An all-blank row gives npos, and npos + 1 wraps to 0, so the result is an empty string rather
// than an error.
std::string rightTrimmed(std::string s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

std::string utf8(const std::string& cp852) { return platform::ScriptedPlatform::toUtf8(cp852); }

// The screen as readable UTF-8 lines without trailing blanks; TUKEJ_REGENERATE=1 rewrites the file.
TEST(Frame, RowsMatchTheStoredScreen) {
  // The constructor of LessonScreen already draws the frame, so the rows can be read straight
  // away.
  LessonScreen screen;
  std::vector<std::string> rows;
  for (int row = 1; row <= Console::rows; ++row) rows.push_back(rightTrimmed(utf8(screen.console.rowBytes(row))));

  tukej::fixtures::expectStoredScreen(rows, fixturePath);
}

// Works out the expected attribute of every cell: light grey by default, or the colour of the run
// that covers it. A bare colour constant compared with a whole attribute also requires background
// 0, so a stray background fails as well.
TEST(Frame, TemplateIsLightGreyOnBlackAroundTheColouredFields) {
  LessonPanel panel;
  LessonText text;
  Console console;
  console.setForeground(colour::yellow);  // the frame sets its own foreground before clearing
  drawFrame(panel, console, text);

  // Both ends of a run are inclusive and 1-based. The three runs on row 15 adjoin without
  // overlapping: 20 to 31, 32 to 47 and 48 to 57.
  struct Run {
    int row, first, last;
    std::uint8_t colour;
  };
  // clang-format off
  const Run coloured[] = {
      {9, 24, 29, colour::cyan},       // " OK " left-aligned in 6 columns
      {15, 20, 31, colour::lightRed},  // min
      {15, 32, 47, colour::lightGreen},  // average
      {15, 48, 57, colour::cyan},      // max
  };
  // clang-format on
  for (int row = 1; row <= Console::rows; ++row) {
    for (int column = 1; column <= Console::columns; ++column) {
      std::uint8_t expected = colour::lightGrey;
      for (const Run& run : coloured) {
        if (run.row == row && column >= run.first && column <= run.last) expected = run.colour;
      }
      EXPECT_EQ(console.cell(column, row).attribute, expected) << "column " << column << ", row " << row;
    }
  }
  // The coloured fields must not leak into later output: the frame ends on its own light grey, not
  // on a field's colour or the caller's yellow.
  EXPECT_EQ(console.attribute(), on(colour::lightGrey, colour::black));
}

TEST(Frame, CapturesEveryFieldPositionTheSameEachTime) {
  LessonScreen screen;
  // Rows are joined untrimmed, so a shift in trailing blanks counts as a difference too. Only the
  // bytes are kept, not the colours.
  const std::string firstScreen = [&] {
    std::string all;
    for (int row = 1; row <= Console::rows; ++row) all += screen.console.rowBytes(row);
    return all;
  }();
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(::testing::Message() << "frame drawn " << pass << " time(s)");
    // Pass 1 checks the frame drawn by the constructor. Pass 2 draws again over the same panel and
    // console, so positions captured earlier must come out equal instead of accumulating.
    if (pass == 2) drawFrame(screen.panel, screen.console, screen.text);
    const LessonPanel& p = screen.panel;
    // The table copies the positions, so it has to be built inside the loop, after the pass has
    // drawn; built before it, pass 2 would check the values of pass 1.
    const struct {
      const char* name;
      ScreenPos captured;
      ScreenPos expected;
    } positions[] = {
        {"modelPos", p.modelPos, {7, 3}},
        {"typingPos", p.typingPos, {7, 7}},
        {"statusPos", p.errorRecord.statusPos, {24, 9}},
        {"lineErrorsPos", p.errorRecord.lineErrorsPos, {56, 9}},
        {"messagePos", p.messagePos, {8, 11}},
        {"lastTenPos", p.errorRecord.lastTenPos, {31, 13}},
        {"speeds.figuresPos", p.speeds.figuresPos, {20, 15}},
        {"metronomeScalePos", p.metronomeScalePos, {9, 16}},
        {"speeds.barPos", p.speeds.barPos, {9, 17}},
        {"clock.pos", p.clock.pos, {55, 21}},
        {"hintPos", p.hintPos, {7, 23}},
    };
    for (const auto& pos : positions) {
      EXPECT_EQ(pos.captured.column, pos.expected.column) << pos.name;
      EXPECT_EQ(pos.captured.row, pos.expected.row) << pos.name;
    }
    // The frame's right border stands in column 76, so drawing ends one column past it on the last
    // row.
    EXPECT_EQ(screen.console.cursorColumn(), 77);
    EXPECT_EQ(screen.console.cursorRow(), 25);
    std::string all;
    for (int row = 1; row <= Console::rows; ++row) all += screen.console.rowBytes(row);
    EXPECT_EQ(all, firstScreen);
  }
}

// The expected rows are code page 852 bytes with trailing blanks removed, so their length is also
// the column of the right border.
struct WideCase {
  const char* name;
  std::int32_t lineErrors;
  std::int32_t typedChars;
  const char* row9;
  const char* row13;
};

// A count wider than its field shows as its largest value and a plus; the total and the rate take
// the room the row leaves free; nothing draws over the frame.
TEST(Frame, AWiderCountNeverDrawsOverTheFrame) {
  // clang-format off
  const WideCase cases[] = {
      {"counts of four digits", 1000, 1000,
       "    ╠════════════════[  OK    ]════════[ Chyb v řádku: 99+]════════════════╣"_cp,
       "    ║  Chyby - 10 posl.řádků: 99+ = 99+ / řádek  Celkem 1000 = 100.00 %    ║"_cp},
      {"a rate of 100.00", 5, 5,
       "    ╠════════════════[  OK    ]════════[ Chyb v řádku:   5]════════════════╣"_cp,
       "    ║  Chyby - 10 posl.řádků:   5 =   5 / řádek  Celkem   5 = 100.00 %     ║"_cp},
      {"a total of six digits", 100000, 100000,
       "    ╠════════════════[  OK    ]════════[ Chyb v řádku: 99+]════════════════╣"_cp,
       "    ║  Chyby - 10 posl.řádků: 99+ = 99+ / řádek  Celkem 9999+ = 100.00 %   ║"_cp},
  };
  // clang-format on
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonPanel panel;
    LessonText text;
    // LessonScreen would not do here: it draws in its constructor, before the counts could be set.
    Console console;
    // Entry 0 is the open one in a fresh record, so this one value feeds the line's count, the sum
    // of ten and the total alike.
    panel.errorRecord.errors[0] = c.lineErrors;
    text.typedChars = c.typedChars;

    drawFrame(panel, console, text);

    EXPECT_EQ(rightTrimmed(console.rowBytes(9)), c.row9);
    // The blanks before the border absorb the growth of the total: 3 columns and 5 blanks for "
    // 5", 4 and 4 for 1000, 5 and 3 for 9999+, which is 8 each time.
    EXPECT_EQ(rightTrimmed(console.rowBytes(13)), c.row13);
    EXPECT_EQ(rightTrimmed(console.rowBytes(14)).size(), 76u) << "the next row starts afresh";
    EXPECT_EQ(rightTrimmed(console.rowBytes(13)).size(), 76u) << "the border moved";
    // This position is captured while drawing, after the widened rows, so it would move if their
    // extra width carried over.
    EXPECT_EQ(panel.speeds.figuresPos, (ScreenPos{20, 15}));
    EXPECT_EQ(console.cursorColumn(), 77);
    EXPECT_EQ(console.cursorRow(), 25);
  }
}

}  // namespace
}  // namespace tukej
