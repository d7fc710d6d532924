// The typing loop run as a learner types: right and wrong keys, the repeat of a line, the line and
// lesson keys, ignored keys, the ending keys, the metronome keys, times of keys and the clock.
// Every test lesson's first line is "fff jjj", then "dd kk" and "fjfj".
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.hpp"

namespace tukej::testing {

using platform::ToneEvent;
using platform::Voice;

class TypingLoop : public ProgramTest {
 protected:
  // Opens a lesson from the menu; the script then goes on inside it.
  platform::ScriptedPlatform& open(const char* answer) { return platform.typeText(answer).typeText("\r"); }
  // Leaves the lesson, the report and the program.
  int finish(std::vector<const char*> arguments = {}) {
    platform.typeKey(keys::esc).typeText("\r\r");
    return run(std::move(arguments));
  }
  int beeps() const {
    int count = 0;
    for (const ToneEvent& tone : platform.tones()) count += tone.voice == Voice::beep && tone.hertz == 600;
    return count;
  }
  // The column of the highlighted model character (white on blue) in row 3, 0 when none.
  int cursorColumn() const {
    for (int column = 7; column <= 75; ++column) {
      if (platform.background(column, 3) == colour::blue) return column;
    }
    return 0;
  }
};

TEST_F(TypingLoop, AWrongKeyBeepsAndStaysTheRightKeyOverwritesItsEchoInCyan) {
  open("1").typeText("x").then([&] {
    EXPECT_EQ(status(), "Chyba ");
    EXPECT_EQ(typed(1), "x");
    EXPECT_EQ(platform.foreground(7, 7), colour::lightMagenta);
    EXPECT_EQ(cursorColumn(), 7);
    ASSERT_EQ(platform.tones().size(), 2u);
    EXPECT_EQ(platform.tones()[0].hertz, 600);
    EXPECT_EQ(platform.tones()[1].hertz, 0);
    EXPECT_EQ(platform.tones()[1].atMs - platform.tones()[0].atMs, 100);
  });
  platform.typeText("f").then([&] {
    EXPECT_EQ(status(), " OK   ");
    EXPECT_EQ(typed(2), "f ");
    EXPECT_EQ(platform.foreground(7, 7), colour::cyan);
    EXPECT_EQ(cursorColumn(), 8);
  });
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(beeps(), 1);
}

TEST_F(TypingLoop, ALineWithTwoErrorsIsTypedAgainOneWithOneErrorIsNot) {
  const struct {
    const char* keys;
    const char* counterAfterEnter;
    const char* messageAfterEnter;
  } cases[] = {
      {"xfxf\r", "Cvičení:  1,   řádek:  1 z   3 ", "Opakování řádku pro mnoho chyb!"},
      {"xff\r", "Cvičení:  1,   řádek:  2 z   3 ", "                               "},
      {"ff\r", "Cvičení:  1,   řádek:  2 z   3 ", "                               "},  // Enter in mid-line
  };
  for (const auto& c : cases) {
    std::string counterText, messageText, typedText;
    open("1").typeText(c.keys).then([&] {
      counterText = counter();
      messageText = message();
      typedText = typed(4);
    });
    EXPECT_EQ(finish(), 0) << c.keys;
    EXPECT_EQ(counterText, c.counterAfterEnter) << c.keys;
    EXPECT_EQ(messageText, c.messageAfterEnter) << c.keys;
    EXPECT_EQ(typedText, "    ") << c.keys;
  }
}

TEST_F(TypingLoop, TheRepeatMessageStaysUntilTheNextLineIsFetched) {
  open("1").typeText("xfxf\r").typeText("f").then([&] { EXPECT_EQ(message().rfind("Opakování", 0), 0u); });
  platform.typeText("\r").then([&] { EXPECT_EQ(message(), std::string(31, ' ')); });
  EXPECT_EQ(finish(), 0);
}

TEST_F(TypingLoop, UpOnTheFirstAndDownOnTheLastLineStartThatLineAgain) {
  open("1").typeText("f").typeKey(keys::up).then([&] {
    EXPECT_EQ(counter(), "Cvičení:  1,   řádek:  1 z   3 ");
    EXPECT_EQ(typed(1), " ");
    EXPECT_EQ(cursorColumn(), 7);
  });
  platform.typeKey(keys::down).typeKey(keys::down).typeText("d").typeKey(keys::down).then([&] {
    EXPECT_EQ(counter(), "Cvičení:  1,   řádek:  3 z   3 ");
    EXPECT_EQ(typed(1), " ");
  });
  platform.typeKey(keys::up).then([&] { EXPECT_EQ(counter(), "Cvičení:  1,   řádek:  2 z   3 "); });
  EXPECT_EQ(finish(), 0);
}

TEST_F(TypingLoop, EnterOnTheLastLineFinishesTheLesson) {
  open("1").typeText("\r\r\r").then([&] { EXPECT_EQ(platform.rowText(1).find("KONEC LEKCE 1 "), 19u); });
  platform.typeText("\r\r");
  EXPECT_EQ(run(), 0);
}

TEST_F(TypingLoop, PageDownFromLessonElevenLoadsTwelveOfTheVariantsFileWithoutAReport) {
  open("11").typeText("ff").typeKey(keys::pageDown).then([&] {
    EXPECT_EQ(hintRow().substr(0, 19), "CVIC2Y.TXT lekce 12");
    EXPECT_EQ(counter(), "Cvičení: 12,   řádek:  1 z   3 ");
    EXPECT_EQ(tutor_->lessonText.typedChars, 0);
  });
  platform.typeKey(keys::pageUp).then([&] { EXPECT_EQ(hintRow().substr(0, 18), "CVIC1.TXT lekce 11"); });
  EXPECT_EQ(finish({"y"}), 0);
}

TEST_F(TypingLoop, LessonKeysAtTheEndsOfTheCourseAndInALearnersFileChangeNothing) {
  writeFile("vlastni.txt", "fff jjj\n");
  const struct {
    const char* answer;
    KeyCode key;
    std::int16_t lesson;
  } cases[] = {{"1", keys::pageUp, 1},
               {"44", keys::pageDown, 44},
               {"vlastni.txt", keys::pageUp, 0},
               {"vlastni.txt", keys::pageDown, 0}};
  for (const auto& c : cases) {
    std::string hintBefore, hintAfter;
    open(c.answer).typeText("f").then([&] { hintBefore = hintRow(); }).typeKey(c.key).typeText("f").then([&] {
      hintAfter = hintRow();
      EXPECT_EQ(cursorColumn(), 9) << c.answer;  // the typing went on in the same line
      EXPECT_EQ(tutor_->lessonPanel.lessonNumber, c.lesson) << c.answer;
    });
    EXPECT_EQ(finish(), 0);
    EXPECT_EQ(hintAfter, hintBefore) << c.answer;
  }
}

TEST_F(TypingLoop, KeysWithoutAMeaningChangeNothingAndDoNotBeep) {
  open("1").typeText("f");
  for (KeyCode key : {keys::backspace, keys::tab, keys::f1, keys::home, keys::f10, KeyCode{1}, keys::del}) {
    platform.typeKey(key);
  }
  platform.then([&] {
    EXPECT_EQ(cursorColumn(), 8);
    EXPECT_EQ(typed(2), "f ");
    EXPECT_EQ(tutor_->lessonText.typedChars, 1);
    EXPECT_EQ(status(), " OK   ");
  });
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(TypingLoop, EachEndingKeyLeadsToTheReport) {
  for (KeyCode key : {keys::esc, keys::ctrlC, keys::ctrlQ, keys::ctrlX}) {
    std::string heading;
    open("1").typeText("ff").typeKey(key).then([&] { heading = platform.rowText(1); }).typeText("\r\r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(heading, "****************** KONEC LEKCE 1 *************************") << key;
  }
}

// Behind the notice of a window too small for the grid, keys are read and dropped: nothing is
// typed, counted, started or moved that the learner cannot see, until the grid shows again.
TEST_F(TypingLoop, KeysBehindTheSmallWindowNoticeAreDropped) {
  open("1").typeText("f").shrinkBelowGrid();
  for (KeyCode key : {KeyCode{'f'}, KeyCode{'x'}, keys::enter, keys::down, keys::pageDown, keys::f6, keys::f9}) {
    platform.typeKey(key);
  }
  platform.then([&] {
    EXPECT_EQ(tutor_->lessonText.typedChars, 1);
    EXPECT_EQ(tutor_->lessonText.currentLine, 0);
    EXPECT_EQ(typed(3), "f  ");
    EXPECT_EQ(cursorColumn(), 8);
    EXPECT_EQ(hintRow(), "CVIC1.TXT lekce 01  ");
  });
  platform.resize(false).typeText("f").then([&] {
    EXPECT_EQ(tutor_->lessonText.typedChars, 2);
    EXPECT_EQ(typed(3), "ff ");
  });
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(beeps(), 0);
  EXPECT_EQ(tutor_->lessonPanel.errorRecord.totalErrors(), 0);
}

TEST_F(TypingLoop, TheEndingKeysEndTheLessonBehindTheSmallWindowNotice) {
  for (KeyCode key : {keys::esc, keys::ctrlC, keys::ctrlQ, keys::ctrlX}) {
    std::string heading;
    open("1").shrinkBelowGrid().typeText("fx").typeKey(key).then([&] { heading = platform.rowText(1); });
    platform.resize(false).typeText("\r\r");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(heading, "****************** KONEC LEKCE 1 *************************") << key;
    EXPECT_EQ(tutor_->lessonText.typedChars, 0) << key;
  }
}

TEST_F(TypingLoop, AKeyPastTheLineEndBeepsButIsNeitherTypedNorAnError) {
  open("1").typeText("fff jjj").typeText("k").then([&] {
    EXPECT_EQ(tutor_->lessonText.typedChars, 7);
    EXPECT_EQ(tutor_->lessonPanel.errorRecord.currentLineErrors(), 0);
    EXPECT_EQ(cursorColumn(), 14);
    EXPECT_EQ(typed(8), "fff jjj ");
  });
  EXPECT_EQ(finish(), 0);
  EXPECT_EQ(beeps(), 1);
}

TEST_F(TypingLoop, AWrongKeyIsCountedAsTypedBeforeTheRateIsShown) {
  open("1").typeText("x").then(
      [&] { EXPECT_EQ(platform.text(31, 13, 40), "  1 =   1 / řádek  Celkem   1 = 100.00 %"); });
  EXPECT_EQ(finish(), 0);
}

TEST_F(TypingLoop, KeysCarryTheirTimesToTheSpeedMeterAndTheClockRunsWhileWaiting) {
  open("1").typeKeyAt('f', {10, 0, 0, 0}).typeKeyAt('f', {10, 0, 0, 30}).idleUntilNextSecond().then([&] {
    EXPECT_EQ(tutor_->lessonPanel.speeds.averageSpeed, 200);
    EXPECT_EQ(platform.text(55, 21, 20), "10:00:01  (00:00:01)");
  });
  EXPECT_EQ(finish(), 0);
}

// The field follows the wall clock's second without waiting a whole second: the start shows at
// once, and a second that passes during a wrong key's beep shows before the next key.
TEST_F(TypingLoop, TheClockShowsEachSecondAsSoonAsTheWallClockReachesIt) {
  open("1").typeKeyAt('f', {10, 0, 0, 95}).then([&] { EXPECT_EQ(platform.text(55, 21, 20), "10:00:00  (00:00:00)"); });
  platform.typeKeyAt('x', {10, 0, 1, 95}).then([&] {
    EXPECT_EQ(platform.clockMs() % 1000, 50);  // the beep took the clock into the next second
    EXPECT_EQ(platform.text(55, 21, 20), "10:00:02  (00:00:02)");
  });
  EXPECT_EQ(finish(), 0);
}

struct ClockJumpCase {
  const char* name;
  // Types three keys of "fff" while the wall clock jumps; the lesson is then left.
  void (*keys)(platform::ScriptedPlatform&);
  const char* clockField;  // after the third key
  std::int16_t averageSpeed;
  std::int16_t maxSpeed;
  const char* speedLine;  // the report's
};

// The wall clock set back, the end of summer time and midnight move the time of day in the clock
// field and nothing else: the elapsed time, the speeds and the report's speed follow the time that
// really passed.
class ClockJumps : public TypingLoop, public ::testing::WithParamInterface<ClockJumpCase> {};

TEST_P(ClockJumps, MoveOnlyTheTimeOfDay) {
  const ClockJumpCase& c = GetParam();
  open("1");
  c.keys(platform);
  platform.then([&] {
    EXPECT_EQ(platform.text(55, 21, 20), c.clockField);
    EXPECT_EQ(tutor_->lessonPanel.speeds.averageSpeed, c.averageSpeed);
    EXPECT_EQ(tutor_->lessonPanel.speeds.maxSpeed, c.maxSpeed);
  });
  platform.typeKey(keys::esc).then([&] { EXPECT_EQ(platform.rowText(7), c.speedLine); });
  platform.typeText("\r\r");
  EXPECT_EQ(run(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WallClock, ClockJumps, ::testing::Values(
    ClockJumpCase{"set back 40 s after the first keys",
       [](platform::ScriptedPlatform& p) {
         p.typeKeyAt('f', {10, 0, 0, 0}).typeKeyAt('f', {10, 0, 5, 0});
         p.then([&p] { p.setClock({9, 59, 25, 0}); }).typeKeyAt('f', {9, 59, 30, 0});
       },
       "09:59:30  (00:00:10)", 12, 12, "  Rychlost psaní = 18 znaků/minutu"},
    ClockJumpCase{"the end of summer time: 03:00 is 02:00 again",
       [](platform::ScriptedPlatform& p) {
         p.typeKeyAt('f', {2, 59, 50, 0}).typeKeyAt('f', {2, 59, 59, 0});
         p.then([&p] { p.setClock({1, 59, 59, 0}); }).typeKeyAt('f', {2, 0, 8, 0});
       },
       "02:00:08  (00:00:18)", 6, 6, "  Rychlost psaní = 10 znaků/minutu"},
    ClockJumpCase{"a pause of 7 s over midnight",
       [](platform::ScriptedPlatform& p) {
         p.typeKeyAt('f', {23, 59, 55, 0}).typeKeyAt('f', {23, 59, 55, 30}).typeKeyAt('f', {0, 0, 2, 30});
       },
       "00:00:02  (00:00:07)", 16, 16, "  Rychlost psaní = 25 znaků/minutu"}
));
// clang-format on

// Four hours of one line typed over and over, 82,250 right keys at 342 a minute: the report's
// counts and the figures derived from them agree, none stopped at 32767.
TEST_F(TypingLoop, ALessonOfHoursGivesOneConsistentReport) {
  open("1");
  const std::string line = lessonLines[0];  // "fff jjj"
  std::int64_t atMs = 8 * 3600 * 1000LL;
  for (int typed = 0; typed < 82250;) {
    for (const char key : line) {
      const std::int64_t ms = atMs % platform::ScriptedPlatform::msPerDay;
      platform.typeKeyAt(static_cast<KeyCode>(key),
                         {static_cast<std::int16_t>(ms / 3600000), static_cast<std::int16_t>(ms / 60000 % 60),
                          static_cast<std::int16_t>(ms / 1000 % 60), static_cast<std::int16_t>(ms / 10 % 100)});
      atMs += 175;
      ++typed;
    }
    platform.typeKey(keys::up);  // the first line again
  }
  platform.typeKey(keys::esc).then([&] {
    EXPECT_EQ(platform.rowText(4), "  Skutečně napsáno 82250 znaků.");
    EXPECT_EQ(platform.rowText(5), "  Počet chyb   0 =  0.00% chyb.");
    // 14,393 s from the first key to the last
    EXPECT_EQ(platform.rowText(7), "  Rychlost psaní = 342 znaků/minutu");
    EXPECT_EQ(platform.rowText(9), "  Hrubé úhozy 82250, chyb 0, čistých úhozů 342 za minutu, přesnost 100.00 %");
  });
  platform.typeText("\r\r");
  EXPECT_EQ(run(), 0);
}

TEST_F(TypingLoop, ALessonFinishedWithClicksOnStartsTheNextOneSilent) {
  open("1").typeKey(keys::f6).then([&] { EXPECT_TRUE(Metronome::enabled()); });
  platform.typeKey(keys::esc).typeText("\r");
  open("2").then([&] { EXPECT_FALSE(Metronome::enabled()); }).typeKey(keys::f7).then([&] {
    EXPECT_FALSE(Metronome::enabled());  // F7 does nothing while the metronome is off
  });
  platform.typeKey(keys::f6).then([&] { EXPECT_TRUE(Metronome::enabled()); });
  EXPECT_EQ(finish(), 0);
}

TEST_F(TypingLoop, ALessonSwitchKeepsTheClicksGoingAtTheSamePace) {
  open("3").typeKey(keys::f6).typeKey(keys::f8).typeKey(keys::pageDown).then([&] {
    EXPECT_TRUE(Metronome::enabled());
    EXPECT_EQ(Metronome::period(), 20);  // pace 55
    platform.fireTicks(21);
    bool clicked = false;
    for (const ToneEvent& tone : platform.tones()) clicked |= tone.voice == Voice::click && tone.hertz == 50;
    EXPECT_TRUE(clicked);
  });
  EXPECT_EQ(finish(), 0);
}

}  // namespace tukej::testing
