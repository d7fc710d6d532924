// The learner's history with the built program: two runs in tmux, the second menu telling the
// first run's lesson; the file's and folder's modes; a link in place of the file not followed;
// TUKEJ_HISTORY=off; the teacher's commands --history, --history --csv and --forget-history in a
// pipe without a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_session.hpp"
#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

namespace fs = std::filesystem;
using fixtures::modeOf;

// Gives each test its own state folder and starts the program with XDG_STATE_HOME pointing into
// it, so the learner's real history is not touched. Menu runs go through tmux and the commands
// through a pipe, and both meet in the same history.tsv. The tests then look at the screen, the
// output and the file itself. A session has to end before its file is judged or a second run is
// started.
class History : public ::testing::Test {
 protected:
  fs::path folder() const { return state_ / "tukej"; }
  fs::path file() const { return folder() / "history.tsv"; }

  TmuxSession::Options program(const char* historySetting = nullptr) const {
    std::vector<std::pair<std::string, std::string>> environment = {{"TUKEJ_SOUND", "off"},
                                                                    {"XDG_STATE_HOME", state_.string()}};
    // With a null setting the variable is not passed at all, which is different from passing it
    // empty.
    if (historySetting != nullptr) environment.emplace_back("TUKEJ_HISTORY", historySetting);
    return tukejProgram(environment);
  }

  // Lesson 1 with a few keys, left with Esc, the report closed; back at the menu.
  static void typeALesson(TmuxSession& session) {
    // A failed ASSERT here returns from this helper and not from the test that called it.
    ASSERT_TRUE(openLesson(session, 1));
    session.sendText("dfjk");
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitForText("KONEC LEKCE 1")) << session.lastScreen().text(1);
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("?: "));
  }

  // The command run in a pipe with more variables, the history in the test's own folder.
  Outcome runCommand(const std::string& arguments, const std::string& variables = "") const {
    // The quotes keep a folder name with spaces together as one value. Further variables are
    // appended as ready NAME=value text.
    return runWithoutTerminal(arguments, "C.UTF-8", "XDG_STATE_HOME='" + state_.string() + "' " + variables);
  }

  fixtures::TemporaryDirectory temporary_;
  // Built from temporary_, so it must be declared after it. Just the path is made here, not the
  // folder, which lets a test see whether the program created it.
  const fs::path state_ = temporary_.path() / "state";
};

TEST_F(History, TheSecondRunsMenuTellsTheFirstRunsLessonAndTheFileIsPrivate) {
  {
    TmuxSession first(program());
    ASSERT_TRUE(first.waitForText("?: "));
    EXPECT_EQ(first.lastScreen().text(1, 16, 19), "Doporučuji lekci 1.");
    typeALesson(first);
    // The menu tells the lesson already in the run that typed it; the second run below shows that
    // it was also read back from the file.
    EXPECT_TRUE(first.lastScreen().text(15).rfind("Naposledy: lekce 1 dnes ", 0) == 0) << first.lastScreen().text(15);
    first.sendKeys({"Enter"});
    ASSERT_EQ(first.waitForExit(), 0);
  }
  // The folder is open to its owner alone, and the file can be read and written by its owner
  // alone.
  EXPECT_EQ(modeOf(folder()), 0700u);
  EXPECT_EQ(modeOf(file()), 0600u);
  const std::string text = fixtures::fileContents(file());
  EXPECT_EQ(text.rfind("# tukej historie, verze 2\n", 0), 0u) << text;
  EXPECT_NE(text.find("\tqwertz\tlesson\t1\t"), std::string::npos) << text;

  TmuxSession second(program());
  // The rows below it come in the same update, down to the prompt, drawn last.
  ASSERT_TRUE(waitUntil(second, [](const PaneScreen& s) {
    return s.contains("Naposledy: lekce 1 dnes ") && s.contains("?: ");
  })) << second.lastScreen().text(15);
  const PaneScreen menu = second.lastScreen();
  EXPECT_NE(menu.text(15).find(" %."), std::string::npos) << menu.text(15);
  EXPECT_EQ(menu.text(1, 16, 19), "Doporučuji lekci 1.");  // four keys are far from 98 %
  EXPECT_EQ(menu.text(1, 17, 40), "* Zadejte číslo požadované lekce (1..44)");
  second.sendKeys({"Enter"});
  EXPECT_EQ(second.waitForExit(), 0);
}

TEST_F(History, OffKeepsNothing) {
  TmuxSession session(program("off"));
  ASSERT_TRUE(session.waitForText("?: "));
  // Twenty blank cells where the other runs show the recommended lesson: with the history off, the
  // menu draws no advice, and after a lesson no last result either.
  EXPECT_EQ(session.lastScreen().text(1, 16, 20), std::string(20, ' '));
  typeALesson(session);
  EXPECT_EQ(session.lastScreen().text(1, 15, 20), std::string(20, ' '));
  session.sendKeys({"Enter"});
  EXPECT_EQ(session.waitForExit(), 0);
  // The state folder itself must be missing, so switching the history off also keeps the program
  // from creating empty folders.
  EXPECT_FALSE(fs::exists(state_));
}

