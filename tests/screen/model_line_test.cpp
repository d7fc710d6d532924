// The model line with its cursor markers, the typing line and the echo of typed keys, drawn on a
// freshly framed lesson screen.
#include "screen/model_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid_reading.hpp"
#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using namespace platform;
using namespace screentest;

// Fills the marker rows above and below the line wherever the cursor does not stand.
constexpr char dot = '\xFA';
constexpr char border = '\xBA';  // ║

// A lesson line of n characters "abc..." repeating, distinct enough to see a cut or a shift.
std::string letters(std::size_t n) {
  // The alphabet restarts after 26 characters, so index 26 is 'a' again.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// Draws a line from a buffer of its own, which holds 80 characters and the terminating zero, and
// checks that cutting the line to the field on screen leaves the buffer unchanged.
void drawModel(LessonScreen& screen, const std::string& line, std::int16_t cursorIndex) {
  char storage[81];
  TextBuffer model(storage, 80, line.c_str());
  drawModelLine(screen.panel, screen.console, model, cursorIndex);
  EXPECT_EQ(std::string(storage), line.substr(0, 80)) << "the caller's line is left as it was";
}

// The field is 69 cells, columns 7 to 75: 68 characters and one more cell for a cursor behind a
// full line. The cursor column is 7 plus the index, so index 68 gives 75, and from 69 on no cursor
// is drawn and the foreground stays yellow.
struct ModelCase {
  const char* name;
  std::string line;
  std::int16_t cursorIndex;
  int cursorColumn;  // 0: no cursor drawn
  std::uint8_t foregroundAfter;
};

TEST(ModelLine, ShowsTheLineAndTheCursorAndNothingOfTheLineBefore) {
  const ModelCase cases[] = {
      {"cursor at the start", letters(20), 0, 7, colour::white},
      {"cursor after a short line", letters(3), 3, 10, colour::white},
      {"empty line", "", 0, 7, colour::white},
      {"full line typed", letters(68), 68, 75, colour::white},
      {"full line, cursor at 67", letters(68), 67, 74, colour::white},
      {"too long a line is cut to 68", letters(70), 68, 75, colour::white},
      {"cursor past the field", letters(68), 69, 0, colour::yellow},
      {"cursor far past the field", letters(10), 300, 0, colour::yellow},
      // A learner's line may hold any byte: a bell or a backspace shows as its glyph in its place.
      {"cursor on a bell byte", "ab\acd", 2, 9, colour::white},
      {"a backspace byte before the cursor", "ab\bcd", 4, 11, colour::white},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonScreen screen;
    // The first line leaves 68 letters and a cursor in column 37, so anything the second drawing
    // fails to wipe shows up in the checks below.
    drawModel(screen, letters(68), 30);  // a longer line with its cursor elsewhere, to be wiped
    drawModel(screen, c.line, c.cursorIndex);
    const Console& console = screen.console;
    // A byte 7 in the line must become a cell on the grid and not ring the bell.
    EXPECT_EQ(screen.console.takeBellRequests(), 0u);

    std::string shown = c.line.substr(0, 68);
    // The line is cut to 68 and then padded to 69, so the cell behind a full line is expected
    // blank. With column 6 before it and the border after it, that makes the 71 cells read.
    shown.resize(69, ' ');
    EXPECT_EQ(cellsAt(console, 6, 3, 71), " " + shown + border);
    // The search returns the first column that is not yellow on black. That has to be the cursor's
    // column, or 0 when no cursor is drawn.
    EXPECT_EQ(columnNotIn(console, 3, 7, 75, on(colour::yellow, colour::black)), c.cursorColumn);
    if (c.cursorColumn != 0) {
      EXPECT_EQ(console.cell(c.cursorColumn, 3).attribute, on(colour::white, colour::blue));
    }

    std::string dots(69, dot);
    // The dots start in column 7, so the marker's place in the string is its column minus 7.
    if (c.cursorColumn != 0) dots[static_cast<std::size_t>(c.cursorColumn - 7)] = '|';
    for (const int row : {2, 4}) {
      SCOPED_TRACE(::testing::Message() << "row " << row);
      EXPECT_EQ(cellsAt(console, 5, row, 72), border + std::string("~") + dots + border);
      EXPECT_EQ(columnNotIn(console, row, 1, 80, colour::lightGrey), 0);
    }
    EXPECT_EQ(console.attribute(), on(c.foregroundAfter, colour::black));
  }
}

// Every cell of the grid, the cursor and the attribute: what two ways of drawing must agree on.
std::string gridState(const Console& console) {
  std::string state;
  for (int row = 1; row <= Console::rows; ++row) {
    for (int column = 1; column <= Console::columns; ++column) {
      state += static_cast<char>(console.cell(column, row).byte);
      state += static_cast<char>(console.cell(column, row).attribute);
    }
  }
  return state + std::to_string(console.cursorColumn()) + "," + std::to_string(console.cursorRow()) + "," +
         std::to_string(console.attribute());
}

// Compares two screens: one where the cursor is moved, one where the line is drawn in full at both
// positions. Besides matching cells, the move must leave the same console cursor and attribute,
// and touch nothing outside the columns between the two positions.
TEST(ModelLine, MovingTheCursorLeavesTheGridAsDrawingTheLineAfreshAndChangesOnlyItsTwoColumns) {
  struct Move {
    const char* name;
    std::string line;
    std::int16_t from;
    std::int16_t to;
  };
  const Move moves[] = {
      {"one key on", letters(40), 10, 11},
      {"onto the line's end", letters(40), 39, 40},
      {"into the blank after a short line", letters(5), 5, 6},
      {"last cell of the field", letters(68), 67, 68},
      {"off the field", letters(68), 68, 69},
      {"back from far past the field", letters(68), 300, 3},
      {"standing still", letters(20), 7, 7},
      {"back to the start", "ab\acd", 4, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    LessonScreen stepped;
    drawModel(stepped, m.line, m.from);
    // A wrong colour and a cursor elsewhere make sure the move sets its own instead of relying on
    // what the last drawing left.
    stepped.console.setForeground(colour::lightCyan);  // other fields write between two keys
    stepped.console.moveTo(1, 20);
    // Changes are forgotten only after the setup, so the spans read below belong to the move
    // alone.
    stepped.console.forgetChanges();
    char storage[81];
    TextBuffer model(storage, 80, m.line.c_str());
    moveModelCursor(stepped.panel, stepped.console, model, m.from, m.to);

    LessonScreen fresh;
    // The fresh screen also draws the old position first, so both screens go through the same two
    // states.
    drawModel(fresh, m.line, m.from);
    drawModel(fresh, m.line, m.to);
    EXPECT_EQ(gridState(stepped.console), gridState(fresh.console));
    for (const int row : {2, 3, 4}) {
      const ChangedSpan span = stepped.console.changedSpan(row);
      // A row may have no change, as when the cursor stands still; its span then has no columns to
      // check.
      if (span.empty()) continue;
      // The limits keep positions past the field inside it. From 300 to 3 the changes must lie in
      // columns 10 to 75; from 68 to 69 only column 75 may change.
      const int firstColumn = 7 + std::min<int>({m.from, m.to, 69});
      const int lastColumn = 7 + std::min<int>(std::max(m.from, m.to), 68);
      EXPECT_GE(span.first, firstColumn) << "row " << row;
      EXPECT_LE(span.last, lastColumn) << "row " << row;
    }
  }
}

struct Key {
  char typed;
  std::int16_t index;
  bool correct;
};

// The expected state is the one after the last key. The column is 7 plus the index of the key, and
// the error count is that of the whole line, so a right key typed over a wrong one still leaves 1.
struct EchoCase {
  const char* name;
  std::vector<Key> keys;
  int column;
  char shown;
  std::uint8_t colour;
  std::int16_t lineErrors;
  const char* status;
};

TEST(TypingLine, EchoesEachKeyUnderItsModelCharacterInTheColourOfItsStatus) {
  // The letter is a single byte in code page 852, so the first byte is all of it.
  const char wrongLetter = "ř"_cp[0];
  const EchoCase cases[] = {
      {"right key", {{'a', 0, true}}, 7, 'a', colour::cyan, 0, " OK   "},
      {"wrong key", {{'x', 5, false}}, 12, 'x', colour::lightMagenta, 1, "Chyba "},
      {"wrong national letter", {{wrongLetter, 0, false}}, 7, wrongLetter, colour::lightMagenta, 1, "Chyba "},
      {"wrong then right at one index", {{'q', 2, false}, {'c', 2, true}}, 9, 'c', colour::cyan, 1, " OK   "},
      {"last character of a full line", {{'p', 67, true}}, 74, 'p', colour::cyan, 0, " OK   "},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonScreen screen;
    // Opens the line attempt first, so the keys are counted in a new entry and not in the one left
    // by the frame.
    startTypingLine(screen.panel, screen.console, screen.text);
    for (const Key& key : c.keys) {
      // The cast keeps bytes above 127 from turning negative where char is signed.
      echoKey(screen.panel, screen.console, screen.text, static_cast<std::uint8_t>(key.typed), key.index, key.correct);
    }
    const Console& console = screen.console;

    // Every other cell of the field must be blank, and of two keys at one index only the later one
    // shows.
    std::string row(69, ' ');
    row[static_cast<std::size_t>(c.column - 7)] = c.shown;
    EXPECT_EQ(cellsAt(console, 7, 7, 70), row + border);
    EXPECT_EQ(console.cell(c.column, 7).attribute, on(c.colour, colour::black));
    EXPECT_EQ(screen.panel.errorRecord.currentLineErrors(), c.lineErrors);
    EXPECT_EQ(cellsAt(console, 24, 9, 6), c.status);
    EXPECT_EQ(console.cell(24, 9).attribute, on(c.colour, colour::black));
  }
}

TEST(TypingLine, StartBlanksTheEchoesAndOpensTheLineAttempt) {
  LessonScreen screen;
  startTypingLine(screen.panel, screen.console, screen.text);
  // A reference, so the later checks see the record as it stands after each call.
  const ErrorRecord& record = screen.panel.errorRecord;
  // The frame's status counts as a key: the first line starts a new entry.
  EXPECT_EQ(record.finishedLines, 1);
  EXPECT_EQ(record.current, 1);

  // Ten keys at 0, 7, 14 up to 63. The odd indices 7, 21, 35, 49 and 63 are wrong, which gives the
  // 5 errors expected in entry 1.
  for (std::int16_t index = 0; index < 68; index += 7) {
    echoKey(screen.panel, screen.console, screen.text, 'w', index, index % 2 == 0);
  }
  startTypingLine(screen.panel, screen.console, screen.text);

  // The check runs from border to border, so the blank column 6 before the field is included.
  EXPECT_EQ(cellsAt(screen.console, 5, 7, 72), border + std::string(70, ' ') + border);
  EXPECT_EQ(record.finishedLines, 2);
  EXPECT_EQ(record.current, 2);
  EXPECT_EQ(record.errors[1], 5);
  // A new line writes its zero in the middle of the three columns, unlike the right-aligned counts
  // drawn after a wrong key.
  EXPECT_EQ(cellsAt(screen.console, 56, 9, 3), " 0 ");
}

}  // namespace
}  // namespace tukej
