// The coach run as a learner meets it: lessons typed with chosen wrong keys and times give the
// report's strokes, verdict and misses; F5 drills the missed keys from the lesson's own words;
// the run's summary follows the closing notice. Learner files hold the texts typed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page.hpp"
#include "program_fixture.hpp"

namespace tukej::testing {
namespace {

using platform::operator""_cp;

// Keys for the learner's file given as UTF-8: each character one key, a line feed Enter.
void typeKeys(platform::ScriptedPlatform& platform, const std::string& keys) {
  std::size_t from = 0;
  // Each pass queues the part up to the next line feed. A line feed at the very end stops the loop
  // through from < keys.size(), and a last part without one leaves through the break, so no Enter
  // is added to it.
  for (std::size_t at = keys.find('\n'); from < keys.size(); at = keys.find('\n', from)) {
    platform.typeUtf8(keys.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    // The parameter keys does not hide the namespace keys here: a name before :: is looked up only
    // among namespaces and types.
    platform.typeKey(keys::enter);
    from = at + 1;
  }
}

// Keys that follow lines of f, j and spaces: count keys in all, an x (wrong) where wrongAt says,
// Enter at each line's end.
std::string following(const std::string& line, int count, const std::set<int>& wrongAt) {
  std::string keys;
  std::size_t column = 0;
  for (int key = 0; key < count; ++key) {
    // A wrong key uses up one of the count but leaves column alone, so the next key is the
    // character that was missed.
    if (wrongAt.contains(key)) {
      keys += 'x';
      continue;
    }
    keys += line[column++];
    if (column == line.size()) {
      // The Enter comes on top of count: 199 keys over lines of 63 characters give three full
      // lines, three Enters and 10 more characters.
      keys += '\n';
      column = 0;
    }
  }
  return keys;
}

// 16 groups of three letters and 15 spaces, 63 characters; the column modulo 8 tells the letter: 0
// to 2 is f, 4 to 6 is j, 3 and 7 are spaces.
const std::string longLine = "fff jjj fff jjj fff jjj fff jjj fff jjj fff jjj fff jjj fff jjj";

// The tests queue keys and then() steps first; these are played when run() is called. Variables
// that a step captures by reference must therefore live until run() returns, and their values can
// be checked only after it.
class Coach : public ProgramTest {
 protected:
  // Types the keys into the learner's file text (first key at 10:00:00), leaves with Esc after
  // seconds and returns the report's rows 9 to 12.
  std::string report(const std::string& text, const std::string& keys, int seconds, const char* variant = "z") {
    writeFile("text.txt", text);
    platform.typeText("text.txt\r");
    if (!keys.empty()) {
      // Queued just ahead of the first key, so the time needed to open the file does not count.
      // Without keys the clock is not set here.
      platform.then([&] { platform.setClock({10, 0, 0, 0}); });
      typeKeys(platform, keys);
    }
    // The minutes are seconds / 60 with the hour fixed at 10, so seconds has to stay below 3600;
    // 600 gives 10:10:00.
    platform.typeKeyAt(keys::esc,
                       {10, static_cast<std::int16_t>(seconds / 60), static_cast<std::int16_t>(seconds % 60), 0});
    std::string rows;
    platform.then([&] {
      for (int row = 9; row <= 12; ++row) rows += platform.rowText(row) + "\n";
      // Cleared first, so 0 means that no prompt was found in rows 5 to 25.
      enterRow_ = 0;
      for (int row = 5; row <= 25; ++row) {
        if (platform.rowText(row) == "--- Stiskněte ENTER ----") enterRow_ = row;
      }
    });
    // The first Enter leaves the report for the menu, the second leaves the program, so that run
    // can return.
    platform.typeText("\r\r");
    EXPECT_EQ(run({variant}), 0);
    return rows;
  }

  // Row of the Enter prompt in the last report, 0 when not found; valid after report() returns.
  int enterRow_ = 0;
};

// The net figure takes 10 strokes off for each error and scales to a minute: 14 strokes with 1
// error in 2 seconds give (14 - 10) * 30 = 120. A result below zero is shown as 0, as with 4
// strokes and 2 errors. Strokes are not characters: a capital or a digit counts 2, so "aAhoj
// Pepo", 10 characters, is 12 strokes, and Enter adds none.
TEST_F(Coach, TheReportShowsStrokesVerdictAndMisses) {
  // Accuracy is 100 less the error share cut to two decimals: 2 of 395 is 0.506 %, cut to 0.50, so
  // 99.50 passes, while 2 of 392 is 0.51 % and fails with 99.49. The cases at 60 seconds surround
  // the limits of 200 and 300 net strokes; the shortfalls of 1 and 3 also need different Czech
  // word forms.
  const struct {
    const char* what;
    std::string text;
    // For following(longLine, 392, {10, 100}) the first x stands for column 10, an f. Before key
    // 100 there are 99 right keys, which is column 36 of the second line, a j; hence one miss of
    // each.
    std::string keys;
    int seconds;
    const char* variant;
    // Rows 9 to 12 exactly, each ended by a line feed. A longer verdict pushes later lines down,
    // so the F5 line is out of sight in the cases for the higher exam.
    std::string rows;
    // clang-format off
  } cases[] = {
      {"lower case only", "fff jjj dd kk\n", "fffx jjj dd kk", 2, "z",
       "  Hrubé úhozy 14, chyb 1, čistých úhozů 120 za minutu, přesnost 92.86 %\n"
       "  Nejvíc chyb: mezera 1× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n"
       "\n"},
      {"capitals", "Ahoj Pepo\n", "aAhoj Pepo", 1, "z",
       "  Hrubé úhozy 12, chyb 1, čistých úhozů 120 za minutu, přesnost 91.67 %\n"
       "  Nejvíc chyb: A 1× (psáno a)\n"
       "  F5 = procvičit tyto znaky\n"
       "\n"},
      {"ď and Ď, no error", "ďas Ďas\n", "ďas Ďas", 3, "z",
       "  Hrubé úhozy 12, chyb 0, čistých úhozů 240 za minutu, přesnost 100.00 %\n"
       "\n"
       "--- Stiskněte ENTER ----\n"
       "\n"},
      {"digits, a zero net figure", "12 34\n", "+12 34", 1, "z",
       "  Hrubé úhozy 10, chyb 1, čistých úhozů 0 za minutu, přesnost 90.00 %\n"
       "  Nejvíc chyb: 1 1× (psáno +)\n"
       "  F5 = procvičit tyto znaky\n"
       "\n"},
      {"a negative net figure", "ab\n", "xxab", 1, "z",
       "  Hrubé úhozy 4, chyb 2, čistých úhozů 0 za minutu, přesnost 50.00 %\n"
       "  Nejvíc chyb: a 2× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n"
       "\n"},
      {"QWERTZ", "zuby yeti Žena\n", "zuby yeti Žena", 6, "z",
       "  Hrubé úhozy 17, chyb 0, čistých úhozů 170 za minutu, přesnost 100.00 %\n"
       "\n"
       "--- Stiskněte ENTER ----\n"
       "\n"},
      {"QWERTY", "zuby yeti Žena\n", "zuby yeti Žena", 6, "y",
       "  Hrubé úhozy 17, chyb 0, čistých úhozů 170 za minutu, přesnost 100.00 %\n"
       "\n"
       "--- Stiskněte ENTER ----\n"
       "\n"},
      {"199 net", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 199, {}), 60, "z",
       "  Hrubé úhozy 199, chyb 0, čistých úhozů 199 za minutu, přesnost 100.00 %\n"
       "  Do základní zkoušky chybí 1 čistý úhoz za minutu.\n"
       "\n"
       "--- Stiskněte ENTER ----\n"},
      {"197 net", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 197, {}), 60, "z",
       "  Hrubé úhozy 197, chyb 0, čistých úhozů 197 za minutu, přesnost 100.00 %\n"
       "  Do základní zkoušky chybí 3 čisté úhozy za minutu.\n"
       "\n"
       "--- Stiskněte ENTER ----\n"},
      {"200 net", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 200, {}), 60, "z",
       "  Hrubé úhozy 200, chyb 0, čistých úhozů 200 za minutu, přesnost 100.00 %\n"
       "  Tempo a přesnost by stačily na základní zkoušku\n"
       "  (200 čistých úhozů za minutu); zkouška je opis na 10 minut: F2 v nabídce.\n"
       "\n"},
      {"0.51 % of errors", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 392, {10, 100}), 60, "z",
       "  Hrubé úhozy 392, chyb 2, čistých úhozů 372 za minutu, přesnost 99.49 %\n"
       "  Pro zkoušku je třeba přesnost aspoň 99.50 %.\n"
       "  Nejvíc chyb: f 1× (psáno x), j 1×\n"
       "  F5 = procvičit tyto znaky\n"},
      {"0.506 % of errors, truncated to 0.50 %", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 395, {10, 100}), 60, "z",
       "  Hrubé úhozy 395, chyb 2, čistých úhozů 375 za minutu, přesnost 99.50 %\n"
       "  Tempo a přesnost by stačily na vyšší zkoušku\n"
       "  (300 čistých úhozů za minutu); zkouška je opis na 10 minut: F2 v nabídce.\n"
       "  Nejvíc chyb: f 1× (psáno x), j 1×\n"},
      {"99.50 %", longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n" + longLine + "\n",
       following(longLine, 400, {10, 100}), 60, "z",
       "  Hrubé úhozy 400, chyb 2, čistých úhozů 380 za minutu, přesnost 99.50 %\n"
       "  Tempo a přesnost by stačily na vyšší zkoušku\n"
       "  (300 čistých úhozů za minutu); zkouška je opis na 10 minut: F2 v nabídce.\n"
       "  Nejvíc chyb: f 1× (psáno x), j 1×\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(report(c.text, c.keys, c.seconds, c.variant), c.rows) << c.what;
  }
}

