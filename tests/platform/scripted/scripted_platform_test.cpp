// The scripted backend itself: a script that runs out fails the test instead of hanging, keys
// carry their times, actions run between keys, and the clocks, tones and standard error are kept.
#include "platform/scripted/scripted_platform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// keyWaiting() has to throw as well as readKey(): a program polling for a key would otherwise loop
// forever. In the last case the action runs first and then no step is left, so the call still
// throws.
TEST(ScriptedPlatform, AnExhaustedScriptThrowsWhereverTheProgramWaits) {
  const struct {
    const char* name;
    std::function<void(ScriptedPlatform&)> wait;
    const char* where;
    // clang-format off
  } cases[] = {
      {"read key on an empty script", [](ScriptedPlatform& m) { m.readKey(); }, "after 0 keys"},
      {"key waiting on an empty script", [](ScriptedPlatform& m) { m.keyWaiting(); }, "after 0 keys"},
      {"read key after the last key",
       [](ScriptedPlatform& m) { m.typeKey('a'); m.readKey(); m.readKey(); }, "after 1 keys (last 0x0061)"},
      {"a line left unfinished",
       [](ScriptedPlatform& m) { char line[16]; m.typeText("ab"); m.readLine(line, sizeof line); },
       "after 2 keys (last 0x0062), cursor at column 3 row 1: \"ab\""},
      {"an action that is the last step",
       [](ScriptedPlatform& m) { m.then([] {}); m.keyWaiting(); }, "after 0 keys"},
  };
  // clang-format on
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ScriptedPlatform machine;
    try {
      test.wait(machine);
      // Reached only when wait() returns normally.
      ADD_FAILURE() << "no exception";
    } catch (const ScriptExhausted& e) {
      // Only part of the message is compared; the whole of it is printed on failure.
      EXPECT_NE(std::string(e.what()).find(test.where), std::string::npos) << e.what();
    }
  }
}

// An action does not run when the key before it is read but when the program next asks for a key.
// That is why "action" is noted at column 2, after the "a" was printed.
TEST(ScriptedPlatform, KeysActionsAndIdleSecondsInScriptOrder) {
  ScriptedPlatform machine;
  machine.setClock({10, 0, 0, 0});
  std::vector<std::string> seen;
  // Records the clock and the cursor at the moment it is called, so the list shows both the order
  // of the steps and their time.
  const auto note = [&machine, &seen](const char* what) {
    const TimeOfDay t = machine.timeOfDay();
    seen.push_back(std::string(what) + " " + std::to_string(t.seconds) + "." + std::to_string(t.hundredths) + " col " +
                   std::to_string(machine.console.cursorColumn()));
  };
  machine.typeKeyAt('a', {10, 0, 1, 25})
      .then([&] { note("action"); })
      .idleUntilNextSecond()
      .typeKey('b')
      .then([&machine] { machine.typeKey('c'); });  // an action may extend the script
  char line[8];
  EXPECT_TRUE(machine.keyWaiting());
  EXPECT_EQ(machine.readKey(), 'a');
  note("key a");
  machine.console.plainPrint("a");
  // The idle step answers no once and moves the clock on to the next full second, from 1.25 to
  // 2.0.
  EXPECT_FALSE(machine.keyWaiting()) << "the idle step: no key this second";
  note("idle");
  EXPECT_TRUE(machine.keyWaiting());
  EXPECT_EQ(machine.readKey(), 'b');
  // The c is not in the script until this call runs the action that adds it.
  EXPECT_EQ(machine.readKey(), 'c');
  EXPECT_EQ(machine.pendingSteps(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"key a 1.25 col 1", "action 1.25 col 2", "idle 2.0 col 2"}));
  EXPECT_THROW(machine.readLine(line, sizeof line), ScriptExhausted);
}

TEST(ScriptedPlatform, TypedUtf8BecomesCodePageKeys) {
  ScriptedPlatform machine;
  // Each of the five items becomes exactly one key, and the two that cannot be converted both
  // arrive as unmappableByte.
  machine.typeUtf8("ř€a\r\xC5");  // a letter, a character without a byte, ASCII, Enter, a cut sequence
  std::vector<int> keys;
  for (int i = 0; i < 5; ++i) keys.push_back(machine.readKey());
  EXPECT_EQ(keys, (std::vector<int>{0xFD, unmappableByte, 'a', 13, unmappableByte}));
}

TEST(ScriptedPlatform, WallClockFollowsTheTimeOfDay) {
  ScriptedPlatform machine;
  const auto wall = [&machine] {
    const WallTime w = machine.wallClock();
    return std::to_string(w.hours) + ":" + std::to_string(w.minutes) + ":" + std::to_string(w.seconds);
  };
  machine.setClock({23, 59, 58, 70});
  EXPECT_EQ(wall(), "23:59:58");
  // 58.70 seconds plus 400 ms is 59.10, so the second turns over.
  machine.sleepMs(400);
  EXPECT_EQ(wall(), "23:59:59");
  machine.setWallClock({8, 30, 0});
  // Both clocks advance: the wall clock from 8:30:00 to 8:30:01, the time of day from 23:59:59.10
  // over midnight to 0:00:00.10.
  machine.sleepMs(1000);
  EXPECT_EQ(wall(), "8:30:1") << "set apart, it still advances with the clock";
  EXPECT_EQ(machine.timeOfDay().hours, 0) << "the time of day wraps at midnight";
  EXPECT_EQ(machine.timeOfDay().hundredths, 10);
  machine.setClock({12, 0, 0, 0});
  EXPECT_EQ(wall(), "12:0:0") << "setting the clock puts the wall clock back on it";
}

TEST(ScriptedPlatform, TonesBellsAndStandardErrorAreRecorded) {
  ScriptedPlatform machine;
  machine.setClock({0, 0, 1, 0});
  machine.startTone(Voice::beep, 600);
  machine.sleepMs(100);
  machine.stopTone(Voice::beep);
  machine.startTone(Voice::click, 2000);
  // Stopping a tone is recorded as frequency 0. Times are in milliseconds of the scripted clock,
  // so the click that starts without a sleep in between shares 1100 with the stop.
  EXPECT_EQ(machine.tones(),
            (std::vector<ToneEvent>{{Voice::beep, 600, 1000}, {Voice::beep, 0, 1100}, {Voice::click, 2000, 1100}}));

  machine.console.colouredPrint("\a\a");
  EXPECT_EQ(machine.bells(), 2u);
  machine.console.colouredPrint("\a");
  // The count is a running total and is not reset by reading it.
  EXPECT_EQ(machine.bells(), 3u);

  machine.console.moveTo(1, 3);
  // Error text goes two ways: it is kept as standard error, given back as UTF-8, and also appears
  // on the console, where its line feed moves the cursor from row 3 to row 4.
  machine.errorPrint("Soubor %s nelze otevřít\n"_cp, "X.TXT");
  EXPECT_EQ(machine.errorUtf8(), "Soubor X.TXT nelze otev\xC5\x99\xC3\xADt\n");
  EXPECT_EQ(machine.rowText(3), "Soubor X.TXT nelze otevřít");
  EXPECT_EQ(machine.console.cursorRow(), 4);
}

TEST(ScriptedPlatform, TicksRunTheInstalledHandler) {
  // Static, so that the handler can reach it without a capture. It outlives the test body, so it
  // is set to 0 again in case the test is repeated in one process.
  static int ticks = 0;
  ticks = 0;
  ScriptedPlatform machine;
  machine.tick.install([] { ++ticks; });
  machine.fireTicks(5);
  EXPECT_EQ(ticks, 5);
}

}  // namespace
}  // namespace tukej::platform
