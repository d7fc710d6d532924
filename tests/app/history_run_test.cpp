// The learner's history as the program keeps it on the scripted platform: a lesson, a drill and an
// exam copy each add one record with the figures their report or result shows, the menu tells the
// last lesson and the next one, no history is kept when it is off, and a history that cannot be
// kept is told once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history/history_format.hpp"
#include "history/history_reader.hpp"
#include "platform/code_page.hpp"
#include "program_fixture.hpp"

namespace tukej::testing {
namespace {

namespace fs = std::filesystem;
using platform::operator""_cp;

// The history lives under the test's own directory. SetUp names the folder but does not create it,
// so a record in the file also proves that the program made the folder itself.
class HistoryRun : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    historyFolder = (directory() / "state" / "tukej").string();
  }

  fs::path historyPath() const { return fs::path(historyFolder) / "history.tsv"; }

  // A file that does not exist reads as an empty text. recordLines() then has no lines, and a test
  // that expects records fails on their count.
  std::string historyText() const {
    std::ifstream in(historyPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The record lines of the file, comments left out.
  std::vector<std::string> recordLines() const {
    std::vector<std::string> lines;
    std::istringstream text(historyText());
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
  }

  // Lesson 1 from 10:00:00: "fffx jjj" (x for the space), Enter, "dd kk", Esc at 10:00:03.
  void typeLessonOne() {
    // The clock is set from inside the script, once the lesson has been chosen. Esc at 10:00:03
    // therefore makes a lesson of three seconds, whatever the clock said at the menu.
    platform.typeText("1\r").then([&] { platform.setClock({10, 0, 0, 0}); });
    // The x stands where a space is due and the space follows it, so the line has one error and
    // both keys count as typed.
    platform.typeUtf8("fffx jjj").typeKey(keys::enter).typeUtf8("dd kk");
    // Taken right before Esc, while the lesson is still open, to show that the record waits for
    // its end.
    platform.then([&] { fileDuringLesson_ = fs::exists(historyPath()); });
    platform.typeKeyAt(keys::esc, {10, 0, 3, 0});
  }

  // The report's row of strokes, as the record's figures would print it there.
  static std::string strokesRow(const HistoryRecord& record) {
    char row[128];
    // The accuracy is stored in hundredths of a percent, so 9231 prints as 92.31. A row built from
    // the record and equal to the report's proves that both hold the same figures.
    std::snprintf(row, sizeof row, "  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu, přesnost %5.2f %%",
                  record.grossStrokes, record.errors, record.netPerMinute, record.accuracyHundredths / 100.0);
    return row;
  }

  // The report's strokes row, wherever the report put it.
  std::string reportStrokesRow() const {
    for (int row = 1; row <= 25; ++row) {
      // rfind with position 0 looks at the start of the row alone, so it tests for a prefix.
      if (platform.rowText(row).rfind("  Hrubé úhozy", 0) == 0) return platform.rowText(row);
    }
    return "no strokes row";
  }

  // Replaces whatever is in the file, which lets one test run through several histories. Binary
  // mode keeps the line ends exactly as given.
  void writeHistory(const std::string& text) {
    fs::create_directories(historyFolder);
    std::ofstream(historyPath(), std::ios::binary) << text;
  }

  // Starts as true, so a callback that did not run fails the test instead of passing it.
  bool fileDuringLesson_ = true;
};

TEST_F(HistoryRun, ALessonAndItsDrillEachAddOneRecordWithTheReportsFigures) {
  typeLessonOne();
  std::string lessonReport;
  std::size_t recordsAfterLesson = 0;
  platform.then([&] {
    lessonReport = reportStrokesRow();
    recordsAfterLesson = recordLines().size();
  });
  // F5 on the report starts the drill. The clock moves on by a minute first, so the two records
  // have times that cannot be mistaken for each other.
  platform.typeKey(keys::f5).then([&] { platform.setClock({10, 1, 0, 0}); });
  platform.typeUtf8("fjfj").typeKeyAt(keys::esc, {10, 1, 2, 0});
  std::string drillReport;
  platform.then([&] { drillReport = reportStrokesRow(); });
  platform.typeText("\r");
  std::string lastRow;
  std::string suggestionRow;
  std::string promptRow;
  platform.then([&] {
    lastRow = platform.rowText(15);
    suggestionRow = platform.rowText(16);
    promptRow = platform.rowText(17);
  });
  platform.typeText("\r");
  ASSERT_EQ(run(), 0);

  EXPECT_FALSE(fileDuringLesson_) << "nothing is written while a lesson runs";
  EXPECT_EQ(recordsAfterLesson, 1u);
  const std::vector<std::string> lines = recordLines();
  ASSERT_EQ(lines.size(), 2u) << historyText();
  EXPECT_EQ(historyText().rfind(historyHeader(), 0), 0u);
  // Eight characters and five make 13, the Enters not counted. One error costs ten strokes, which
  // leaves 3 in 3 seconds or 60 a minute, and 12 right of 13 is 92.31 %. The last field says that
  // the space was missed once, with x typed for it.
  EXPECT_EQ(lines[0], "2026-03-02T10:00:03+01:00\tqwertz\tlesson\t1\t3\t13\t13\t1\t60\t9231\t :1:x");

  HistoryRecord lesson;
  HistoryRecord drill;
  // The lines are read back with the program's own parser, so writing and reading are held to the
  // same format.
  ASSERT_TRUE(parseRecordLine(lines[0], historyVersion, lesson));
  ASSERT_TRUE(parseRecordLine(lines[1], historyVersion, drill));
  EXPECT_EQ(strokesRow(lesson), lessonReport);
  EXPECT_EQ(strokesRow(drill), drillReport);
  EXPECT_EQ(drill.kind, HistoryKind::drill);
  EXPECT_EQ(drill.lesson, 1);
  EXPECT_EQ(drill.typedChars, 4);
  EXPECT_EQ(drill.seconds, 2);
  // The last number is the offset from UTC in minutes, the +01:00 of the line.
  EXPECT_EQ(drill.time, (LocalDateTime{2026, 3, 2, 10, 1, 2, 60}));

  // The drill is no lesson: the menu speaks of lesson 1, which is not passed yet.
  EXPECT_EQ(lastRow, "Naposledy: lekce 1 dnes 10:00, 60 čistých úhozů/min, přesnost 92,31 %.");
  // 92.31 % is below the 98 % that passes a lesson, so lesson 1 is suggested again.
  EXPECT_EQ(suggestionRow, "Doporučuji lekci 1.");
  EXPECT_EQ(promptRow, "* Zadejte číslo požadované lekce (1..44)");
}

TEST_F(HistoryRun, AnExamCopyAddsOneExamRecordWithItsResult) {
  writeInstalledFile("opis-01.txt", "Výlet do hor\n\nRáno jsme vyrazili na cestu.\n");
  platform.setClock({10, 0, 0, 0});
  platform.typeKey(keys::f2).typeText("1\r").typeText("1\r").typeText("\r");
  // The copy breaks off after "vyrazli", which still counts as an error: it is not a beginning of
  // "vyrazili", as "vy" would be.
  platform.typeUtf8("Ráno jsme vyrazli").typeKeyAt(keys::esc, {10, 0, 20, 0}).typeKey(keys::enter);
  std::string resultRow;
  platform.then([&] { resultRow = platform.rowText(4); }).typeText("\r\r");
  ASSERT_EQ(run(), 0);

  const std::vector<std::string> lines = recordLines();
  ASSERT_EQ(lines.size(), 1u) << historyText();
  HistoryRecord exam;
  ASSERT_TRUE(parseRecordLine(lines[0], historyVersion, exam)) << lines[0];
  EXPECT_EQ(exam.kind, HistoryKind::exam);
  // A copy belongs to no lesson. Its record has 0 there and is known by the title of the text.
  EXPECT_EQ(exam.lesson, 0);
  EXPECT_EQ(exam.name, "Výlet do hor");
  EXPECT_EQ(exam.typedChars, 17);
  EXPECT_EQ(exam.grossStrokes, 18);  // R with its Shift
  EXPECT_EQ(exam.errors, 1);         // "vyrazli"
  EXPECT_EQ(exam.time, (LocalDateTime{2026, 3, 2, 10, 0, 20, 60}));
  EXPECT_TRUE(exam.misses.empty()) << "a copy is graded by words, not by keys";
  char row[96];
  // 18 strokes less ten for the error are 8 in 20 seconds, or 24 a minute. The row is built from
  // the record, so the record and the screen cannot drift apart unnoticed.
  std::snprintf(row, sizeof row, "  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu.", exam.grossStrokes,
                exam.errors, exam.netPerMinute);
  EXPECT_EQ(resultRow, row) << "the record holds the result screen's figures";
}

TEST_F(HistoryRun, ALearnersFileIsRecordedByItsNameAndALessonLeftUntypedNotAtAll) {
  writeFile("moje\\psaní.txt"_cp, "abc\n");                    // named as the program opens it, in code page 852
  platform.typeText("2\r").typeKey(keys::esc).typeText("\r");  // no key typed: no record
  // The name is typed in the same code page as the file was written under, yet the record must
  // hold it in UTF-8.
  platform.typeText("moje\\psaní.txt\r"_cp).then([&] { platform.setClock({9, 0, 0, 0}); });
  platform.typeUtf8("abc").typeKeyAt(keys::enter, {9, 0, 1, 0}).typeText("\r\r");
  ASSERT_EQ(run(), 0);
  const std::vector<std::string> lines = recordLines();
  ASSERT_EQ(lines.size(), 1u) << historyText();
  // The backslash of the name is doubled in the file, because the format uses it to escape. Three
  // characters in one second are 180 a minute, and the lesson left before the first key has no
  // line.
  EXPECT_EQ(lines[0], "2026-03-02T09:00:01+01:00\tqwertz\tfile\tmoje\\\\psaní.txt\t1\t3\t3\t0\t180\t10000\t");
}

TEST_F(HistoryRun, TheMenuTellsTheLastLessonAndSuggestsTheNext) {
  // Eleven lessons at 99 %, all above the limit, so the suggestion after them depends on lesson 12
  // alone.
  const std::string passedUpTo11 = [] {
    std::string lines;
    for (int lesson = 1; lesson <= 11; ++lesson) {
      lines +=
          "2026-02-20T18:00:00+01:00\tqwertz\tlesson\t" + std::to_string(lesson) + "\t60\t300\t300\t0\t300\t9900\t\n";
    }
    return lines;
  }();
  const std::string header = historyHeader();
  // The cases cover the ways a date is told (today, yesterday, this year without the year, last
  // year without the time), the Czech forms for 1, 3 and many strokes, and the limit itself: 98.00
  // % passes, 97.80 % does not. The suggestion is the lowest lesson not passed, so lesson 2 passed
  // alone still suggests lesson 1. Drills and broken lines change neither row.
  const struct {
    const char* what;
    std::string history;
    const char* lastRow;
    const char* suggestionRow;
  } cases[] = {
      {"an empty history", header, "", "Doporučuji lekci 1."},
      {"yesterday, lessons 1 to 11 passed",
       header + passedUpTo11 + "2026-03-01T18:40:00+01:00\tqwertz\tlesson\t12\t300\t900\t910\t20\t182\t9780\tř:5:r\n",
       "Naposledy: lekce 12 včera 18:40, 182 čistých úhozů/min, přesnost 97,80 %.", "Doporučuji lekci 12."},
      {"one net stroke, earlier this year",
       header + "2026-02-24T08:05:00+01:00\tqwerty\tlesson\t3\t60\t100\t100\t9\t1\t9100\t\n",
       "Naposledy: lekce 3 24. 2. 8:05, 1 čistý úhoz/min, přesnost 91,00 %.", "Doporučuji lekci 1."},
      {"three net strokes, last year, a drill after it",
       header + "2025-12-24T08:05:00+01:00\tqwertz\tlesson\t1\t60\t100\t100\t0\t3\t9800\t\n" +
           "2026-03-02T08:00:00+01:00\tqwertz\tdrill\t1\t60\t100\t100\t0\t3\t10000\t\n",
       "Naposledy: lekce 1 24. 12. 2025, 3 čisté úhozy/min, přesnost 98,00 %.", "Doporučuji lekci 2."},
      {"today, garbage and a torn last line after it",
       header + "2026-03-02T07:30:00+01:00\tqwertz\tlesson\t2\t60\t100\t100\t0\t250\t10000\t\nnonsense\n2026-03",
       "Naposledy: lekce 2 dnes 7:30, 250 čistých úhozů/min, přesnost 100,00 %.", "Doporučuji lekci 1."},
      {"every lesson passed",
       [&] {
         std::string all = header;
         // Every lesson has to be here: with one gap the menu would suggest that lesson instead of
         // the closing sentence.
         for (int lesson = 1; lesson <= 44; ++lesson)
           all += "2026-03-02T07:30:00+01:00\tqwertz\tlesson\t" + std::to_string(lesson) +
                  "\t60\t100\t100\t0\t250\t10000\t\n";
         return all;
       }(),
       "Naposledy: lekce 44 dnes 7:30, 250 čistých úhozů/min, přesnost 100,00 %.",
       "Všechny lekce máte splněné s přesností aspoň 98 %."},
  };
  // The program runs once for each case. The callback refers to strings of this turn of the loop,
  // so run() has to come before the turn ends.
  for (const auto& c : cases) {
    writeHistory(c.history);
    std::string lastRow;
    std::string suggestionRow;
    std::string answerRow;
    platform.then([&] {
      lastRow = platform.rowText(15);
      suggestionRow = platform.rowText(16);
    });
    platform.typeText("\r");
    EXPECT_EQ(run(), 0) << c.what;
    EXPECT_EQ(lastRow, c.lastRow) << c.what;
    EXPECT_EQ(suggestionRow, c.suggestionRow) << c.what;
  }
}

// A long history is read from its end, so that the menu need not load all of it. The price is
// shown here: a lesson passed long ago can be forgotten.
TEST_F(HistoryRun, TheMenuReadsOnlyTheLastFourMebibytes) {
  // The filler is lesson 2 at 91 %, which is not passed. If the first line were read, lesson 1
  // would be passed and the menu would suggest lesson 2; a suggestion of lesson 1 shows that it
  // was not.
  const std::string failed = "2026-03-01T18:40:00+01:00\tqwertz\tlesson\t2\t60\t100\t100\t9\t10\t9100\t\n";
  std::string text = historyHeader() + "2026-01-01T18:40:00+01:00\tqwertz\tlesson\t1\t60\t100\t100\t0\t50\t9900\t\n";
  while (text.size() < historyTailBound) text += failed;
  text += "2026-03-02T07:00:00+01:00\tqwertz\tlesson\t3\t60\t100\t100\t0\t250\t9950\t\n";
  writeHistory(text);
  std::string rows;
  platform.then([&] { rows = platform.rowText(15) + "|" + platform.rowText(16); });
  platform.typeText("\r");
  ASSERT_EQ(run(), 0);
  // Lesson 1 was passed in a line the tail does not reach.
  EXPECT_EQ(rows, "Naposledy: lekce 3 dnes 7:00, 250 čistých úhozů/min, přesnost 99,50 %.|Doporučuji lekci 1.");
}

TEST_F(HistoryRun, OffKeepsNothingAndShowsNothing) {
  // An empty folder name is how the history is turned off. It has to be cleared before run(),
  // which is when the program is started.
  historyFolder.clear();
  typeLessonOne();
  platform.typeText("\r");
  std::string rows;
  platform.then([&] { rows = platform.rowText(15) + platform.rowText(16); });
  platform.typeText("\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(rows, "");
  // Even the parent folder must not appear: a history that is off leaves nothing on the disk.
  EXPECT_FALSE(fs::exists(directory() / "state"));
}

TEST_F(HistoryRun, AFolderThatCannotBeWrittenLosesTheRecordWithANoticeAndTheProgramGoesOn) {
  // A plain file takes the name of the parent folder, so the history folder cannot be created
  // below it and the write fails.
  writeFile("state", "a file where the folder should be");
  typeLessonOne();
  std::string report;
  platform.then([&] { report = reportStrokesRow(); });
  platform.typeText("\r");
  std::string firstNotice;
  platform.then([&] { firstNotice = platform.rowText(16); });
  // A second short lesson, left after one key, is enough for another record and so for another
  // failure.
  platform.typeText("2\r").typeUtf8("f").typeKey(keys::esc).typeText("\r");
  std::string secondMenu;
  platform.then([&] { secondMenu = platform.rowText(16); });
  platform.typeText("\r");
  ASSERT_EQ(run(), 0);
  // The report comes out complete although its record is lost.
  EXPECT_EQ(report.rfind("  Hrubé úhozy 13, chyb 1", 0), 0u) << report;
  EXPECT_EQ(firstNotice, "Poslední výsledek se do historie nepodařilo uložit.");
  EXPECT_EQ(secondMenu, "Poslední výsledek se do historie nepodařilo uložit.");  // the next one lost too
  // The summary of the run is kept apart from the history, so both lessons are in it.
  EXPECT_EQ(tutor_->coach.summary.rowCount(), 2);
}

TEST_F(HistoryRun, ALinkInPlaceOfTheFileIsToldOnceAndLeftAlone) {
  const fs::path target = directory() / "target.tsv";
  std::ofstream(target) << "keep\n";
  fs::create_directories(historyFolder);
  // The link sits exactly where the program expects its own file. Following it would write records
  // into a file that belongs to something else.
  fs::create_symlink(target, historyPath());
  std::string firstMenu;
  platform.then([&] { firstMenu = platform.rowText(15) + "|" + platform.rowText(16); });
  typeLessonOne();
  platform.typeText("\r");
  std::string secondMenu;
  platform.then([&] { secondMenu = platform.rowText(15) + "|" + platform.rowText(16); });
  platform.typeText("\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(firstMenu, "|Historii nevedu: history.tsv není obyčejný soubor vašeho uživatele.");
  // After a lesson both rows are empty: the reason is not repeated, and no lost record is
  // announced, since no history is being kept.
  EXPECT_EQ(secondMenu, "|");
  EXPECT_TRUE(fs::is_symlink(historyPath()));
  std::ifstream in(target);
  std::string kept;
  std::getline(in, kept);
  // The target still begins with its own line and the link was not replaced by a file.
  EXPECT_EQ(kept, "keep");
}

}  // namespace
}  // namespace tukej::testing