TEST_F(Coach, EveryErrorOfALessonCountsThoughTheErrorFiguresHoldOnlyThe80NewestLines) {
  // Two wrong keys and Enter repeat the line: 100 attempts with 200 errors, then the line right.
  std::string keys;
  for (int attempt = 0; attempt < 100; ++attempt) keys += "xx\n";
  // 100 attempts of two wrong keys and the 7 characters of the right line make 207; the 100 Enters
  // are not counted.
  const std::string strokes = "  Hrubé úhozy 207, chyb 200,";
  // Only the start of the row is compared, so the net figure and the accuracy are left open here.
  EXPECT_EQ(report("fff jjj\n", keys + "fff jjj", 600).substr(0, strokes.size()), strokes);
}

TEST_F(Coach, ALessonLeftBeforeAnyKeyHasNoStrokesBlock) {
  EXPECT_EQ(report("fff jjj\n", "", 5), "\n\n\n\n");
  // With no figures to show, the prompt moves up to row 5, above the rows that report() returns,
  // so it needs its own check.
  EXPECT_EQ(enterRow_, 5);
}

// The hint row as shown, trailing blanks dropped.
std::string hintText(const platform::ScriptedPlatform& platform) {
  std::string text = platform.text(7, 23, 69);
  // For a row of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The words of the lines the store holds (code page 852).
std::vector<std::string> storedWords(const LessonText& text) {
  std::vector<std::string> words;
  for (int line = 0; line < text.lineCount; ++line) {
    // Extraction splits at whitespace, so runs of blanks and empty lines give no empty words.
    std::istringstream in(text.line(line));
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

TEST_F(Coach, F5DrillsTheMissedKeysFromTheLessonsOwnWordsAndAgainFromTheDrills) {
  writeFile("slova.txt", "řeka ruka kůra lev\nsůl dům pes les\n");
  // Kept in code page 852, as the store has them, so that words can be compared byte by byte.
  const std::set<std::string> lessonWords = {"řeka"_cp, "ruka", "kůra"_cp, "lev", "sůl"_cp, "dům"_cp, "pes", "les"};
  platform.typeText("slova.txt\r");
  typeKeys(platform, "rtřeka ruka kuůra");  // ř missed twice (r, t), ů once (u)
  platform.typeKey(keys::esc);
  std::string misses;
  // The row has to be read before F5, which replaces the report with the drill.
  platform.then([&] { misses = platform.rowText(10); }).typeKey(keys::f5);

  std::string hint;
  std::string counterText;
  std::vector<std::string> drillWords;
  int drillLines = 0;
  std::string firstModel;
  // By now the lesson store holds the drill's lines instead of the file's. The first model
  // character is read from the screen, because the test does not fix the order of the drill's
  // words; later expectations are built from it.
  platform.then([&] {
    hint = hintText(platform);
    counterText = counter();
    drillWords = storedWords(tutor_->lessonText);
    drillLines = tutor_->lessonText.lineCount;
    firstModel = platform.text(7, 3, 1);
  });
  platform.typeKey(keys::pageUp).typeKey(keys::pageDown);  // no lesson to switch to
  std::string hintAfterKeys;
  platform.then([&] { hintAfterKeys = hintText(platform); });
  // No word of the lesson holds an x, so this key is wrong whatever character the drill begins
  // with.
  platform.typeText("x").typeKey(keys::esc);  // the drill's first character missed

  std::string drillHeading;
  std::string drillMisses;
  platform
      .then([&] {
        drillHeading = platform.rowText(1);
        drillMisses = platform.rowText(10);
      })
      .typeKey(keys::f5);
  std::string secondHint;
  std::vector<std::string> secondWords;
  platform
      .then([&] {
        secondHint = hintText(platform);
        secondWords = storedWords(tutor_->lessonText);
      })
      .typeKey(keys::esc);
  std::string untypedDrill;
  platform.then([&] { untypedDrill = platform.rowText(1) + "|" + platform.rowText(5); });
  platform.typeKey(keys::f5);  // nothing was missed: F5 does nothing
  std::string menu;
  // The menu after a single Enter shows that the ignored F5 had left the report waiting.
  platform.typeText("\r").then([&] { menu = platform.rowText(3); }).typeText("\r");
  EXPECT_EQ(run(), 0);

  // r and t were each typed once for ř; the report names only r, the earlier one.
  EXPECT_EQ(misses, "  Nejvíc chyb: ř 2× (psáno r), ů 1×");
  EXPECT_EQ(hint, "Procvičení chyb ze souboru slova.txt: ř ů");
  EXPECT_EQ(hintAfterKeys, hint);
  EXPECT_TRUE(startsWith(counterText, "Cvičení:  0,")) << counterText;
  EXPECT_EQ(drillLines, 10);
  // Every word holding a missed character comes, mixed with the lesson's other words.
  std::set<std::string> drilled;
  std::set<std::string> others;
  for (const std::string& word : drillWords) {
    EXPECT_TRUE(lessonWords.contains(word)) << platform::ScriptedPlatform::toUtf8(word);
    // Each drilled word is sorted by whether it holds ř or ů; the first set must then equal all
    // four such words of the file, and the second must not be empty.
    const bool holdsMiss = word.find("ř"_cp) != std::string::npos || word.find("ů"_cp) != std::string::npos;
    (holdsMiss ? drilled : others).insert(word);
  }
  EXPECT_EQ(drilled, (std::set<std::string>{"řeka"_cp, "kůra"_cp, "sůl"_cp, "dům"_cp}));
  EXPECT_FALSE(others.empty());

  EXPECT_EQ(drillHeading, "******** KONEC PROCVIČENÍ CHYB: slova.txt");
  EXPECT_EQ(drillMisses, "  Nejvíc chyb: " + firstModel + " 1× (psáno x)");
  EXPECT_EQ(secondHint, "Procvičení chyb ze souboru slova.txt: " + firstModel);
  for (const std::string& word : secondWords) {
    EXPECT_TRUE(lessonWords.contains(word)) << platform::ScriptedPlatform::toUtf8(word);
  }
  EXPECT_EQ(untypedDrill, "******** KONEC PROCVIČENÍ CHYB: slova.txt|--- Stiskněte ENTER ----");
  EXPECT_EQ(menu, "OBSAH LEKCÍ:");
  // A run that ended early would leave steps unplayed and the strings they fill empty or stale.
  EXPECT_EQ(platform.pendingSteps(), 0u);

  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  // 3 errors in 17 strokes are 17.647 %: shown rounded as 17.65, while the accuracy starts from
  // the cut 17.64 and gives 82.36. The net figure is 0 because 17 - 30 is negative.
  EXPECT_EQ(platform.rowText(15), "  slova.txt                           17  17.65 %               0   82.36 %");
  EXPECT_TRUE(startsWith(platform.rowText(16), "  procvičení slova.txt                 ")) << platform.rowText(16);
  EXPECT_EQ(platform.rowText(17), "") << "the drill without typing has no row";
}

// The summary names a file by the last part of its path, cut to 20 characters, and its drill the same.
TEST_F(Coach, TheSummaryNamesAFileByItsOwnName) {
  std::filesystem::create_directories(directory() / "texty" / "léto");
  writeFile("texty/léto/povídka o horách a lesích.txt", "řeka a les\n");
  // The typed path is in code page 852, while the file was created under its UTF-8 name; both must
  // lead to the same file.
  platform.typeText("texty/léto/povídka o horách a lesích.txt\r"_cp).typeText("x").typeKey(keys::esc);
  platform.typeKey(keys::f5).typeText("x").typeKey(keys::esc).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  // "povídka o horách a l" is 20 characters but more bytes in UTF-8; the prefix "procvičení" does
  // not count towards the 20.
  EXPECT_TRUE(startsWith(platform.rowText(15), "  povídka o horách a l   ")) << platform.rowText(15);
  EXPECT_TRUE(startsWith(platform.rowText(16), "  procvičení povídka o horách a l   ")) << platform.rowText(16);
}

TEST_F(Coach, ABuiltInLessonsDrillIsNamedByItsNumber) {
  platform.typeText("12\r").typeText("x").typeKey(keys::esc).typeKey(keys::f5);
  std::string hint;
  platform.then([&] { hint = hintText(platform); });
  // One key typed in the drill is enough to give it a row of its own in the summary.
  platform.typeText("j").typeKey(keys::esc);
  std::string heading;
  platform.then([&] { heading = platform.rowText(1); }).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(hint, "Procvičení chyb z lekce 12: f");
  EXPECT_EQ(heading, "******** KONEC PROCVIČENÍ CHYB: lekce 12");
  EXPECT_TRUE(startsWith(platform.rowText(15), "  lekce 12  ")) << platform.rowText(15);
  EXPECT_TRUE(startsWith(platform.rowText(16), "  procvičení lekce 12  ")) << platform.rowText(16);
}

TEST_F(Coach, F5AfterALessonWithoutErrorsDoesNothing) {
  platform.typeText("1\r").typeText("fff").typeKey(keys::esc).typeKey(keys::f5);
  std::string heading;
  std::string rows;
  platform.then([&] {
    heading = platform.rowText(1);
    rows = platform.rowText(10) + "|" + platform.rowText(11);
  });
  platform.typeText("\r\r");
  EXPECT_EQ(run(), 0);
  // The heading is still the lesson's, not a drill's, and the prompt stands where the misses and
  // the F5 line would otherwise push it down.
  EXPECT_EQ(heading, "****************** KONEC LEKCE 1 *************************");
  EXPECT_EQ(rows, "|--- Stiskněte ENTER ----");
  EXPECT_FALSE(tutor_->coach.drilling);
}

TEST_F(Coach, ALessonLeftByALessonKeyAfterTypingJoinsTheSummaryUnderItsOwnNumber) {
  // The x is the one error in two strokes, hence 50.00 % in both columns below; the net figure is
  // 0 because 2 - 10 is negative.
  platform.typeText("3\r").typeText("fx").typeKey(keys::pageDown);  // to lesson 4, no report
  platform.typeKey(keys::esc).typeText("\r");                       // lesson 4 without a key
  platform.typeText("\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  EXPECT_EQ(platform.rowText(15), "  lekce 3                              2  50.00 %               0   50.00 %");
  // Lesson 4 was opened and left without a key, so it adds no row.
  EXPECT_EQ(platform.rowText(16), "");
}

}  // namespace
}  // namespace tukej::testing
