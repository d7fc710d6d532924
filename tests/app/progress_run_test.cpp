// The progress screen and the drill of the keys that keep going wrong, through the whole program
// on the scripted platform, over a history file the test writes: F3 and F4 at the prompt, the
// chart's columns and scale, the lessons' grid, the best copy, the week, the heat map's levels and
// worst keys below the grid or on their own page, the plain look, and the drill's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "history/history_digest.hpp"
#include "history/history_format.hpp"
#include "platform/code_page.hpp"
#include "program_fixture.hpp"
#include "support/history_records.hpp"

namespace tukej::testing {
namespace {

namespace fs = std::filesystem;
using platform::operator""_cp;

const LocalDateTime today{2026, 3, 2, 0, 0, 0, 60};  // the scripted platform's date

HistoryRecord runOf(int daysAgo, HistoryKind kind, std::int16_t lesson, std::int32_t net,
                    std::int32_t accuracy = 9900) {
  HistoryRecord record = fixtures::runBefore(today, daysAgo, 17, kind, lesson, net, accuracy, {300, 1000, 1100, 10});
  if (lesson == 0) record.name = "opis-01";
  return record;
}

// The column of a day in the chart (0 the oldest, 29 today).
int dayColumn(int day) { return 7 + 2 * day; }
int todayColumn(int daysAgo) { return dayColumn(29 - daysAgo); }

class ProgressRun : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    historyFolder = (directory() / "state" / "tukej").string();
  }

  void writeHistory(const std::vector<HistoryRecord>& records) {
    std::string text = historyHeader();
    for (const HistoryRecord& record : records) appendRecordLine(record, text);
    fs::create_directories(historyFolder);
    std::ofstream(fs::path(historyFolder) / "history.tsv", std::ios::binary) << text;
  }

  // The chart's column from its top row down, as UTF-8.
  std::string chartColumn(int column) const {
    std::string cells;
    for (int row = 3; row <= 10; ++row) cells += platform.text(column, row, 1);
    return cells;
  }

  // The scale's figures from the top row down, blank rows as "".
  std::vector<std::string> scale() const {
    std::vector<std::string> figures;
    for (int row = 3; row <= 10; ++row) {
      std::string text = platform.text(1, row, 4);
      text.erase(0, text.find_first_not_of(' '));
      figures.push_back(text);
    }
    return figures;
  }

  // Opens the progress screen, runs check on it, returns with Enter and ends the program.
  void onProgressScreen(const std::function<void()>& check, std::vector<const char*> arguments = {}) {
    platform.typeKey(keys::f3).then(check).typeKey(keys::enter);
    platform.then([&] { backAtMenu_ = platform.rowText(21) == "?:"; }).typeText("\r");
    ASSERT_EQ(run(std::move(arguments)), 0);
    EXPECT_TRUE(backAtMenu_) << "the menu's prompt after the progress screen";
  }

 private:
  bool backAtMenu_ = false;
};

