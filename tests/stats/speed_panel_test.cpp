// The speed panel: the limited speeds stored in the panel, the figures row and the 66-cell
// bar, checked cell by cell (byte and colour) on the console grid.
#include "stats/speed_panel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page.hpp"
#include "platform/console.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

// The two fields start in different columns and rows, so a drawing that mixed up the two positions
// would miss the cells checked here.
constexpr ScreenPos figuresAt{4, 20};
constexpr ScreenPos barAt{7, 22};

// Gives a panel that has not been through showSpeeds yet, which the step test also uses for its
// reference drawings.
SpeedPanel panelWithPositions() {
  SpeedPanel panel;
  panel.figuresPos = figuresAt;
  panel.barPos = barAt;
  return panel;
}

std::uint8_t foregroundAt(const platform::Console& console, int column, int row) {
  // The low four bits of the attribute are the foreground; the mask drops the background bits, so
  // these checks hold for the foreground alone.
  return static_cast<std::uint8_t>(console.cell(column, row).attribute & 0x0F);
}

// Both triples run average, minimum, maximum, the argument order of showSpeeds; the values are
// positional, so a swapped pair would still compile.
struct LimitCase {
  const char* name;
  std::int32_t average, minimum, maximum;
  std::int16_t storedAverage, storedMinimum, storedMaximum;
};

// The average is held to 0..325, and the other two are then also held to their side of it. In the
// last case the minimum goes 900 to 325 to 300, while the maximum stops at 325.
TEST(ShowSpeeds, StoresSpeedsLimitedToTheScaleAndAroundTheAverage) {
  const LimitCase cases[] = {
      {"within the scale", 150, 100, 200, 150, 100, 200},
      {"above the scale", 400, 100, 500, 325, 100, 325},
      {"below zero", -5, -10, -1, 0, 0, 0},
      {"minimum above, maximum below the average", 150, 200, 100, 150, 150, 150},
      {"minimum cut to the scale, then to the average", 300, 900, 900, 300, 300, 325},
  };
  for (const LimitCase& c : cases) {
    // A new panel and console for each case keep the speeds stored by one case out of the next.
    SpeedPanel panel = panelWithPositions();
    platform::Console console;
    showSpeeds(panel, console, c.average, c.minimum, c.maximum);
    EXPECT_EQ(panel.averageSpeed, c.storedAverage) << c.name;
    EXPECT_EQ(panel.minSpeed, c.storedMinimum) << c.name;
    EXPECT_EQ(panel.maxSpeed, c.storedMaximum) << c.name;
  }
}

TEST(SpeedFigures, WritesTheThreeFiguresInTheirColours) {
  SpeedPanel panel = panelWithPositions();
  platform::Console console;
  // The one-digit minimum shows the padding: 7 takes as much room as a three-digit figure, so the
  // later pieces keep their columns.
  showSpeeds(panel, console, 150, 7, 200);
  struct Piece {
    const char* bytes;
    std::uint8_t colour;
  };
  const Piece pieces[] = {
      {"min:   7    ", colour::lightRed},
      {"průměr: 150     "_cp, colour::lightGreen},
      {"max: 200  ", colour::cyan},
  };
  // Runs on through all three pieces, so each must begin exactly where the one before it ended.
  int column = figuresAt.column;
  for (const Piece& piece : pieces) {
    // Counting bytes as columns works because the code page text has one byte a character,
    // accented letters included.
    for (std::size_t i = 0; i < std::strlen(piece.bytes); ++i, ++column) {
      EXPECT_EQ(console.cell(column, figuresAt.row).byte, static_cast<std::uint8_t>(piece.bytes[i]))
          << "column " << column;
      EXPECT_EQ(foregroundAt(console, column, figuresAt.row), piece.colour) << "column " << column;
    }
  }
  // The pieces take 12 + 16 + 10 columns, so from column 4 the field ends in 41 and column 42 must
  // be untouched.
  EXPECT_EQ(column, figuresAt.column + 38);
  EXPECT_EQ(console.cell(column, figuresAt.row), platform::Cell{}) << "nothing past the field";
  EXPECT_EQ(console.attribute(), colour::lightGrey);
}

// One character a cell: ' ' blank, '<' below the average, '#' the full block, '>' above it.
std::string bar(int blanks, int below, int block, int above) {
  // The four counts may total at most 66: the padding length below is an unsigned subtraction and
  // would wrap round for more.
  std::string cells =
      std::string(static_cast<std::size_t>(blanks), ' ') + std::string(static_cast<std::size_t>(below), '<') +
      std::string(static_cast<std::size_t>(block), '#') + std::string(static_cast<std::size_t>(above), '>');
  return cells + std::string(66 - cells.size(), ' ');
}

// Cell k of the expected bar stands for the speed 5 * k, so its 66 cells cover 0 to 325.
struct BarCase {
  const char* name;
  std::int32_t average, minimum, maximum;
  std::string cells;
};

class SpeedBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(SpeedBar, DrawsEveryCellInItsColour) {
  const BarCase& c = GetParam();
  // Stops the case here on a wrong length, since the loop below indexes all 66 characters.
  ASSERT_EQ(c.cells.size(), 66u);
  SpeedPanel panel = panelWithPositions();
  platform::Console console;
  showSpeeds(panel, console, c.average, c.minimum, c.maximum);
  for (int k = 0; k < 66; ++k) {
    const int column = barAt.column + k;
    std::uint8_t byte = ' ';
    // A blank cell is expected to be a space with a black foreground, so its colour is checked as
    // well as its byte.
    std::uint8_t fg = colour::black;
    switch (c.cells[static_cast<std::size_t>(k)]) {
      case '<':
        byte = '<';
        fg = colour::lightRed;
        break;
      case '#':
        byte = 219;
        fg = colour::lightGreen;
        break;
      case '>':
        byte = '>';
        fg = colour::lightCyan;
        break;
      default: break;
    }
    EXPECT_EQ(console.cell(column, barAt.row).byte, byte) << "cell for " << 5 * k;
    EXPECT_EQ(foregroundAt(console, column, barAt.row), fg) << "cell for " << 5 * k;
  }
  EXPECT_EQ(console.cell(barAt.column - 1, barAt.row), platform::Cell{}) << "nothing before the bar";
  EXPECT_EQ(console.cell(barAt.column + 66, barAt.row), platform::Cell{}) << "nothing after the bar";
  EXPECT_EQ(console.attribute(), colour::lightGrey);
}

// From one set of speeds to the next the panel puts only what changed, and the rows end as a
// whole drawing of the last speeds leaves them; the frame's blank bar is drawn whole again.
TEST(SpeedPanelSteps, EndAsTheWholeDrawingOfTheLastSpeedsAndChangeOnlyTheCellsBetweenTheEnds) {
  struct Speeds {
    std::int32_t average, minimum, maximum;
  };
  // The steps include small moves, jumps across the whole scale and, at the end, the same speeds
  // twice, where nothing needs to change.
  const std::vector<Speeds> steps = {{150, 100, 200}, {152, 100, 210}, {140, 95, 210}, {300, 0, 325},
                                     {0, 0, 0},       {325, 320, 325}, {7, 3, 9},      {7, 3, 9}};
  SpeedPanel panel = panelWithPositions();
  platform::Console console;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "step " << k);
    const Speeds& s = steps[k];
    // Copied before the call, because showSpeeds overwrites the stored speeds that give the old
    // ends of the bar.
    const SpeedPanel before = panel;
    // Clears the record of changes so that the span read below covers this step alone.
    console.forgetChanges();
    showSpeeds(panel, console, s.average, s.minimum, s.maximum);

    // The reference is drawn by a new panel on a new console, so it cannot depend on earlier
    // steps.
    SpeedPanel wholePanel = panelWithPositions();
    platform::Console whole;
    showSpeeds(wholePanel, whole, s.average, s.minimum, s.maximum);
    for (const int row : {figuresAt.row, barAt.row}) {
      for (int column = 1; column <= platform::Console::columns; ++column) {
        EXPECT_EQ(console.cell(column, row), whole.cell(column, row)) << "column " << column << ", row " << row;
      }
    }
    // The cursor and the attribute must also end alike, however few cells the step had to put.
    EXPECT_EQ(console.cursorColumn(), whole.cursorColumn());
    EXPECT_EQ(console.cursorRow(), whole.cursorRow());
    EXPECT_EQ(console.attribute(), whole.attribute());

    // Between two steps a bar cell changes only within the old and the new ends of its parts.
    const platform::ChangedSpan span = console.changedSpan(barAt.row);
    // The first step has no earlier bar to compare with, and a step may leave the bar row
    // unchanged.
    if (k > 0 && !span.empty()) {
      // Stored speeds become cell indices by whole division. From {150, 100, 200} to {152, 100,
      // 210}, lowest is 100 / 5 = 20 and highest 210 / 5 + 1 = 43, so changes must stay within
      // columns 26 to 50. The added 1 allows for the block, which sits in the first cell at or
      // above the average: for an average of 7 and a maximum of 9 that is cell 2, while 9 / 5 is
      // 1.
      const int lowest = std::min({before.minSpeed, before.averageSpeed, panel.minSpeed, panel.averageSpeed}) / 5;
      const int highest = std::max({before.maxSpeed, panel.maxSpeed, before.averageSpeed, panel.averageSpeed}) / 5 + 1;
      EXPECT_GE(span.first, barAt.column + lowest - 1);
      EXPECT_LE(span.last, barAt.column + highest);
    }
  }

  // The bar is blanked next without the panel's knowledge. The speeds shown afterwards equal those
  // of the last step, so without this reset a drawing of changes alone would find none and leave
  // the bar blank.
  panel.shownValid = false;  // as the frame leaves it
  for (int column = barAt.column; column < barAt.column + 66; ++column) {
    console.moveTo(column, barAt.row);
    console.colouredWrite(" ", 1);
  }
  const Speeds& last = steps.back();
  showSpeeds(panel, console, last.average, last.minimum, last.maximum);
  SpeedPanel wholePanel = panelWithPositions();
  platform::Console whole;
  showSpeeds(wholePanel, whole, last.average, last.minimum, last.maximum);
  // Only the bar was blanked, so only its 66 cells are compared with the new drawing.
  for (int column = barAt.column; column < barAt.column + 66; ++column) {
    EXPECT_EQ(console.cell(column, barAt.row), whole.cell(column, barAt.row)) << "the blanked bar, column " << column;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedBar,
    ::testing::Values(
        // 0-95 blank, 100-145 '<', 150 block, 155-200 '>', 205-325 blank
        BarCase{"From100To200", 150, 100, 200, bar(20, 10, 1, 10)},
        // the block in 155, the first cell at or above 152, although the maximum lies below it
        BarCase{"AverageAndMaximum152", 152, 100, 152, bar(20, 11, 1, 0)},
        BarCase{"AllZero", 0, 0, 0, bar(0, 0, 1, 0)},
        BarCase{"AllEqual", 200, 200, 200, bar(40, 0, 1, 0)},
        BarCase{"AtTheTopOfTheScale", 325, 320, 325, bar(64, 1, 1, 0)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

}  // namespace
}  // namespace tukej
