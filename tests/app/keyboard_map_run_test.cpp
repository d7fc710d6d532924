// The keyboard map in the running program: it follows the cursor through keys, lines and lessons,
// F9 hides and shows it for the whole run, a resize shows or hides it before the next key, and
// without room below (an 80x25 terminal) the area stays blank and the lesson screen is the same
// cell for cell. Rows 26 to 32 are the area below the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.hpp"

namespace tukej::testing {

using platform::Cell;
using platform::CellArea;
using platform::Console;

// The steps are queued and then played by finish() or run(), so the expectations stand inside
// then(), where they see the screen of that moment. Row numbers past 25 in rowText, text and
// background read the area below the grid.
class KeyboardMapRun : public ProgramTest {
 protected:
  platform::ScriptedPlatform& open(const char* answer) { return platform.typeText(answer).typeText("\r"); }
  // Leaves an open lesson by its report and the menu, and runs the script. Whatever a test wants
  // to happen must be queued before this call.
  int finish() {
    platform.typeKey(keys::esc).typeText("\r\r");
    return run();
  }
  // The lit key cells of the map as their text, row by row ("f", "mezera", "Enter" ...).
  std::string litKeys() const {
    std::string text;
    for (int row = 26; row <= 30; ++row) {
      for (int column = 1; column <= Console::columns; ++column) {
        // A lit key is known by its blue background, one cell at a time. The cells are joined
        // without a gap, so two lit keys would read as one word and an expected "f" also means
        // that nothing else is lit.
        if (platform.background(column, row) == colour::blue) text += platform.text(column, row, 1);
      }
    }
    return text;
  }
  std::string words() const { return platform.rowText(31); }
  std::string f9Line() const { return platform.rowText(32); }
  bool areaBlank() const {
    for (int row = 1; row <= CellArea::rows; ++row) {
      for (int column = 1; column <= CellArea::columns; ++column) {
        // Compares the whole cell with a fresh one and not just its character, so a space left in
        // another colour is not blank.
        if (platform.areaBelow.cell(column, row) != Cell{}) return false;
      }
    }
    return true;
  }
  std::vector<Cell> grid() const {
    std::vector<Cell> cells;
    for (int row = 1; row <= Console::rows; ++row) {
      // A row's cells lie one after another from the pointer rowCells gives, so pointer and width
      // make the range to copy.
      cells.insert(cells.end(), platform.console.rowCells(row), platform.console.rowCells(row) + Console::columns);
    }
    return cells;
  }
};

TEST_F(KeyboardMapRun, FollowsTheCursorThroughKeysLinesAndLessons) {
  platform.setRoomBelow(true);
  open("1").then([&] {
    EXPECT_EQ(litKeys(), "f");
    EXPECT_EQ(words(), "    levý ukazovák");
    EXPECT_EQ(f9Line(), "    F9: skrýt klávesnici");
  });
  // The first three keys of the line are done and the space is next, which belongs to the thumb.
  platform.typeText("fff").then([&] { EXPECT_EQ(words(), "    palec"); });
  platform.typeText("x").then([&] { EXPECT_EQ(words(), "    palec") << "a wrong key leaves it"; });
  // The space is still due after the wrong x. With it and "jjj" the line is complete, and the map
  // asks for Enter.
  platform.typeText(" jjj").then([&] {
    EXPECT_EQ(litKeys(), "Enter");
    EXPECT_EQ(words(), "    konec řádku: Enter pravý malíček");
  });
  platform.typeKey(keys::up).then([&] { EXPECT_EQ(litKeys(), "f") << "the line from its start"; });
  platform.typeKey(keys::down).then([&] { EXPECT_EQ(litKeys(), "d") << "the next line"; });
  platform.typeText("xdx\r").then([&] { EXPECT_EQ(litKeys(), "d") << "the line repeated"; });
  platform.typeKey(keys::pageDown).then([&] {
    EXPECT_EQ(counter(), "Cvičení:  2,   řádek:  1 z   3 ");
    EXPECT_EQ(litKeys(), "f");
  });
  EXPECT_EQ(finish(), 0);
}

TEST_F(KeyboardMapRun, IsBlankOnTheMenuTheReportAndTheClosingNotice) {
  platform.setRoomBelow(true);
  platform.then([&] { EXPECT_TRUE(areaBlank()) << "menu"; });
  open("1").typeText("f").typeKey(keys::esc).then([&] {
    EXPECT_EQ(platform.rowText(1).find("KONEC LEKCE 1 "), 19u);
    EXPECT_TRUE(areaBlank()) << "report";
  });
  platform.typeText("\r").then([&] { EXPECT_TRUE(areaBlank()) << "menu after the report"; });
  platform.typeText("nenalezeno.txt\r").then([&] { EXPECT_TRUE(areaBlank()) << "a file that does not open"; });
  platform.typeText("x\r");
  EXPECT_EQ(run(), 0);
  // The last screen can still be read after run() has returned.
  EXPECT_TRUE(areaBlank()) << "closing notice";
}

TEST_F(KeyboardMapRun, F9HidesAndShowsItForTheWholeRun) {
  platform.setRoomBelow(true);
  open("1").typeKey(keys::f9).then([&] {
    EXPECT_EQ(litKeys(), "");
    EXPECT_EQ(words(), "");
    EXPECT_EQ(f9Line(), "    F9: ukázat klávesnici");
    // Rows 26 to 31 are emptied and row 32 stays, because it tells how to bring the map back.
    for (int row = 26; row <= 31; ++row) EXPECT_EQ(platform.rowText(row), "") << row;
  });
  platform.typeText("f").typeKey(keys::pageDown).then([&] { EXPECT_EQ(words(), "") << "next lesson"; });
  // Enter closes the report and 1 opens the lesson anew. The map is still hidden, so the choice
  // belongs to the run and not to the lesson.
  platform.typeKey(keys::esc).typeText("\r1\r").then([&] { EXPECT_EQ(words(), "") << "lesson from the menu"; });
  platform.typeKey(keys::f9).then([&] {
    EXPECT_EQ(litKeys(), "f");
    EXPECT_EQ(f9Line(), "    F9: skrýt klávesnici");
    EXPECT_EQ(counter(), "Cvičení:  1,   řádek:  1 z   3 ") << "F9 touches nothing else";
    EXPECT_EQ(typed(1), " ");
  });
  EXPECT_EQ(finish(), 0);
}

TEST_F(KeyboardMapRun, AResizeShowsOrHidesItBeforeTheNextKey) {
  open("1").typeText("ff").then([&] { EXPECT_TRUE(areaBlank()) << "no room"; });
  // No key comes between the resize and this check, so the map has to be drawn while the program
  // waits for one.
  platform.resize(true).then([&] { EXPECT_EQ(litKeys(), "f") << "room while waiting"; });
  platform.typeText("f").resize(false).then([&] { EXPECT_TRUE(areaBlank()); });
  // The third f was typed before the room went away and the space is due now; the map that returns
  // shows the current key, not the one it last lit.
  platform.resize(true).then([&] { EXPECT_EQ(words(), "    palec"); });
  EXPECT_EQ(finish(), 0);
}

// The same keys are played twice, without and with room below. They include a wrong key, F6 and
// F9, so neither an error mark nor hiding the map may change a cell of the grid.
TEST_F(KeyboardMapRun, WithoutRoomTheLessonScreenIsTheSameCellForCell) {
  std::vector<Cell> screens[2];
  for (const bool room : {false, true}) {
    platform.setRoomBelow(room);
    // The bool is the index: screens[0] is the run without room, screens[1] the one with it.
    // finish() plays each script before the next turn queues its own.
    open("1").typeText("fff jx").typeKey(keys::f6).typeKey(keys::f9).then([&] { screens[room] = grid(); });
    EXPECT_EQ(finish(), 0);
  }
  EXPECT_EQ(screens[0], screens[1]);
}

}  // namespace tukej::testing
