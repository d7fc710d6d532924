// The menu and the prompt on the scripted platform: the title and the table as the grid holds
// them (against stored screens), the variant's cells, the answers and the range message.
#include "app/menu.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "support/stored_screen.hpp"

namespace tukej {
namespace {

using namespace platform;

std::string fixturePath(const char* name) { return std::string(TUKEJ_SOURCE_DIR) + "/tests/app/fixtures/" + name; }

// The 25 rows as readable UTF-8 without trailing blanks against a stored screen.
void expectStoredScreen(const ScriptedPlatform& platform, const char* name) {
  std::vector<std::string> rows;
  for (int row = 1; row <= Console::rows; ++row) rows.push_back(platform.rowText(row));
  fixtures::expectStoredScreen(rows, fixturePath(name));
}

// Leaves a coloured screen behind, as a lesson does, so the menu has to clear it.
void paintLessonColours(Console& console) {
  console.setBackground(colour::blue);
  console.setForeground(colour::yellow);
  console.clear();
  console.colouredPrint("%s", "zbytek lekce");
}

struct LayoutCase {
  Layout layout;
  const char* fixture;
  const char* title;
  const char* lesson12;
  const char* lesson21;
};

class ShowMenu : public testing::TestWithParam<LayoutCase> {};

TEST_P(ShowMenu, TitleAndCellsOfTheLayout) {
  const LayoutCase& c = GetParam();
  ScriptedPlatform platform;
  showMenu(platform.console, c.layout);
  EXPECT_EQ(platform.rowText(1), c.title);
  EXPECT_EQ(platform.text(15, 6, 5), std::string("12= ") + c.lesson12);  // the cell of lesson 12
  EXPECT_EQ(platform.text(30, 5, 5), std::string("21= ") + c.lesson21);  // the cell of lesson 21
}

TEST_P(ShowMenu, ScreenMatchesTheStoredOne) {
  const LayoutCase& c = GetParam();
  ScriptedPlatform platform;
  paintLessonColours(platform.console);
  showMenu(platform.console, c.layout);
  expectStoredScreen(platform, c.fixture);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShowMenu,
    testing::Values(LayoutCase{Layout::qwertz, "menu_qwertz.txt",
                               "********  Učení psaní na stroji klávesnice QWERTZ ********", "z", "y"},
                    LayoutCase{Layout::qwerty, "menu_qwerty.txt",
                               "********  Učení psaní na stroji klávesnice QWERTY ********", "y", "z"}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(1, layoutLetter(param.param.layout)); });

// The whole screen is light grey on black, whatever the lesson left, and the cursor follows the table.
TEST(ShowMenuScreen, ClearsToLightGreyOnBlack) {
  ScriptedPlatform platform;
  paintLessonColours(platform.console);
  showMenu(platform.console, Layout::qwertz);
  for (int row = 1; row <= Console::rows; ++row) {
    for (int column = 1; column <= Console::columns; ++column) {
      ASSERT_EQ(platform.foreground(column, row), colour::lightGrey) << column << ", " << row;
      ASSERT_EQ(platform.background(column, row), colour::black) << column << ", " << row;
    }
  }
  EXPECT_EQ(platform.console.cursorColumn(), 1);
  EXPECT_EQ(platform.console.cursorRow(), 15);
}

// The cell of lesson 44 holds the percent sign and the § the lesson teaches, as bytes of the code
// page; a review lesson is "OPAKOVÁNÍ".
TEST(ShowMenuScreen, LabelsNameWhatTheLessonsTeach) {
  ScriptedPlatform platform;
  showMenu(platform.console, Layout::qwertz);
  EXPECT_EQ(platform.text(60, 8, 10), "44= 0..9%§");
  EXPECT_EQ(platform.console.cell(68, 8).byte, '%');
  EXPECT_EQ(platform.console.cell(69, 8).byte, static_cast<std::uint8_t>("§"_cp[0]));
  EXPECT_EQ(platform.console.cell(70, 8).byte, ' ');
  EXPECT_EQ(platform.text(1, 11, 13), " 7= OPAKOVÁNÍ");
  EXPECT_EQ(platform.text(45, 12, 13), "38= OPAKOVÁNÍ");
}

struct AnswerCase {
  const char* typed;
  std::int16_t lesson;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class AskLesson : public testing::TestWithParam<AnswerCase> {};

TEST_P(AskLesson, ReturnsTheLessonAndKeepsTheAnswer) {
  const AnswerCase& c = GetParam();
  ScriptedPlatform platform;
  platform.console.setCursorShape(CursorShape::hidden);
  platform.typeUtf8(c.typed).typeKey(keys::enter);
  char answer[answerSize];
  std::memset(answer, 'x', sizeof answer);

  EXPECT_EQ(askLesson(platform, answer).lesson, c.lesson);
  EXPECT_STREQ(answer, c.typed);
  EXPECT_EQ(platform.pendingSteps(), 0u);
  EXPECT_EQ(platform.console.cursorShape(), CursorShape::normal);
  const std::string echoed = std::string("?: ") + c.typed;
  EXPECT_EQ(platform.text(1, 7, static_cast<int>(echoed.size())), echoed);  // below the prompt's four rows
}

INSTANTIATE_TEST_SUITE_P(Answers, AskLesson,
                         testing::Values(AnswerCase{"7", 7}, AnswerCase{"007", 7}, AnswerCase{"+7", 7},
                                         AnswerCase{" 7", 7}, AnswerCase{"7abc", 7}, AnswerCase{"12abc", 12},
                                         AnswerCase{"0", 0}, AnswerCase{"-3", 0}, AnswerCase{"lekce", 0},
                                         AnswerCase{"44", 44}, AnswerCase{"1", 1}, AnswerCase{"", 0},
                                         AnswerCase{"moje.txt", 0}, AnswerCase{"-45", 0}));

// An answer is read into all 256 bytes: 255 characters are kept.
TEST(AskLessonPrompt, KeepsAnAnswerOf255Characters) {
  ScriptedPlatform platform;
  const std::string typed = "7" + std::string(299, 'a');
  platform.typeUtf8(typed).typeKey(keys::enter);
  char answer[answerSize];
  EXPECT_EQ(askLesson(platform, answer).lesson, 7);
  EXPECT_EQ(std::string(answer), typed.substr(0, 255));
}

// 45 and eleven nines are refused with the range message; the prompt comes again below them, the
// table scrolling up, until 7 is accepted.
TEST(AskLessonPrompt, RangeMessageTwiceWithoutClearing) {
  ScriptedPlatform platform;
  showMenu(platform.console, Layout::qwertz);
  platform.typeUtf8("45").typeKey(keys::enter);
  platform.typeUtf8("99999999999").typeKey(keys::enter);
  platform.typeUtf8("7").typeKey(keys::enter);
  char answer[answerSize];
  EXPECT_EQ(askLesson(platform, answer).lesson, 7);
  EXPECT_STREQ(answer, "7");
  expectStoredScreen(platform, "menu_range_twice.txt");
}

// The first prompt below the table, row for row, with the cursor after "?: ".
TEST(AskLessonPrompt, PromptFollowsTheTable) {
  ScriptedPlatform platform;
  showMenu(platform.console, Layout::qwertz);
  int column = 0;
  platform.then([&] { column = platform.console.cursorColumn(); }).typeKey(keys::enter);
  char answer[answerSize];
  EXPECT_EQ(askLesson(platform, answer).lesson, 0);
  const std::vector<std::string> expected = {
      "",
      "",
      "* Zadejte číslo požadované lekce (1..44)",
      "  nebo jméno textového souboru (UTF-8, kód 852; dlouhé řádky se zalomí).",
      "  Prázdná řádka = KONEC programu.",
      "  F2 = opis na čas (zkouška), F3 = pokrok, F4 = procvičit chybné klávesy",
      "?:",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(platform.rowText(15 + static_cast<int>(i)), expected[i]) << "row " << 15 + i;
  }
  EXPECT_EQ(column, 4);
  EXPECT_EQ(platform.text(73, 18, 8), std::string(8, ' ')) << "the second line is wider than the 72 columns it had";
}

// F2, F3 and F4 end the answer wherever it stands, and nothing is written after it; other
// extended keys are dropped as before.
TEST(AskLessonPrompt, ThePromptsOwnKeysEndTheAnswer) {
  for (const KeyCode key : {examKey, progressKey, wrongKeysKey}) {
    SCOPED_TRACE(key);
    ScriptedPlatform platform;
    showMenu(platform.console, Layout::qwertz);
    platform.typeText("12").typeKey(keys::f5).typeKey(keys::f9).typeKey(key);
    char answer[answerSize];
    const MenuAnswer chosen = askLesson(platform, answer);
    EXPECT_EQ(chosen.key, key);
    EXPECT_EQ(chosen.lesson, 0);
    EXPECT_STREQ(answer, "12");
    EXPECT_EQ(platform.rowText(21), "?: 12");
    EXPECT_EQ(platform.console.cursorRow(), 21);
    EXPECT_EQ(platform.pendingSteps(), 0u);
  }
}

}  // namespace
}  // namespace tukej
