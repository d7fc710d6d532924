// The console grid: what coloured and plain output write where, in which attribute, and where
// they leave the cursor; the printf formats the program uses. Columns and rows are 1-based.
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/cell_area.hpp"
#include "platform/code_page.hpp"
#include "support/temporary_directory.hpp"

namespace tukej::platform {
namespace {

// Packs two colours into one attribute byte, the foreground in the low four bits and the
// background in the high four. The shift binds tighter than the or, so foreground 7 on background
// 1 gives 0x17. A foreground above 15 would spill into the background's bits.
constexpr std::uint8_t attr(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>(foreground | background << 4);
}
// Also what a new Console starts with: the cases that set no colour expect this attribute in their
// cells.
constexpr std::uint8_t greyOnBlack = attr(colour::lightGrey, colour::black);
constexpr std::uint8_t yellowOnBlue = attr(colour::yellow, colour::blue);

// The length goes along with the pointer, so the byte count comes from the string and not from a
// terminator.
void colouredText(Console& c, const std::string& bytes) { c.colouredWrite(bytes.data(), bytes.size()); }
void plainText(Console& c, const std::string& bytes) { c.plainWrite(bytes.data(), bytes.size()); }

// A screen drawn yellow on blue whose current attribute is then red on black, so plain and
// coloured output show which attribute they took.
void yellowScreenRedPen(Console& c) {
  // The colours must be set before clear(), which fills the grid with the current attribute, and
  // the pen changed after it, or the two would not differ. clear() also homes the cursor, so a
  // case that wants another place moves there afterwards.
  c.setForeground(colour::yellow);
  c.setBackground(colour::blue);
  c.clear();
  c.setForeground(colour::red);
  c.setBackground(colour::black);
}

// What one cell must hold after a case has run. Only listed cells are looked at, so many cases add
// a blank neighbour to show where the writing stopped.
struct CellCheck {
  int column;
  int row;
  std::uint8_t byte;
  std::uint8_t attribute;
};

// One row of the table: act runs on a fresh Console, then the cells, the cursor and the bell count
// are compared. An empty cell list, as in the moveTo cases, leaves just the cursor and the bells
// to check.
struct OutputCase {
  const char* name;
  std::function<void(Console&)> act;
  std::vector<CellCheck> cells;
  // May be 81, one past the last column: that is where the cursor rests after column 80 is
  // written, until a line feed, a backspace or more plain output moves it.
  int cursorColumn;
  int cursorRow;
  // Cases that leave this out still check that no bell was asked for.
  unsigned bells = 0;
};

TEST(Console, OutputWritesCellsAndMovesTheCursor) {
  const std::uint8_t red = attr(colour::red, colour::black);
  // clang-format off
  const OutputCase cases[] = {
      {"plain output keeps each cell's colours",
       [](Console& c) { yellowScreenRedPen(c); c.moveTo(3, 2); plainText(c, "ab"); },
       {{3, 2, 'a', yellowOnBlue}, {4, 2, 'b', yellowOnBlue}, {5, 2, ' ', yellowOnBlue}}, 5, 2},
      {"coloured output takes the current attribute",
       [](Console& c) { yellowScreenRedPen(c); c.moveTo(3, 2); colouredText(c, "ab"); },
       {{3, 2, 'a', red}, {4, 2, 'b', red}, {5, 2, ' ', yellowOnBlue}}, 5, 2},
      {"foreground and background are set apart",
       [](Console& c) { c.setBackground(colour::cyan); c.setForeground(colour::white); c.setBackground(colour::blue);
                        // The second background call has to replace cyan and leave white alone;
                        // bits of cyan left over, or a foreground reset, would show in the
                        // attribute of this cell.
                        colouredText(c, "x"); },
       {{1, 1, 'x', attr(colour::white, colour::blue)}}, 2, 1},
      {"coloured line feed keeps the column",
       [](Console& c) { c.moveTo(10, 3); colouredText(c, "a\nb"); },
       {{10, 3, 'a', greyOnBlack}, {11, 4, 'b', greyOnBlack}, {1, 4, ' ', greyOnBlack}}, 12, 4},
      {"plain line feed is a line break",
       [](Console& c) { c.moveTo(10, 3); plainText(c, "a\nb"); },
       {{10, 3, 'a', greyOnBlack}, {1, 4, 'b', greyOnBlack}, {11, 4, ' ', greyOnBlack}}, 2, 4},
      {"coloured carriage return goes to column 1",
       [](Console& c) { c.moveTo(10, 3); colouredText(c, "ab\rc"); },
       {{1, 3, 'c', greyOnBlack}, {10, 3, 'a', greyOnBlack}, {11, 3, 'b', greyOnBlack}}, 2, 3},
      {"coloured bell rings and writes nothing",
       [](Console& c) { colouredText(c, "a\ab\a"); },
       {{1, 1, 'a', greyOnBlack}, {2, 1, 'b', greyOnBlack}, {3, 1, ' ', greyOnBlack}}, 3, 1, 2},
      {"coloured backspace moves left, not past column 1",
       [](Console& c) { colouredText(c, "ab\bc\b\b\b\bd"); },
       {{1, 1, 'd', greyOnBlack}, {2, 1, 'c', greyOnBlack}, {3, 1, ' ', greyOnBlack}}, 2, 1},
      {"plain output writes carriage return, bell and backspace as glyphs",
       [](Console& c) { plainText(c, "\r\a\b"); },
       {{1, 1, '\r', greyOnBlack}, {2, 1, '\a', greyOnBlack}, {3, 1, '\b', greyOnBlack}}, 4, 1},
      {"control bytes and the dot are written as bytes",
       [](Console& c) { plainText(c, "\x10\x19\xFA"); colouredText(c, "\x11\x18\xFA"); },
       {{1, 1, 0x10, greyOnBlack}, {2, 1, 0x19, greyOnBlack}, {3, 1, 0xFA, greyOnBlack},
        {4, 1, 0x11, greyOnBlack}, {5, 1, 0x18, greyOnBlack}, {6, 1, 0xFA, greyOnBlack}}, 7, 1},
      {"coloured output past column 80 is dropped",
       [](Console& c) { c.moveTo(79, 1); colouredText(c, "abcd"); },
       {{79, 1, 'a', greyOnBlack}, {80, 1, 'b', greyOnBlack}, {1, 2, ' ', greyOnBlack}}, 81, 1},
      {"coloured backspace from column 81 comes back onto the grid",
       [](Console& c) { c.moveTo(80, 1); colouredText(c, "ab\bc"); },
       {{80, 1, 'c', greyOnBlack}, {1, 2, ' ', greyOnBlack}}, 81, 1},
      {"plain output wraps after column 80",
       [](Console& c) { c.moveTo(79, 1); plainText(c, "abc"); },
       {{79, 1, 'a', greyOnBlack}, {80, 1, 'b', greyOnBlack}, {1, 2, 'c', greyOnBlack}}, 2, 2},
      {"plain output into column 80 leaves the cursor at column 81",
       [](Console& c) { c.moveTo(80, 1); plainText(c, "a"); },
       {{80, 1, 'a', greyOnBlack}, {1, 2, ' ', greyOnBlack}}, 81, 1},
      {"a line feed at column 81 breaks the line once",
       [](Console& c) { c.moveTo(80, 1); plainText(c, "a\nb"); },
       {{1, 2, 'b', greyOnBlack}, {1, 3, ' ', greyOnBlack}}, 2, 2},
      {"a line break on the last row scrolls, the new row in the current attribute",
       [](Console& c) { c.moveTo(1, 2); plainText(c, "top"); c.moveTo(1, 25); plainText(c, "end");
                        // The background turns blue only after "end" is written, so the blue cells
                        // of row 25 come from the scroll. The z is plain output and keeps the
                        // colour it finds there. Everything older moves up one row: "top" from 2
                        // to 1 and "end" from 25 to 24.
                        c.setBackground(colour::blue); plainText(c, "\nz"); },
       {{1, 1, 't', greyOnBlack}, {1, 24, 'e', greyOnBlack}, {3, 24, 'd', greyOnBlack},
        {1, 25, 'z', attr(colour::lightGrey, colour::blue)}, {80, 25, ' ', attr(colour::lightGrey, colour::blue)}}, 2, 25},
      {"wrapping at the last row scrolls",
       [](Console& c) { c.moveTo(80, 25); plainText(c, "ab"); },
       {{80, 24, 'a', greyOnBlack}, {1, 25, 'b', greyOnBlack}, {80, 25, ' ', greyOnBlack}}, 2, 25},
      {"a coloured line feed on the last row does not scroll",
       [](Console& c) { c.moveTo(1, 1); colouredText(c, "t"); c.moveTo(5, 25); colouredText(c, "\nx"); },
       {{1, 1, 't', greyOnBlack}, {5, 25, 'x', greyOnBlack}}, 6, 25},
      {"clear fills the grid in the current attribute and homes the cursor",
       [](Console& c) { plainText(c, "junk"); c.setBackground(colour::cyan); c.moveTo(40, 20); c.clear(); },
       {{1, 1, ' ', attr(colour::lightGrey, colour::cyan)}, {80, 25, ' ', attr(colour::lightGrey, colour::cyan)}}, 1, 1},
      {"moveTo clips below the grid", [](Console& c) { c.moveTo(0, -3); }, {}, 1, 1},
      {"moveTo clips past the grid", [](Console& c) { c.moveTo(200, 26); }, {}, 80, 25},
      {"moveTo clips one coordinate", [](Console& c) { c.moveTo(-5, 12); }, {}, 1, 12},
  };
  // clang-format on
  for (const OutputCase& test : cases) {
    SCOPED_TRACE(test.name);
    Console console;
    // Each case gets a console of its own, so colours, cursor and bells left by one cannot reach
    // the next.
    test.act(console);
    for (const CellCheck& check : test.cells) {
      SCOPED_TRACE(testing::Message() << "cell " << check.column << "," << check.row);
      EXPECT_EQ(console.cell(check.column, check.row).byte, check.byte);
      EXPECT_EQ(console.cell(check.column, check.row).attribute, check.attribute);
    }
    EXPECT_EQ(console.cursorColumn(), test.cursorColumn);
    EXPECT_EQ(console.cursorRow(), test.cursorRow);
    EXPECT_EQ(console.takeBellRequests(), test.bells);
  }
}

// One printf format with the text it must give; the name appears in the trace when a case fails.
struct FormatCase {
  const char* name;
  std::function<void(Console&)> print;
  // Code page bytes, one for each column. The length counts too, since the test derives the
  // cursor's column from it.
  std::string expected;
};

// In the last case the expected text is split after \x9F because a hex escape takes in every hex
// digit that follows, and the e of "en" would become part of it.
std::vector<FormatCase> formatCases() {
  return {
      {"%d", [](Console& c) { c.plainPrint("%d", -42); }, "-42"},
      {"%3d", [](Console& c) { c.plainPrint("%3d", 7); }, "  7"},
      {"%3d too wide", [](Console& c) { c.plainPrint("%3d", 1234); }, "1234"},
      {"%02d", [](Console& c) { c.plainPrint("%02d:%02d", 5, 30); }, "05:30"},
      {"%-6s", [](Console& c) { c.plainPrint("%-6s|", "ab"); }, "ab    |"},
      {"%-29s", [](Console& c) { c.plainPrint("%-29s|", "CVIC1.TXT"); }, "CVIC1.TXT                    |"},
      {"%5.2f", [](Console& c) { c.plainPrint("%5.2f", 3.14159); }, " 3.14"},
      {"%5.2f rounding up", [](Console& c) { c.plainPrint("%5.2f", 99.999); }, "100.00"},
      {"%c", [](Console& c) { c.plainPrint("QWERT%c", 'Z'); }, "QWERTZ"},
      {"%s of code page bytes", [](Console& c) { c.colouredPrint("%s", "Učení"_cp); },
       "U\x9F"
       "en\xA1"},
  };
}

// One action and the columns it must mark as changed. A span covers everything between the first
// and the last changed column, so cells inside it may be unchanged.
struct SpanCase {
  const char* name;
  std::function<void(Console&)> act;               // on a grid of light grey spaces whose changes were forgotten
  std::vector<std::pair<int, ChangedSpan>> spans;  // rows not named changed nothing
};

// The expectation for clearing and scrolling. Both cases run on a grid that is blank already and
// yet expect columns 1 to 80 of all rows, so these two operations mark whole rows and do not
// compare cells.
std::vector<std::pair<int, ChangedSpan>> everyRow() {
  std::vector<std::pair<int, ChangedSpan>> spans;
  for (int row = 1; row <= Console::rows; ++row) spans.push_back({row, {1, Console::columns}});
  return spans;
}

// Each case is checked in three stages: a new grid counts as wholly changed, after forgetChanges()
// only what act did is reported, and a second forgetChanges() leaves nothing.
TEST(Console, KeepsTheColumnsEachRowChangedUntilTheyAreForgotten) {
  // clang-format off
  const SpanCase cases[] = {
      {"coloured output", [](Console& c) { c.moveTo(3, 2); colouredText(c, "ab"); }, {{2, {3, 4}}}},
      {"two pieces of one row make one span",
       [](Console& c) { c.moveTo(70, 5); colouredText(c, "x"); c.moveTo(10, 5); plainText(c, "yz"); }, {{5, {10, 70}}}},
      {"a cell written as it was is no change", [](Console& c) { c.moveTo(3, 2); colouredText(c, "  "); }, {}},
      {"a new colour alone is a change",
       [](Console& c) { c.setForeground(colour::red); c.moveTo(40, 1); colouredText(c, " "); }, {{1, {40, 40}}}},
      {"plain output wrapping into the next row",
       [](Console& c) { c.moveTo(79, 3); plainText(c, "abcd"); }, {{3, {79, 80}}, {4, {1, 2}}}},
      {"cells put: the run from the first to the last that differs",
       [](Console& c) {
         // Against a blank grid the cells for columns 20, 22 and 24 are the same as before. Column
         // 21 differs in its byte and column 23 only in its attribute, so the span is 21 to 23
         // with the unchanged 22 inside it.
         const Cell cells[] = {{' ', greyOnBlack}, {'a', greyOnBlack}, {' ', greyOnBlack}, {' ', yellowOnBlue},
                               {' ', greyOnBlack}};
         c.putCells(20, 6, cells, 5);
       },
       {{6, {21, 23}}}},
      {"cells put past column 80 are cut",
       [](Console& c) {
         // From column 79 there is room for a and b only. The c must not wrap: row 9 is not named,
         // so any change there would fail the case.
         const Cell cells[] = {{'a', greyOnBlack}, {'b', greyOnBlack}, {'c', greyOnBlack}};
         c.putCells(79, 8, cells, 3);
       },
       {{8, {79, 80}}}},
      {"clearing changes every row", [](Console& c) { c.clear(); }, everyRow()},
      {"scrolling changes every row", [](Console& c) { c.moveTo(1, 25); plainText(c, "\n"); }, everyRow()},
  };
  // clang-format on
  for (const SpanCase& test : cases) {
    SCOPED_TRACE(test.name);
    Console console;
    EXPECT_EQ(console.changedSpan(7).first, 1) << "a new grid is all changed";
    EXPECT_EQ(console.changedSpan(7).last, 80) << "a new grid is all changed";
    // Without this baseline each row would still report 1 to 80 and hide what act changed.
    console.forgetChanges();
    test.act(console);
    // All rows are visited, not just the named ones, so a change that leaks into a neighbouring
    // row is caught.
    for (int row = 1; row <= Console::rows; ++row) {
      SCOPED_TRACE(::testing::Message() << "row " << row);
      const ChangedSpan span = console.changedSpan(row);
      bool named = false;
      for (const auto& [expectedRow, expected] : test.spans) {
        if (expectedRow != row) continue;
        named = true;
        EXPECT_EQ(span.first, expected.first);
        EXPECT_EQ(span.last, expected.last);
      }
      // For a row without changes the test asks only whether the span is empty and does not fix
      // which numbers stand for that.
      if (!named) {
        EXPECT_TRUE(span.empty());
      }
    }
    console.forgetChanges();
    // Run after every case, so the spans left by clearing and scrolling must be forgotten as well
    // as the short ones.
    for (int row = 1; row <= Console::rows; ++row) EXPECT_TRUE(console.changedSpan(row).empty());
  }
}

// The area below the grid keeps its rows' changed spans as the grid does: only cells that change,
// clipped at its edges.
TEST(CellArea, KeepsTheSpanOfTheCellsEachRowChanged) {
  struct AreaCase {
    const char* name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*act)(CellArea&);
    std::vector<std::pair<int, ChangedSpan>> spans;
  };
  // clang-format off
  const AreaCase cases[] = {
      {"a write: the run from the first to the last cell that differs",
       [](CellArea& a) { a.write(10, 3, " ab  ", 5, colour::lightGrey); }, {{3, {11, 12}}}},
      {"the same bytes in another colour", [](CellArea& a) { a.write(5, 1, "  ", 2, colour::yellow); }, {{1, {5, 6}}}},
      {"written as it was: no change", [](CellArea& a) { a.write(1, 7, "    ", 4, colour::lightGrey); }, {}},
      {"cut at both edges", [](CellArea& a) { a.write(-1, 2, "abcd", 4, colour::lightGrey); a.write(79, 2, "xyz", 3,
       colour::lightGrey); }, {{2, {1, 80}}}},
      {"off the area", [](CellArea& a) { a.write(1, 8, "x", 1, colour::lightGrey); a.write(1, 0, "x", 1,
       colour::lightGrey); }, {}},
      {"clearing changes only the cells written",
       [](CellArea& a) { a.write(30, 4, "q", 1, colour::red); a.forgetChanges(); a.clear(); }, {{4, {30, 30}}}},
  };
  // clang-format on
  for (const AreaCase& test : cases) {
    SCOPED_TRACE(test.name);
    CellArea area;
    EXPECT_EQ(area.changedSpan(5).first, 1) << "a new area is all changed";
    EXPECT_EQ(area.changedSpan(5).last, 80) << "a new area is all changed";
    // The clearing case calls this once more inside act, after its own write, so that the span
    // seen at the end belongs to clear() alone: the one cell at column 30 of row 4 going back to
    // blank.
    area.forgetChanges();
    test.act(area);
    for (int row = 1; row <= CellArea::rows; ++row) {
      SCOPED_TRACE(::testing::Message() << "row " << row);
      const ChangedSpan span = area.changedSpan(row);
      // An unchanged row must report exactly first 81 and last 0. With first beyond last no column
      // lies in the span, and a row named in the case replaces this value below.
      ChangedSpan expected{CellArea::columns + 1, 0};
      for (const auto& [expectedRow, named] : test.spans) {
        if (expectedRow == row) expected = named;
      }
      EXPECT_EQ(span.first, expected.first);
      EXPECT_EQ(span.last, expected.last);
    }
  }
}

TEST(Console, FormatsFollowPrintf) {
  for (const FormatCase& test : formatCases()) {
    SCOPED_TRACE(test.name);
    Console console;
    test.print(console);
    // rowBytes gives more of the row than the printed text, so only the beginning is compared.
    EXPECT_EQ(console.rowBytes(1).substr(0, test.expected.size()), test.expected);
    // Catches what the prefix comparison cannot: extra output after the expected text. "05:30" has
    // five bytes, so the cursor must stand at column 6.
    EXPECT_EQ(console.cursorColumn(), static_cast<int>(test.expected.size()) + 1);
  }
}

TEST(Console, DecimalsUseAFullStopUnderACommaLocale) {
  // Build a Czech locale privately; where the tools are missing there is no comma locale to test.
  const tukej::fixtures::TemporaryDirectory directory;
  const std::filesystem::path& dir = directory.path();
  // The compiled locale goes into the temporary directory, so nothing is installed on the system,
  // and the tool's messages are thrown away.
  const std::string build = "localedef -i cs_CZ -f UTF-8 " + (dir / "cs_CZ.UTF-8").string() + " >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build cs_CZ.UTF-8 here";
  // glibc looks for locales in the directory LOCPATH names, so it has to be set before setlocale()
  // is called.
  setenv("LOCPATH", dir.c_str(), 1);
  if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr) GTEST_SKIP() << "cs_CZ.UTF-8 does not load";
  char probe[16];
  // Asks the C library itself which decimal sign is in force while the locale is active; the
  // answer is checked at the end.
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  const std::string localeDecimal = probe;

