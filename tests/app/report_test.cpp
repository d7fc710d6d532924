// The end-of-lesson report from the figures a lesson leaves behind, and the closing notice's box.
#include "app/report.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "text/text_storage.hpp"

namespace tukej {
namespace {

using platform::ScriptedPlatform;
using platform::operator""_cp;

class Report : public testing::Test {
 protected:
  void SetUp() override { tutor = std::make_unique<Tutor>(platform); }
  // A key the report never read is a check that never ran: the test fails.
  void TearDown() override { EXPECT_EQ(platform.pendingSteps(), 0u) << "the script holds keys the report never read"; }

  // A lesson of 12 lines (each lineText) and 345 characters, typed as the key record holds: right
  // keys 'a' and wrong keys 'x' typed for 'a'; the clock started at 10:startMinute:00. The
  // figures are taken as the lesson run leaves them.
  void lesson(std::int16_t number, std::int16_t typed, std::int16_t errors, WallTime now, std::int16_t startMinute = 0,
              const char* lineText = "aa aaa") {
    tutor->lessonPanel.lessonNumber = number;
    tutor->lessonText.reset();
    for (int i = 0; i < 12; ++i) {
      TextStorage<LessonText::slotSize> line;
      line.buffer.assign(lineText);
      tutor->lessonText.addLine(line.buffer);
    }
    tutor->lessonText.totalChars = 345;
    tutor->lessonText.typedChars = typed;
    tutor->lessonPanel.errorRecord.lessonErrors = errors;
    tutor->coach.keyRecord.start(Layout::qwertz);
    for (int key = 0; key < typed; ++key) tutor->coach.keyRecord.recordKey('a', key < errors ? 'x' : 'a');
    platform.setClock({now.hours, now.minutes, now.seconds, 0});
    // The monotonic clock ran on as the wall clock did since the start (a start after now reads as
    // before it).
    const std::int64_t sinceStart = ((now.hours - 10) * 3600 + (now.minutes - startMinute) * 60 + now.seconds) * 1000LL;
    tutor->lessonPanel.clock.started = true;
    tutor->lessonPanel.clock.startMs = platform.monotonicMs() - sinceStart;
    tutor->coach.figures = figuresOfLesson(platform, *tutor);
  }

  std::string screen(int rows = 14) const {
    std::string text;
    for (int row = 1; row <= rows; ++row) text += platform.rowText(row) + "\n";
    return text;
  }

