// The message line, the lesson and line counter, and the hint line, drawn on a framed screen.
#include "screen/messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_reading.hpp"
#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using namespace platform;
using namespace screentest;

// The text is 31 bytes in code page 852, one per cell, which fills columns 8 to 38 exactly.
const std::string repeatText = "Opakování řádku pro mnoho chyb!"_cp;

// The calls are made in order on one screen and must not be empty, because the trace reads the
// last one. The text and colour describe the screen after the last call.
struct MessageCase {
  std::vector<bool> calls;
  std::string shown;  // columns 8 to 38
  std::uint8_t colour;
};

TEST(MessageLine, RepeatMessageIsRedAndTheBlankOneWipesItWhole) {
  const MessageCase cases[] = {
      {{true}, repeatText, colour::red},
      {{true, false}, std::string(31, ' '), colour::red},
      {{false}, std::string(31, ' '), colour::red},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.calls.size() << " call(s), the last with " << c.calls.back());
    LessonScreen screen;
    // The message ends in column 38, so columns 39 to 76, the line counter and border, must be the
    // same before and after.
    const std::string counterBefore = cellsAt(screen.console, 39, 11, 38);
    for (const bool repeat : c.calls) {
      // Yellow is set before each call so that a message drawn in the caller's colour, or one that
      // leaves that colour behind, is noticed.
      screen.console.setForeground(colour::yellow);
      showMessage(screen.panel, screen.console, repeat);
      EXPECT_EQ(screen.console.attribute(), on(colour::lightGrey, colour::black));
    }
    EXPECT_EQ(cellsAt(screen.console, 1, 11, 38), "    \xBA  " + c.shown);
    // A result of 0 means no column differs. The blank message is checked as well: its spaces
    // carry the red attribute.
    EXPECT_EQ(columnNotIn(screen.console, 11, 8, 38, on(c.colour, colour::black)), 0);
    EXPECT_EQ(cellsAt(screen.console, 39, 11, 38), counterBefore);
  }
}

struct CounterCase {
  std::int16_t lessonNumber;
  std::int16_t currentLine;
  std::int16_t lineCount;
  const char* shown;  // columns 43 to 76
};

TEST(LineCounter, ShowsLessonLineAndCountRightAlignedInTheCellsOwnColours) {
  const CounterCase cases[] = {
      {0, 0, 0, "Cvičení:  0,   řádek:  1 z   0   ║"_cp},
      {12, 0, 25, "Cvičení: 12,   řádek:  1 z  25   ║"_cp},
      {44, 511, 512, "Cvičení: 44,   řádek:512 z 512   ║"_cp},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lesson " << c.lessonNumber);
    LessonScreen screen;
    screen.panel.lessonNumber = c.lessonNumber;
    screen.text.currentLine = c.currentLine;
    screen.text.lineCount = c.lineCount;
    // Red must not show up in the counter: its cells keep the light grey they had from the frame.
    screen.console.setForeground(colour::red);

    drawLineCounter(screen.panel, screen.console, screen.text);

    EXPECT_EQ(cellsAt(screen.console, 39, 11, 38), "    " + std::string(c.shown));
    EXPECT_EQ(columnNotIn(screen.console, 11, 43, 76, colour::lightGrey), 0);
  }
}

// The hint starts in column 7, so its last white column is 6 plus its length, at most 80.
struct HintCase {
  const char* name;
  std::string hint;
  std::string row23;  // the whole row
  int whiteUpTo;      // last column in white; 0 for none
};

TEST(HintLine, ShowsTheHintInWhiteWithoutItsLineBreakCutAtTheLastColumn) {
  // 4 blanks, the border, 70 blanks, the border and 4 blanks make the 80 columns.
  const std::string blankRow = "    \xBA" + std::string(70, ' ') + "\xBA    ";
  std::string digits79;
  for (int i = 0; i < 79; ++i) digits79 += static_cast<char>('0' + i % 10);
  const std::string hint = "Písmena f a j, mezerník palcem."_cp;

  // A hint of 70 characters fills columns 7 to 76 and so replaces the right border; of 79
  // characters only 74 fit before column 80.
  const HintCase cases[] = {
      {"hint with its line break", hint + "\n", blankRow.substr(0, 6) + hint + blankRow.substr(6 + hint.size()),
       6 + static_cast<int>(hint.size())},
      {"empty hint", "", blankRow, 0},
      {"70 characters cover the border", digits79.substr(0, 70), "    \xBA " + digits79.substr(0, 70) + "    ", 76},
      {"79 characters are cut at column 80", digits79, "    \xBA " + digits79.substr(0, 74), 80},
  };
  // A hint cut at the last column must not wrap, so row 24 is compared with that of an untouched
  // frame.
  const std::string row24 = cellsAt(LessonScreen().console, 1, 24, 80);
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    LessonScreen screen;
    // Room for 80 characters and the terminating zero.
    char storage[81];
    TextBuffer hintText(storage, 80, c.hint.c_str());

    drawHint(screen.panel, screen.console, hintText);

    EXPECT_EQ(screen.console.rowBytes(23), c.row23);
    if (c.whiteUpTo != 0) {
      EXPECT_EQ(columnNotIn(screen.console, 23, 7, c.whiteUpTo, colour::white), 0);
    }
    // With no hint the whole row is checked. When white reaches column 80 the range is empty and
    // the check gives 0.
    EXPECT_EQ(columnNotIn(screen.console, 23, c.whiteUpTo == 0 ? 1 : c.whiteUpTo + 1, 80, colour::lightGrey), 0);
    EXPECT_EQ(screen.console.rowBytes(24), row24);
    EXPECT_EQ(screen.console.attribute(), on(colour::white, colour::black));
    // The line break is left out on the screen only; the buffer still holds it afterwards.
    EXPECT_EQ(std::string(storage), c.hint);
  }
}

}  // namespace
}  // namespace tukej