TEST_F(History, ALinkInPlaceOfTheFileIsNotFollowed) {
  const fs::path target = temporary_.path() / "elsewhere.tsv";
  temporary_.write("elsewhere.tsv", "keep\n");
  fs::create_directories(folder());
  // The link leads to a real file with known contents, so a write through it would show up in the
  // target.
  fs::create_symlink(target, file());
  {
    TmuxSession session(program());
    ASSERT_TRUE(session.waitForText("Historii nevedu: history.tsv není obyčejný soubor vašeho uživatele."))
        << session.lastScreen().text(16);
    // The refused history does not stop the practice: a lesson can still be typed and the program
    // ends with 0.
    typeALesson(session);
    session.sendKeys({"Enter"});
    EXPECT_EQ(session.waitForExit(), 0);
  }
  // Both ends are checked: the target keeps its bytes, and the link is neither replaced by a new
  // file nor removed.
  EXPECT_EQ(fixtures::fileContents(target), "keep\n");
  EXPECT_TRUE(fs::is_symlink(file()));
  const Outcome shown = runCommand("--history");
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.err.find("není obyčejný soubor vašeho uživatele, nečtu ho."), std::string::npos) << shown.err;
  // Deleting is refused as well, with the same status as reading.
  EXPECT_EQ(runCommand("--forget-history").status, 1);
  EXPECT_TRUE(fs::is_symlink(file()));
}

TEST_F(History, TheTeachersCommandsNeedNoTerminal) {
  fs::create_directories(folder());
  // The stream is a temporary, closed at the end of this statement, so the records are on the disk
  // before the first command reads them. The third line is no record, and the last record ends in
  // a tab because its list of wrong characters is empty.
  std::ofstream(file(), std::ios::binary)
      << "# tukej historie, verze 2\n"
      << "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\tř:5:r,ů:3:u\n"
      << "nesmysl\n"
      << "2026-12-25T09:00:00+01:00\tqwerty\tfile\tdopis, vánoce.txt\t60\t200\t210\t2\t190\t9905\t\n";

  const Outcome table = runCommand("--history");
  EXPECT_EQ(table.status, 0);
  // The stored 312 seconds are shown as 5:12 and 9780 as 97,80 %, and the time is cut to minutes.
  // The unreadable line is left out of the table but counted below it.
  EXPECT_EQ(table.out,
            "Datum a čas      Klávesnice Druh       Lekce / soubor       Čas   Znaky Hrubé Chyby Čisté/min "
            "Přesnost Chybné znaky\n"
            "24.12.2026 18:40 QWERTZ     lekce      12                   5:12  1500  1620  33    182       "
            "97,80 %  ř 5× (r), ů 3× (u)\n"
            "25.12.2026 09:00 QWERTY     soubor     dopis, vánoce.txt    1:00  200   210   2     190       "
            "99,05 %\n"
            "Vynechané nečitelné řádky: 1\n");

  const Outcome csv = runCommand("--history --csv");
  EXPECT_EQ(csv.status, 0);
  // A lesson fills the lesson column and leaves the file column empty, and a file does the
  // reverse. Fields with a comma inside are put in quotes, and the accuracy has a decimal point,
  // so it can't be taken for two fields.
  EXPECT_EQ(csv.out,
            "datum a čas,klávesnice,druh,lekce,soubor,sekundy,znaky,hrubé úhozy,chyby,čisté úhozy za minutu,"
            "přesnost %,chybné znaky\n"
            "2026-12-24T18:40:05+01:00,QWERTZ,lekce,12,,312,1500,1620,33,182,97.80,\"ř:5:r,ů:3:u\"\n"
            "2026-12-25T09:00:00+01:00,QWERTY,soubor,,\"dopis, vánoce.txt\",60,200,210,2,190,99.05,\n");

  // Off reads nothing and deletes nothing.
  for (const char* arguments : {"--history", "--forget-history"}) {
    const Outcome off = runCommand(arguments, "TUKEJ_HISTORY=off");
    EXPECT_EQ(off.status, 0) << arguments;
    EXPECT_EQ(off.out, "Historie je vypnutá (TUKEJ_HISTORY=off), nebo chybí domovský adresář.\n") << arguments;
  }
  // Checked before the real deletion, since the switched-off --forget-history above also ended
  // with 0.
  EXPECT_TRUE(fs::exists(file()));

  const Outcome forgotten = runCommand("--forget-history");
  EXPECT_EQ(forgotten.status, 0);
  EXPECT_EQ(forgotten.out, "Historie smazána: " + file().string() + "\n");
  EXPECT_FALSE(fs::exists(file()));
  // With the file gone, both commands still answer with a plain message, each in its own words.
  EXPECT_EQ(runCommand("--history").out, "Historie je prázdná.\n");
  EXPECT_EQ(runCommand("--forget-history").out, "Historie není, není co mazat.\n");
}

}  // namespace
}  // namespace tukej::e2e
