// The program's spine run as a learner would use it: the keyboard argument, the answers at the
// prompt, the lesson files chosen with their markers, missing and unusable files, the way out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "program_fixture.hpp"

namespace tukej::testing {
namespace {

using platform::Console;

// Runs the whole program through scripted keys. Each test queues its keys with typeText and
// typeKey before calling run(), and a then() step between them looks at the screen at that point
// of the script. What such a step reads is kept in locals, because later screens overwrite it
// before run() returns. Each script must also end the program itself, usually with an empty answer
// at the prompt. After run() the tests check the exit status, the error text and what the last
// lesson left in tutor_.
class Spine : public ProgramTest {};

// An empty argument is refused like a wrong letter, whereas no argument at all is accepted and
// means QWERTZ.
TEST_F(Spine, UnrecognisedArgumentPrintsTheMessageWithoutClearingAndEndsWithStatusOne) {
  for (const char* argument : {"x", ""}) {
    platform.console.moveTo(1, 1);
    // Text already on the screen: it must stay on row 1, with the message starting on the row
    // below.
    platform.console.plainPrint("before");
    EXPECT_EQ(run({argument}), 1) << '"' << argument << '"';
    EXPECT_EQ(platform.rowText(1), "before");
    EXPECT_EQ(platform.rowText(2), "Neznamy parametr.");
    EXPECT_EQ(platform.rowText(3), "Zadejte Z pro QWERTZ nebo Y pro QWERTY klavesnici.");
    // The second round needs an empty screen again, or its rows would still hold the first round's
    // message.
    platform.console.clear();
  }
}

// Case does not matter, nor does anything after the first letter. A second argument is ignored:
// "x" alone ends with status 1, yet after "yes" it does no harm.
TEST_F(Spine, TheFirstLetterOfTheArgumentChoosesTheLayout) {
  const struct {
    std::vector<const char*> arguments;
    const char* layout;
  } cases[] = {{{}, "QWERTZ"},    {{"z"}, "QWERTZ"}, {{"Zeta"}, "QWERTZ"},
               {{"y"}, "QWERTY"}, {{"Y"}, "QWERTY"}, {{"yes", "x"}, "QWERTY"}};
  for (const auto& c : cases) {
    std::string title;
    // Read while the prompt waits, since the closing notice clears the title away.
    platform.then([&] { title = platform.rowText(1); }).typeText("\r");
    EXPECT_EQ(run(c.arguments), 0);
    EXPECT_NE(title.find(c.layout), std::string::npos) << title;
  }
}

// The answers sit on the borders between files: 11 and 12, 22 and 23, and the last lesson, 44.
// Only lessons 12 to 22 depend on the layout. The rest show how a number is read: leading zeros, a
// plus sign, a leading space and trailing letters all still give 7.
TEST_F(Spine, LessonNumbersOpenTheRightFileWithTheRightMarker) {
  const struct {
    const char* answer;
    const char* argument;
    const char* hint;
    // clang-format off
  } cases[] = {
      {"5", "z", "CVIC1.TXT lekce 05"},   {"11", "z", "CVIC1.TXT lekce 11"},  {"12", "z", "CVIC2Z.TXT lekce 12"},
      {"12", "y", "CVIC2Y.TXT lekce 12"}, {"22", "z", "CVIC2Z.TXT lekce 22"}, {"22", "y", "CVIC2Y.TXT lekce 22"},
      {"23", "y", "CVIC3.TXT lekce 23"},  {"44", "z", "CVIC3.TXT lekce 44"},  {"44", "y", "CVIC3.TXT lekce 44"},
      {"7", "z", "CVIC1.TXT lekce 07"},   {"007", "z", "CVIC1.TXT lekce 07"}, {"+7", "z", "CVIC1.TXT lekce 07"},
      {" 7", "z", "CVIC1.TXT lekce 07"},  {"7abc", "z", "CVIC1.TXT lekce 07"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string hint;
    platform.typeText(c.answer).typeText("\r").then([&] { hint = hintRow(); });
    platform.typeKey(keys::esc).typeText("\r").typeText("\r");  // leave the lesson, the report, the program
    EXPECT_EQ(run({c.argument}), 0);
    EXPECT_EQ(hint.substr(0, std::string(c.hint).size()), c.hint) << c.answer << " " << c.argument;
    // The expected name is the hint up to its first space, so "CVIC2Z.TXT lekce 12" gives
    // "CVIC2Z.TXT".
    EXPECT_EQ(std::string(tutor_->lessonPanel.sourceName),
              std::string(c.hint).substr(0, std::string(c.hint).find(' ')));
  }
}

TEST_F(Spine, ATrimmedFileNameOpensTheLearnersFileAsLessonZero) {
  writeFile("my.txt", "první řádek\ndruhý\n");
  std::string hint;
  std::string counterText;
  platform.typeText("  my.txt  \r").then([&] {
    hint = hintRow();
    counterText = counter();
  });
  platform.typeKey(keys::esc).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(hint.substr(0, 6), "my.txt");
  EXPECT_EQ(counterText.rfind("Cvičení:  0,", 0), 0u) << counterText;
  EXPECT_STREQ(tutor_->lessonPanel.sourceName, "my.txt");
  EXPECT_EQ(tutor_->lessonPanel.lessonNumber, 0);
  EXPECT_EQ(tutor_->lessonText.lineCount, 2);
}

TEST_F(Spine, AMissingFileIsReportedOnAClearedScreenAndAnyWholeKeyReturnsToTheMenu) {
  removeBuiltInLessons();
  std::string screen;
  platform.typeText("30\r").then([&] {
    for (int row = 1; row <= Console::rows; ++row) screen += platform.rowText(row) + "|";
  });
  // An extended key: its scan code (0x51, "Q") must not reach the prompt as an answer.
  platform.typeKey(keys::pageDown).typeText("\r");
  EXPECT_EQ(run(), 0);
  // The message takes 37 characters and the two bars close rows 1 and 2, so this also proves that
  // row 2 is empty.
  EXPECT_EQ(screen.substr(0, 39), "CHYBA: Nemohu najit soubor: CVIC3.TXT||");
  EXPECT_EQ(platform.errorText(), "CHYBA: Nemohu najit soubor: CVIC3.TXT\n");
  EXPECT_EQ(platform.pendingSteps(), 0u);
}

TEST_F(Spine, NamesThatAreNotReadableFilesGiveTheMissingFileMessage) {
  std::filesystem::create_directory(directory() / "adresar");
  // Opening a pipe without a writer blocks and /dev/zero never ends, so a program that simply
  // opened and read these names would hang.
  ASSERT_EQ(mkfifo((directory() / "roura").c_str(), 0600), 0);
  std::vector<std::string> names = {"adresar", "/dev/zero", "roura", "neni.txt"};
  if (geteuid() != 0) {  // root reads any file, so an unreadable one exists only for others
    writeFile("zamceny.txt", "text\n");
    ASSERT_EQ(chmod((directory() / "zamceny.txt").c_str(), 0), 0);
    names.push_back("zamceny.txt");
  }
  // The error text keeps growing over the runs, so the expected text gathers one line for each
  // name.
  std::string expected;
  for (const std::string& name : names) {
    // The space dismisses the message and the last Enter, an empty answer, ends the program.
    platform.typeText(name.c_str()).typeText("\r").typeText(" ").typeText("\r");
    EXPECT_EQ(run(), 0) << name;
    expected += "CHYBA: Nemohu najit soubor: " + name + "\n";
    EXPECT_EQ(platform.errorText(), expected);
  }
}

TEST_F(Spine, AVeryLongAnswerKeepsItsFirst255Characters) {
  const std::string answer(10000, 'a');
  platform.typeText(answer.c_str()).typeText("\r").typeText(" \r");
  EXPECT_EQ(run(), 0);
  // Comparing the whole error text also shows that the other 9745 characters were dropped and not
  // taken as a further answer.
  EXPECT_EQ(platform.errorText(), "CHYBA: Nemohu najit soubor: " + std::string(255, 'a') + "\n");
}

TEST_F(Spine, AnEmptyOrBlankAnswerEndsWithTheClosingNotice) {
  for (const char* answer : {"\r", " \t \r"}) {
    platform.typeText(answer);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform.rowText(2).substr(0, 7), "*******");
    EXPECT_EQ(platform.rowText(12), std::string(72, '*'));
    // The box is 72 columns wide: its right border fills columns 71 and 72, and columns 73 to 80
    // must stay blank.
    for (int row = 2; row <= 12; ++row) {
      EXPECT_EQ(platform.text(71, row, 2), "**") << row;
      EXPECT_EQ(platform.text(73, row, 8), "        ") << row;
    }
  }
}

TEST_F(Spine, TheMenuSilencesAMetronomeLeftOnByAFailedLessonSwitch) {
  std::filesystem::remove(directory() / "lessons" / "CVIC2Z.TXT");
  // Lesson 11 is the last in CVIC1.TXT, so Page Down asks for lesson 12, which on the default
  // QWERTZ layout is in the removed file.
  platform.typeText("11\r").typeKey(keys::f6).typeKey(keys::pageDown);  // CVIC2Z.TXT is missing
  // The space leaves the error message, so the check runs at the menu's prompt, before the program
  // ends.
  platform.typeText(" ").then([&] { EXPECT_FALSE(Metronome::enabled()); }).typeText("\r");
  EXPECT_EQ(run(), 0);
}

}  // namespace
}  // namespace tukej::testing
