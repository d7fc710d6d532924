// The end-of-lesson report from the figures a lesson leaves behind, and the closing notice's box.
#include "app/report.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/scripted/scripted_platform.hpp"

namespace tukej {
namespace {

using platform::ScriptedPlatform;

class Report : public testing::Test {
 protected:
  void SetUp() override {
    Metronome::resetForTests();
    tutor = std::make_unique<Tutor>(platform);
  }

  // A lesson of 12 lines and 345 characters; the clock started at 10:startMinute:00.
  void lesson(std::int16_t number, std::int16_t typed, std::int16_t errors, WallTime now, std::int16_t startMinute = 0) {
    tutor->lessonPanel.lessonNumber = number;
    tutor->lessonText.lineCount = 12;
    tutor->lessonText.totalChars = 345;
    tutor->lessonText.typedChars = typed;
    tutor->lessonPanel.errorRecord.total = errors;
    tutor->lessonPanel.clock.started = true;
    tutor->lessonPanel.clock.startHour = 10;
    tutor->lessonPanel.clock.startMinute = startMinute;
    platform.setClock({now.hours, now.minutes, now.seconds, 0});
  }

  std::string screen() const {
    std::string rows;
    for (int row = 1; row <= 9; ++row) rows += platform.rowText(row) + "\n";
    return rows;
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
    const char* errorLine;
    const char* speedLine;
  } cases[] = {
      {200, 5, {10, 1, 40}, 0, "  Počet chyb   5 =  2.50% chyb.", "  Rychlost psaní = 120 znaků/minutu"},
      {3, 1, {10, 0, 0}, 0, "  Počet chyb   1 = 33.33% chyb.", "  Rychlost psaní = 180 znaků/minutu"},  // 0 s count as 1
      {50, 0, {10, 20, 0}, 30, "  Počet chyb   0 =  0.00% chyb.", "  Rychlost psaní = 3000 znaků/minutu"},  // -600 s
  };
  for (const auto& c : cases) {
    lesson(7, c.typed, c.errors, c.now, c.startMinute);
    platform.typeText("\r");
    printReport(platform, *tutor);
    EXPECT_EQ(screen(), std::string("****************** KONEC LEKCE 7 *************************\n\n") +
                            "  Délka lekce  12 řádků, celkem  345 znaků\n" + "  Skutečně napsáno " +
                            (c.typed < 10 ? "   " : c.typed < 100 ? "  " : " ") + std::to_string(c.typed) +
                            " znaků.\n" + c.errorLine + "\n\n" + c.speedLine + "\n\n--- Stiskněte ENTER ----\n");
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

TEST_F(Report, OnlyEnterLeavesIt) {
  lesson(1, 0, 0, {10, 0, 5});
  platform.typeKey(keys::esc).typeText(" ").typeKey(keys::up).typeKey(keys::pageDown).typeText("\r");
  platform.typeText("x");  // must still be waiting in the script afterwards
  printReport(platform, *tutor);
  EXPECT_EQ(platform.pendingSteps(), 1u);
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
