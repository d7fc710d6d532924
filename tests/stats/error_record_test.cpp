// The error record: the figures row (sums, per-line figure, rate), the status field, line attempts
// opening and closing, the shift of a full history. Fields are read off the console grid.
#include "stats/error_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej {
namespace {

using namespace platform;

constexpr ScreenPos figuresAt{31, 13};
constexpr ScreenPos statusAt{24, 9};
constexpr ScreenPos countAt{56, 9};

std::string cellsAt(const Console& console, ScreenPos pos, std::size_t count) {
  return console.rowBytes(pos.row).substr(static_cast<std::size_t>(pos.column - 1), count);
}

// The row from pos on, up to its last non-blank cell.
std::string rowFrom(const Console& console, ScreenPos pos) {
  std::string rest = console.rowBytes(pos.row).substr(static_cast<std::size_t>(pos.column - 1));
  return rest.substr(0, rest.find_last_not_of(' ') + 1);
}

// A record with its three fields placed, its lesson store and the screen it draws on.
struct Board {
  Board() {
    record.lastTenPos = figuresAt;
    record.statusPos = statusAt;
    record.lineErrorsPos = countAt;
  }
  ErrorRecord record;
  LessonText text;
  Console console;
};

class ErrorRecordTest : public ::testing::Test, protected Board {};

struct FiguresCase {
  const char* name;
  std::vector<std::pair<int, std::int32_t>> entries;  // index, error count
  std::int16_t current;
  std::int32_t finishedLines;
  std::int32_t typedChars;
  const char* row;
  const char* count;  // the current entry at lineErrorsPos
  std::int32_t lastTenSum;
  std::int32_t total;
};

TEST(ErrorRecordFigures, SumTheNewestTenAndTheWholeHistory) {
  std::vector<std::pair<int, std::int32_t>> fullOf500;
  for (int i = 0; i < ErrorRecord::historySize; ++i) fullOf500.emplace_back(i, 500);

  // clang-format off
  const FiguresCase cases[] = {
      {"fresh record", {}, 0, 0, 0, "  0 =   0 / řádek  Celkem   0 =  0.00 %"_cp, "  0", 0, 0},
      {"(15 + 5) / 10 rounds up", {{24, 5}, {20, 10}, {10, 7}}, 24, 25, 200,
       " 15 =   2 / řádek  Celkem  22 = 11.00 %"_cp, "  5", 15, 22},
      {"(4 + 1) / 3 rounds down", {{1, 4}}, 3, 3, 57, "  4 =   1 / řádek  Celkem   4 =  7.02 %"_cp, "  0", 4, 4},
      {"rate of 5.26", {{0, 1}, {1, 2}}, 2, 2, 57, "  3 =   2 / řádek  Celkem   3 =  5.26 %"_cp, "  0", 3, 3},
      {"entry ten back is out of the ten; no keys typed", {{2, 1}, {3, 2}}, 12, 12, 0,
       "  2 =   0 / řádek  Celkem   3 =  0.00 %"_cp, "  0", 2, 3},
      {"no finished line divides by one; counts wider than their fields", {{0, 1000}}, 0, 0, 0,
       "99+ = 99+ / řádek  Celkem 1000 =  0.00 %"_cp, "99+", 1000, 1000},
      {"rate of 100 widens the row", {{0, 5}}, 0, 1, 5, "  5 =   5 / řádek  Celkem   5 = 100.00 %"_cp, "  5", 5, 5},
      {"sums go past 32767", fullOf500, 79, 79, 40000, "99+ = 500 / řádek  Celkem 40000 = 100.00 %"_cp, "500",
       5000, 40000},
      {"a total wider than its five columns", {{0, 60000}, {1, 60000}}, 1, 1, 120000,
       "99+ = 99+ / řádek  Celkem 9999+ = 100.00 %"_cp, "99+", 120000, 120000},
  };
  // clang-format on
  for (const FiguresCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    for (auto [index, count] : c.entries) b.record.errors[index] = count;
    b.record.current = c.current;
    b.record.finishedLines = c.finishedLines;
    b.text.typedChars = c.typedChars;

    b.record.drawFigures(b.console, b.text);

    EXPECT_EQ(rowFrom(b.console, figuresAt), std::string(c.row));
    EXPECT_EQ(cellsAt(b.console, countAt, std::string(c.count).size() + 1), std::string(c.count) + " ");
    EXPECT_EQ(b.record.lastTenSum, c.lastTenSum);
    EXPECT_EQ(b.record.totalErrors(), c.total);
  }
}

TEST_F(ErrorRecordTest, FiguresAndCountKeepTheColoursOfTheirCells) {
  console.setForeground(colour::yellow);
  record.drawFigures(console, text);
  for (int column = figuresAt.column; column < figuresAt.column + 39; ++column) {
    EXPECT_EQ(console.cell(column, figuresAt.row).attribute, colour::lightGrey) << "column " << column;
  }
  for (int column = countAt.column; column < countAt.column + 3; ++column) {
    EXPECT_EQ(console.cell(column, countAt.row).attribute, colour::lightGrey) << "column " << column;
  }
}

struct KeyCase {
  bool correct;
  std::int32_t countBefore;
  std::int32_t countAfter;
  const char* status;
  std::uint8_t colour;
  const char* count;    // at lineErrorsPos; blank when the key redraws nothing but the status
  const char* figures;  // the figures row; empty when not redrawn
};

TEST(ErrorRecordKey, ShowsTheStatusAndCountsOnlyWrongKeys) {
  const KeyCase cases[] = {
      {true, 0, 0, " OK   ", colour::cyan, "   ", ""},
      {false, 0, 1, "Chyba ", colour::lightMagenta, "  1", "  1 =   1 / řádek  Celkem   1 = 10.00 %"_cp},
      {false, 99999, 100000, "Chyba ", colour::lightMagenta, "99+",
       "99+ = 99+ / řádek  Celkem 9999+ = 1000000.00"_cp},  // a rate no lesson reaches, cut at the border rather than drawn over it
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "correct " << c.correct << ", count before " << c.countBefore);
    Board b;
    b.record.current = 4;
    b.record.errors[4] = c.countBefore;
    b.text.typedChars = 10;

    b.record.recordKey(b.console, b.text, c.correct);

    EXPECT_EQ(b.record.currentLineErrors(), c.countAfter);
    EXPECT_TRUE(b.record.dirty);
    EXPECT_EQ(cellsAt(b.console, statusAt, 6), c.status);
    for (int column = statusAt.column; column < statusAt.column + 6; ++column) {
      EXPECT_EQ(b.console.cell(column, statusAt.row).attribute, c.colour) << "column " << column;
    }
    EXPECT_EQ(b.console.attribute(), c.colour);
    EXPECT_EQ(cellsAt(b.console, countAt, std::string(c.count).size() + 1), std::string(c.count) + " ");
    EXPECT_EQ(rowFrom(b.console, figuresAt), std::string(c.figures));
  }
}