  ScriptedPlatform platform;
  std::unique_ptr<Tutor> tutor;
};

TEST_F(Report, ShowsTheFiguresOfTheLessonJustTyped) {
  const struct {
    std::int16_t typed;
    std::int16_t errors;
    WallTime now;
    std::int16_t startMinute;
    const char* figures;  // rows 5 to 14
    // clang-format off
  } cases[] = {
      {200, 5, {10, 1, 40}, 0,
       "  Počet chyb   5 =  2.50% chyb.\n\n"
       "  Rychlost psaní = 120 znaků/minutu\n\n"
       "  Hrubé úhozy 200, chyb 5, čistých úhozů 90 za minutu, přesnost 97.50 %\n"
       "  Pro zkoušku je třeba přesnost aspoň 99.50 %.\n"
       "  Nejvíc chyb: a 5× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n\n"
       "--- Stiskněte ENTER ----\n"},
      {3, 1, {10, 0, 0}, 0,  // 0 s count as 1; the net figure stops at 0
       "  Počet chyb   1 = 33.33% chyb.\n\n"
       "  Rychlost psaní = 180 znaků/minutu\n\n"
       "  Hrubé úhozy 3, chyb 1, čistých úhozů 0 za minutu, přesnost 66.67 %\n"  // no estimate under a minute
       "  Nejvíc chyb: a 1× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n\n"
       "--- Stiskněte ENTER ----\n\n"},
      {50, 0, {10, 20, 0}, 30,  // -600 s count as 1
       "  Počet chyb   0 =  0.00% chyb.\n\n"
       "  Rychlost psaní = 3000 znaků/minutu\n\n"
       "  Hrubé úhozy 50, chyb 0, čistých úhozů 3000 za minutu, přesnost 100.00 %\n\n"
       "--- Stiskněte ENTER ----\n\n\n\n"},
      {400, 0, {10, 1, 0}, 0,  // a minute: the estimate on two rows
       "  Počet chyb   0 =  0.00% chyb.\n\n"
       "  Rychlost psaní = 400 znaků/minutu\n\n"
       "  Hrubé úhozy 400, chyb 0, čistých úhozů 400 za minutu, přesnost 100.00 %\n"
       "  Tempo a přesnost by stačily na mistrovskou zkoušku\n"
       "  (400 čistých úhozů za minutu); zkouška je opis na 10 minut: F2 v nabídce.\n\n"
       "--- Stiskněte ENTER ----\n\n"},
      // Figures that do not divide evenly, each truncated as integer division truncates:
      {100, 0, {10, 0, 30}, 0,  // 100 × 60 / 30 = 200, not 100 / 30 × 60 = 180
       "  Počet chyb   0 =  0.00% chyb.\n\n"
       "  Rychlost psaní = 200 znaků/minutu\n\n"
       "  Hrubé úhozy 100, chyb 0, čistých úhozů 200 za minutu, přesnost 100.00 %\n\n"
       "--- Stiskněte ENTER ----\n\n\n\n"},
      {211, 3, {10, 1, 37}, 0,  // 97 s: 130.5 a minute; net 181 × 60 / 97 = 111.96; 3 / 211 = 1.42 %
       "  Počet chyb   3 =  1.42% chyb.\n\n"
       "  Rychlost psaní = 130 znaků/minutu\n\n"
       "  Hrubé úhozy 211, chyb 3, čistých úhozů 111 za minutu, přesnost 98.58 %\n"
       "  Pro zkoušku je třeba přesnost aspoň 99.50 %.\n"
       "  Nejvíc chyb: a 3× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n\n"
       "--- Stiskněte ENTER ----\n"},
      {7, 3, {10, 0, 13}, 0,  // 32.3 a minute; 3 / 7 = 42.857 % of errors, truncated to 42.85 %
       "  Počet chyb   3 = 42.86% chyb.\n\n"
       "  Rychlost psaní = 32 znaků/minutu\n\n"
       "  Hrubé úhozy 7, chyb 3, čistých úhozů 0 za minutu, přesnost 57.15 %\n"
       "  Nejvíc chyb: a 3× (psáno x)\n"
       "  F5 = procvičit tyto znaky\n\n"
       "--- Stiskněte ENTER ----\n\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    lesson(7, c.typed, c.errors, c.now, c.startMinute);
    platform.typeText("\r");
    EXPECT_EQ(printReport(platform, *tutor), ReportChoice::menu);
    EXPECT_EQ(screen(), std::string("****************** KONEC LEKCE 7 *************************\n\n") +
                            "  Délka lekce  12 řádků, celkem  345 znaků\n" + "  Skutečně napsáno " +
                            (c.typed < 10    ? "   "
                             : c.typed < 100 ? "  "
                                             : " ") +
                            std::to_string(c.typed) + " znaků.\n" + c.figures);
  }
}

TEST_F(Report, WithoutTypingThereAreNoErrorAndSpeedLines) {
  lesson(3, 0, 0, {10, 0, 5});
  platform.typeText("\r");
  printReport(platform, *tutor);
  EXPECT_EQ(platform.rowText(4), "  Skutečně napsáno    0 znaků.");
  EXPECT_EQ(platform.rowText(5), "--- Stiskněte ENTER ----");
}

TEST_F(Report, ALearnersFileIsNamedInTheHeading) {
  lesson(0, 0, 0, {10, 0, 5});
  std::strcpy(tutor->lessonPanel.sourceName, "moje/texty.txt");
  platform.typeText("\r");
  printReport(platform, *tutor);
  EXPECT_EQ(platform.rowText(1), "******** KONEC LEKCE - EXT. SOUBOR: moje/texty.txt");
}

// F5 leads to the drill only where keys were missed and the drill has a line: a lesson whose words
// are all 68 characters or longer (none is typed whole) has nothing to drill, and no F5 is named.
TEST_F(Report, OnlyEnterLeavesItAndF5OnlyAfterMissedKeysWithSomethingToDrill) {
  const std::string longWord(70, 'a');
  const struct {
    std::int16_t typed;
    std::int16_t errors;
    const char* lineText;
    ReportChoice choice;
  } cases[] = {{0, 0, "aa aaa", ReportChoice::menu},
               {20, 0, "aa aaa", ReportChoice::menu},
               {20, 2, longWord.c_str(), ReportChoice::menu},
               {20, 2, "aa aaa", ReportChoice::drill}};  // last: its script's rest stays behind
  for (const auto& c : cases) {
    lesson(1, c.typed, c.errors, {10, 0, 5}, 0, c.lineText);
    platform.typeKey(keys::esc).typeText(" ").typeKey(keys::up).typeKey(keys::pageDown).typeKey(keys::f6);
    platform.typeKey(keys::f5).typeText("\r");
    platform.typeText("x");  // must still be waiting in the script afterwards
    EXPECT_EQ(printReport(platform, *tutor), c.choice) << c.typed << " " << c.errors;
    EXPECT_EQ(platform.pendingSteps(), c.choice == ReportChoice::drill ? 2u : 1u);
    EXPECT_EQ(screen(24).find("F5 = procvičit") != std::string::npos, c.choice == ReportChoice::drill);
    platform.typeText("\r");
    printReport(platform, *tutor);  // the script's rest: after F5 its Enter, else the x and Enter
    if (c.choice == ReportChoice::drill) printReport(platform, *tutor);  // the x and Enter
    EXPECT_EQ(platform.pendingSteps(), 0u);
  }
}

TEST_F(Report, TheRunSummaryFollowsTheClosingNotice) {
  printClosingNotice(platform.console);
  printRunSummary(platform.console, tutor->coach.summary);
  EXPECT_EQ(platform.rowText(13), "") << "nothing without a lesson typed";
  EXPECT_EQ(platform.console.cursorRow(), 13);

  for (int lesson = 1; lesson <= 11; ++lesson) {
    tutor->coach.summary.add(("lekce " + std::to_string(lesson)).c_str(), measureLesson(200, 5, 60, 230));
  }
  tutor->coach.summary.add("procvičení moje-dlouhe-jmeno-soubo"_cp, measureLesson(88, 1, 30, 90));
  printClosingNotice(platform.console);
  printRunSummary(platform.console, tutor->coach.summary);
  EXPECT_EQ(platform.rowText(12), std::string(72, '*'));
  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  EXPECT_EQ(platform.rowText(14), "                                   znaků    chyby čisté úhozy/min  přesnost");
  EXPECT_EQ(platform.rowText(15), "  lekce 3                            200   2.50 %             180   97.83 %");
  EXPECT_EQ(platform.rowText(24), "  procvičení moje-dlouhe-jmeno-so     88   1.14 %             160   98.89 %");
  EXPECT_EQ(platform.console.cursorRow(), 25);
}

TEST_F(Report, TheClosingNoticeIsABoxOfElevenRowsOf72Columns) {
  platform.console.setForeground(colour::yellow);
  printClosingNotice(platform.console);
  EXPECT_EQ(platform.rowText(1), "");
  EXPECT_EQ(platform.rowText(2).substr(0, 36), "*******  Informace o programu tukej ");
  for (int row = 2; row <= 12; ++row) {
    EXPECT_EQ(platform.text(1, row, 2), "**") << row;
    EXPECT_EQ(platform.text(71, row, 2), "**") << row;
    EXPECT_EQ(platform.text(73, row, 8), "        ") << row;
  }
  EXPECT_EQ(platform.rowText(3), "**" + std::string(68, ' ') + "**");
  EXPECT_EQ(platform.rowText(12), std::string(72, '*'));
  EXPECT_NE(platform.rowText(4).find("tukej@example.org"), std::string::npos);
  EXPECT_EQ(platform.foreground(1, 2), colour::yellow);  // plain output on a screen cleared in the current colours
}

}  // namespace
}  // namespace tukej