TEST_F(ProgressRun, TheChartsColumnsAndScaleForKnownDays) {
  const struct {
    const char* what;
    std::vector<HistoryRecord> records;
    std::vector<std::string> scale;
    std::vector<std::pair<int, std::string>> columns;  // days ago, the column from the top
  } cases[] = {
      {"one day only",
       {runOf(0, HistoryKind::lesson, 1, 100)},
       {"100", "", "", "", "", "", "", ""},
       {{0, "████████"}, {1, "        "}}},
      {"gaps between days, the day's best run counted",
       {runOf(5, HistoryKind::lesson, 1, 50), runOf(2, HistoryKind::lesson, 2, 100),
        runOf(0, HistoryKind::drill, 2, 90), runOf(0, HistoryKind::lesson, 3, 200)},
       {"200", "", "", "", "", "", "", ""},
       {{0, "████████"}, {1, "        "}, {2, "    ████"}, {3, "        "}, {5, "      ██"}}},
      {"a day of 400 and more: the scale to 450 with the exam's levels",
       {runOf(3, HistoryKind::exam, 0, 431), runOf(1, HistoryKind::lesson, 1, 30),
        runOf(40, HistoryKind::lesson, 1, 900)},
       {"400", "", "300", "", "200", "", "", ""},
       {{3, "▄███████"}, {1, "       ▄"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeHistory(c.records);
    std::vector<std::string> shownScale;
    std::vector<std::string> shownColumns;
    std::string dates;
    platform.typeKey(keys::f3).then([&] {
      shownScale = scale();
      for (const auto& [daysAgo, column] : c.columns) shownColumns.push_back(chartColumn(todayColumn(daysAgo)));
      dates = platform.text(todayColumn(4), 11, 10);
    });
    platform.typeKey(keys::esc).typeText("\r");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(shownScale, c.scale);
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(shownColumns[i], c.columns[i].second) << c.columns[i].first << " days ago";
    }
    EXPECT_EQ(dates, "26  28   2");  // every other day, today's date last
  }
}

TEST_F(ProgressRun, ThePlainLookDrawsTheChartInLevelsAndTheKeysWithDigits) {
  HistoryRecord exam = runOf(3, HistoryKind::exam, 0, 431);
  exam.misses = {{U'f', 1, U'g'}};  // a copy's characters spread as the lessons reached have them
  HistoryRecord lesson = runOf(1, HistoryKind::lesson, 1, 30);
  lesson.misses = {{U'j', 60, U'h'}};  // j came 526 times in the two runs
  writeHistory({exam, lesson});
  platform.setScreenLook({.blockGlyphs = false, .colours = true});
  platform.setRoomBelow(true);
  std::string examColumn;
  std::string lessonColumn;
  std::string homeRow;
  onProgressScreen([&] {
    examColumn = chartColumn(todayColumn(3));
    lessonColumn = chartColumn(todayColumn(1));
    homeRow = platform.text(1, 28, 60);
  });
  EXPECT_EQ(examColumn, "*@@@@@@@");    // 69 ninths: seven whole cells and six ninths
  EXPECT_EQ(lessonColumn, "       +");  // 30 of 450: five ninths
  // Keys typed show their level; keys the lessons reached never had, a dash.
  EXPECT_EQ(homeRow.substr(14, 4 * 5), " a -  s -  d 0  f 1 ") << homeRow;
  EXPECT_NE(homeRow.find(" j 4 "), std::string::npos) << homeRow;
}

TEST_F(ProgressRun, TheLessonsGridTheBestCopyAndTheWeek) {
  HistoryRecord copy = runOf(9, HistoryKind::exam, 0, 251);
  copy.name = "opis-03";
  copy.seconds = 600;
  copy.grossStrokes = 3000;
  copy.errors = 4;
  HistoryRecord shortCopy = runOf(1, HistoryKind::exam, 0, 240);  // slower: not the best
  writeHistory({runOf(20, HistoryKind::lesson, 1, 80, 9800), runOf(10, HistoryKind::lesson, 1, 95, 9900),
                runOf(2, HistoryKind::lesson, 2, 70, 9000), runOf(1, HistoryKind::lesson, 12, 130, 9950), copy,
                shortCopy});
  std::vector<std::string> grid;
  std::string best;
  std::string week;
  std::uint8_t finishedColour = 0;
  std::uint8_t typedColour = 0;
  onProgressScreen([&] {
    for (int row = 17; row <= 20; ++row) grid.push_back(platform.rowText(row));
    best = platform.rowText(21);
    week = platform.rowText(22);
    finishedColour = platform.foreground(7, 17);
    typedColour = platform.foreground(14, 17);
  });
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_EQ(grid[0], "  1  95  2   ~  3   ·  4   ·  5   ·  6   ·  7   ·  8   ·  9   · 10   · 11   ·");
  EXPECT_EQ(grid[1].substr(0, 15), " 12 130 13   ·");
  EXPECT_EQ(finishedColour, colour::lightGreen);
  EXPECT_EQ(typedColour, colour::yellow);
  EXPECT_EQ(best, "Nejlepší opis 21. 2. 2026: 251 čistých/min, chyby 0,13 %, úroveň 200, známka 1");
  // Lessons 2 and 12 and the short copy in the last 7 days.
  EXPECT_EQ(week, "Posledních 7 dní: 15 min, lekcí 2, znaků 3000, chyb 30, přesnost 99,00 %");
}

// The best copy's line fits the row whatever its verdict.
TEST_F(ProgressRun, TheBestCopysVerdictFitsItsRow) {
  struct Case {
    std::int32_t seconds;
    std::int32_t errors;
    std::int32_t net;
    const char* line;
  };
  const Case cases[] = {
      {60, 9, 1240, "Nejlepší opis 1. 3. 2026: 1240 čistých/min, chyby 12,50 %, kratší než 10 min"},
      {600, 400, 180, "Nejlepší opis 1. 3. 2026: 180 čistých/min, chyby 13,33 %, úroveň nedosažena"},
      {600, 1, 999, "Nejlepší opis 1. 3. 2026: 999 čistých/min, chyby 0,03 %, úroveň 400, známka 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    HistoryRecord copy = runOf(1, HistoryKind::exam, 0, c.net);
    copy.seconds = c.seconds;
    copy.grossStrokes = c.seconds == 60 ? 72 : 3000;
    copy.errors = c.errors;
    writeHistory({copy});
    std::string best;
    onProgressScreen([&] { best = platform.rowText(21); });
    EXPECT_EQ(best, c.line);
  }
}

TEST_F(ProgressRun, TheHeatMapBelowTheGridItsLevelsAndTheWorstKeys) {
  // Lesson 1's text is "fff jjj", "dd kk", "fjfj" and a line ends as a space: of its 19 characters
  // f 5, j 5, d 2, k 2, space 5. 1900 characters typed: f, j and space came 500 times, d and k 200.
  HistoryRecord lesson = runOf(1, HistoryKind::lesson, 1, 100);
  lesson.typedChars = 1900;
  lesson.misses = {{U'd', 24, U's'}, {U'k', 14, U'l'}, {U'f', 15, U'g'}, {U' ', 5, U'j'}};
  HistoryRecord old = runOf(8, HistoryKind::lesson, 1, 100);  // before the 7 days: left out
  old.misses = {{U'j', 300, U'h'}};
  writeHistory({lesson, old});
  platform.setRoomBelow(true);
  std::vector<std::string> area;
  std::uint8_t dBackground = 0, kBackground = 0, fBackground = 0, jBackground = 0, spaceBackground = 0, qForeground = 0,
               qBackground = 0;
  onProgressScreen([&] {
    for (int row = 26; row <= 32; ++row) area.push_back(platform.rowText(row));
    const int homeRowStart = 15;  // where the home row's first key begins
    fBackground = platform.background(homeRowStart + 5 * 3 + 1, 28);
    dBackground = platform.background(homeRowStart + 5 * 2 + 1, 28);
    jBackground = platform.background(homeRowStart + 5 * 6 + 1, 28);
    kBackground = platform.background(homeRowStart + 5 * 7 + 1, 28);
    spaceBackground = platform.background(37, 30);
    qForeground = platform.foreground(14, 27);
    qBackground = platform.background(14, 27);
  });
  ASSERT_EQ(area.size(), 7u);
  EXPECT_EQ(dBackground, colour::red);       // 24 in 200: 12,0
  EXPECT_EQ(kBackground, colour::magenta);   // 14 in 200: 7,0
  EXPECT_EQ(fBackground, colour::brown);     // 15 in 500: 3,0
  EXPECT_EQ(spaceBackground, colour::cyan);  // 5 in 500: 1,0
  EXPECT_EQ(jBackground, colour::green);     // typed, not missed in the 7 days
  EXPECT_EQ(qBackground, colour::black) << "q never came: dark grey on black";
  EXPECT_EQ(qForeground, 8);
  EXPECT_EQ(area[5], " Chyb na 100 (7 dní):  0 žádné   1 <2   2 <5   3 <10   4 víc   netypováno");
  EXPECT_EQ(area[6], " Nejhorší (v závorce psáno místo): d 12,0 (s) k 7,0 (l) f 3,0 (g) mezera 1,0 (j)");
}

// The heat map draws the learner's layout: on QWERTY y stands where QWERTZ has z.
TEST_F(ProgressRun, TheHeatMapDrawsTheLayoutTheProgramRunsWith) {
  const struct {
    const char* argument;
    std::string topRow;
  } cases[] = {{"Z", " q    w    e    r    t    z    u"}, {"Y", " q    w    e    r    t    y    u"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    HistoryRecord lesson = runOf(0, HistoryKind::lesson, 1, 100);
    lesson.misses = {{U'y', 3, U'x'}};
    writeHistory({lesson});
    platform.setRoomBelow(true);
    std::string topRow;
    std::uint8_t sixthKey = 0;
    onProgressScreen(
        [&] {
          topRow = platform.text(13, 27, 32);
          sixthKey = platform.background(13 + 5 * 5 + 1, 27);
        },
        {c.argument});
    EXPECT_EQ(topRow, c.topRow);
    EXPECT_EQ(sixthKey, c.argument[0] == 'Y' ? colour::red : colour::black) << "y missed, z never typed";
  }
}

TEST_F(ProgressRun, WithoutRoomBelowTheHeatMapIsAPageOfItsOwnBehindK) {
  HistoryRecord lesson = runOf(0, HistoryKind::lesson, 1, 100);
  lesson.misses = {{U'd', 12, U's'}};
  writeHistory({lesson});
  std::string keysRow;
  std::string title;
  std::string worst;
  std::string backTitle;
  std::string areaBelow = "unread";
  platform.typeKey(keys::f3).then([&] {
    keysRow = platform.rowText(24);
    areaBelow = platform.rowText(28);
  });
  platform.typeText("K").then([&] {
    title = platform.rowText(1);
    worst = platform.rowText(9);
  });
  platform.typeText("k").then([&] { backTitle = platform.rowText(1); });
  platform.typeKey(keys::esc).typeText("\r");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(keysRow, " Enter nebo Esc = zpět do nabídky, K = mapa chyb kláves");
  EXPECT_EQ(areaBelow, "");
  EXPECT_EQ(title, " MAPA CHYB KLÁVES za posledních 7 dní, klávesnice QWERTZ");
  EXPECT_EQ(worst, " Nejhorší (v závorce psáno místo): d 11,4 (s)");  // d came 105 times
  EXPECT_EQ(backTitle, " POKROK za posledních 30 dní, klávesnice QWERTZ");
}

TEST_F(ProgressRun, WithoutRecordsTheScreenSaysWhyAndF4ReturnsToTheMenu) {
  const struct {
    const char* what;
    bool kept;
    std::string screen;
    std::string drill;
  } cases[] = {
      {"an empty history", true, " Historie je zatím prázdná.| Pokrok se tu ukáže, až dopíšete první lekci:",
       " Historie je zatím prázdná: nejdřív dopište lekci. Stiskněte klávesu."},
      {"no history kept", false, " Historie se nevede (je vypnutá nebo její soubor nelze použít),|",
       " Historie se nevede, chybné klávesy nejsou odkud vzít. Stiskněte klávesu."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.kept) historyFolder.clear();
    std::string screen;
    std::string drill;
    std::string menuAfter;
    platform.typeKey(keys::f3).then([&] { screen = platform.rowText(3) + "|" + platform.rowText(5); });
    platform.typeText("k").typeKey(keys::esc);  // no map to turn to
    platform.typeKey(keys::f4).then([&] { drill = platform.rowText(22); });
    platform.typeKey(keys::enter).then([&] { menuAfter = platform.rowText(21); }).typeText("\r");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(screen, c.screen);
    EXPECT_EQ(drill, c.drill);
    EXPECT_EQ(menuAfter, "?:");
  }
}

TEST_F(ProgressRun, TheHeatMapFollowsTheRoomBelowAsTheWindowIsResized) {
  HistoryRecord lesson = runOf(0, HistoryKind::lesson, 1, 100);
  lesson.misses = {{U'd', 12, U's'}};
  writeHistory({lesson});
  std::vector<std::string> keysRows;
  std::vector<std::string> legends;
  const auto look = [&] {
    keysRows.push_back(platform.rowText(24));
    legends.push_back(platform.rowText(31));
  };
  platform.typeKey(keys::f3).then(look).resize(true).then(look).resize(false).then(look);
  platform.typeKey(keys::esc).typeText("\r");
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(keysRows.size(), 3u);
  EXPECT_EQ(keysRows[0], " Enter nebo Esc = zpět do nabídky, K = mapa chyb kláves");
  EXPECT_EQ(keysRows[1], " Enter nebo Esc = zpět do nabídky; pod obrazovkou mapa chyb kláves");
  EXPECT_EQ(keysRows[2], keysRows[0]);
  EXPECT_EQ(legends[0], "");
  EXPECT_EQ(legends[1].rfind(" Chyb na 100 (7 dní):", 0), 0u) << legends[1];
  EXPECT_EQ(legends[2], "");
}

TEST_F(ProgressRun, TheDrillOfWrongKeysTakesOnlyTheWordsOfLessonsReachedWithTheWorstKeys) {
  // Lessons of words of their own, in the current directory, where the program looks first.
  writeFile("CVIC1.TXT",
            "$LEKCE:01\nlekce 1\nfjfj jfjf fjj\n$LEKCE:02\nlekce 2\nsdsl lsls\n$LEKCE:03\nlekce 3\nrarr ruru fjfj\n"
            "$LEKCE:04\nlekce 4\nkerk rek\n");
  HistoryRecord third = runOf(2, HistoryKind::lesson, 3, 100);
  third.misses = {{U'r', 9, U't'}, {U'k', 5, U'l'}};  // k is in no lesson reached: the worst, yet no word
  writeHistory({runOf(3, HistoryKind::lesson, 1, 100), third});
  std::vector<std::string> lines;
  std::string hint;
  platform.typeKey(keys::f4).then([&] {
    hint = platform.rowText(23);
    lines.push_back(platform.text(7, 3, 68));
  });
  platform.typeKey(keys::esc).typeText("\r\r");
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(hint.find("Procvičení chybných kláves za 7 dní: k r"), std::string::npos) << hint;
  std::vector<std::string> words;
  const std::string& line = lines[0];
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  // The missed words among the other words of the lessons reached; nothing of lesson 4.
  ASSERT_FALSE(words.empty());
  const std::set<std::string> reached = {"fjfj", "jfjf", "fjj", "sdsl", "lsls", "rarr", "ruru"};
  int missed = 0;
  for (const std::string& word : words) {
    EXPECT_TRUE(reached.contains(word)) << word;
    if (word == "rarr" || word == "ruru") ++missed;
  }
  EXPECT_GE(missed * 2, static_cast<int>(words.size()) - 1) << line << ": about every second word drills r";
}

}  // namespace
}  // namespace tukej::testing