TEST_F(ErrorRecordTest, StartLineAfterAKeyClosesTheEntryWithTheFiguresOfTheLineJustTyped) {
  record.recordKey(console, text, true);  // as the frame does
  record.startLine(console, text);
  ASSERT_EQ(record.finishedLines, 1);
  ASSERT_EQ(record.current, 1);
  EXPECT_EQ(record.errors[0], 0);

  text.typedChars = 30;
  for (int i = 0; i < 3; ++i) record.recordKey(console, text, false);
  record.startLine(console, text);

  // Drawn before the line was counted: three errors over one finished line.
  EXPECT_EQ(rowFrom(console, figuresAt), std::string("  3 =   3 / řádek  Celkem   3 = 10.00 %"_cp));
  EXPECT_EQ(record.finishedLines, 2);
  EXPECT_EQ(record.current, 2);
  EXPECT_EQ(record.errors[1], 3);
  EXPECT_EQ(record.currentLineErrors(), 0);
  EXPECT_EQ(record.totalErrors(), 3);
  EXPECT_FALSE(record.dirty);
  EXPECT_EQ(cellsAt(console, countAt, 3), " 0 ");
  EXPECT_EQ(cellsAt(console, statusAt, 6), " OK   ");
  EXPECT_EQ(console.cell(statusAt.column + 1, statusAt.row).attribute, colour::cyan);
}

TEST_F(ErrorRecordTest, StartLineWithoutAKeyReusesTheOpenEntry) {
  record.recordKey(console, text, true);
  record.startLine(console, text);
  record.startLine(console, text);
  record.startLine(console, text);
  EXPECT_EQ(record.finishedLines, 1);
  EXPECT_EQ(record.current, 1);
  EXPECT_FALSE(record.dirty);
}

TEST_F(ErrorRecordTest, FullHistoryShiftsAndTheOldestLeavesTotalAtTheNextFigures) {
  for (auto& count : record.errors) count = 1;
  record.errors[0] = 5;
  record.current = ErrorRecord::historySize - 1;
  record.finishedLines = 79;
  record.dirty = true;

  record.startLine(console, text);

  EXPECT_EQ(record.current, ErrorRecord::historySize - 1);
  EXPECT_EQ(record.finishedLines, 80);
  EXPECT_EQ(record.errors[0], 1);
  EXPECT_EQ(record.errors[78], 1);
  EXPECT_EQ(record.errors[79], 0);
  EXPECT_EQ(record.totalErrors(), 84);  // as drawn when the last entry closed

  record.drawFigures(console, text);
  EXPECT_EQ(record.totalErrors(), 79);
  EXPECT_EQ(record.lastTenSum, 9);
}

// The lesson's count and the screen's are two views of the same wrong keys: the screen's total
// speaks of the 80 newest line attempts, the lesson's of every one.
TEST_F(ErrorRecordTest, TheLessonsErrorsOutlastTheHistorysWindow) {
  for (int attempt = 0; attempt < 85; ++attempt) {
    record.startLine(console, text);
    record.recordKey(console, text, false);
    record.recordKey(console, text, true);
  }
  record.startLine(console, text);
  EXPECT_EQ(record.lessonErrors, 85);
  EXPECT_EQ(record.totalErrors(), 80);
  EXPECT_EQ(record.lastTenSum, 10);
}

}  // namespace
}  // namespace tukej