  Console console;
  console.plainPrint("%5.2f", 3.5);
  console.colouredPrint("|%5.2f", 0.25);
  // The locale belongs to the whole process. It is put back before the assertions, because a
  // failing ASSERT leaves the test at once and later tests would then run with a comma.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");

  // If the locale used a full stop, the check below would hold without proving anything.
  ASSERT_EQ(localeDecimal, "2,5") << "the locale must really use a comma";
  // Two fields of five characters and the bar between them make the 11 bytes.
  EXPECT_EQ(console.rowBytes(1).substr(0, 11), " 3.50| 0.25");
}

TEST(Console, LongOutputIsCutAtTheFormatBuffer) {
  // Uncut, 3000 bytes would fill 37 rows and half of another, scroll the grid and leave the cursor
  // on row 25 at column 41, far from the place checked below.
  const std::string longText(3000, 'x');
  Console console;
  console.plainPrint("%s", longText.c_str());
  // 1023 bytes from (1, 1): twelve full rows and 63 columns of the thirteenth.
  EXPECT_EQ(console.cursorRow(), 13);
  EXPECT_EQ(console.cursorColumn(), 64);
  EXPECT_EQ(console.cell(63, 13).byte, 'x');
  // The cell after the last byte is still blank, so the cut leaves no stray byte behind.
  EXPECT_EQ(console.cell(64, 13).byte, ' ');
}

}  // namespace
}  // namespace tukej::platform
