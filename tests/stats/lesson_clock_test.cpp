// The lesson clock: start time and elapsed seconds on the monotonic clock, and the clock field
// "hh:mm:ss  (hh:mm:ss)" with the wall clock's time of day on the console grid.
#include "stats/lesson_clock.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"

namespace tukej {
namespace {

constexpr ScreenPos clockAt{50, 24};

bool sameGrid(const platform::Console& a, const platform::Console& b) {
  for (int row = 1; row <= platform::Console::rows; ++row) {
    for (int column = 1; column <= platform::Console::columns; ++column) {
      if (!(a.cell(column, row) == b.cell(column, row))) return false;
    }
  }
  return true;
}

struct ClockCase {
  const char* name;
  std::int64_t startMs;  // the monotonic clock at the first key
  std::int64_t nowMs;
  WallTime wallNow;  // whatever the wall clock shows meanwhile
  std::int32_t seconds;
  const char* field;
};

class ClockReadings : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockReadings, ElapsedSecondsAndFieldAgree) {
  const ClockCase& c = GetParam();
  LessonClock clock;
  clock.pos = clockAt;
  startClock(clock, c.startMs);
  EXPECT_EQ(elapsedSeconds(clock, c.nowMs), c.seconds);

  platform::Console console;
  console.setForeground(colour::yellow);
  drawClock(clock, console, c.wallNow, elapsedSeconds(clock, c.nowMs));
  const std::string field = c.field;
  EXPECT_EQ(console.rowBytes(clockAt.row).substr(clockAt.column - 1, field.size()), field);
  for (int i = 0; i < static_cast<int>(field.size()); ++i) {
    EXPECT_EQ(console.cell(clockAt.column + i, clockAt.row).attribute, colour::lightGrey) << "column " << i;
  }
  EXPECT_EQ(console.cell(clockAt.column + static_cast<int>(field.size()), clockAt.row), platform::Cell{});
}

constexpr std::int64_t second = 1000;

INSTANTIATE_TEST_SUITE_P(
    Table, ClockReadings,
    // clang-format off
    ::testing::Values(
        ClockCase{"Minute25Seconds", 500 * second, 585 * second, {10, 17, 5}, 85, "10:17:05  (00:01:25)"},
        // the elapsed time counts whole seconds of the monotonic clock, as its field turns over
        ClockCase{"WholeSecondsOfTheClock", 900, 1100, {10, 0, 1}, 1, "10:00:01  (00:00:01)"},
        ClockCase{"OverMidnight", 0, 1200 * second, {0, 10, 0}, 1200, "00:10:00  (00:20:00)"},
        // the wall clock set back 40 s after the first key: the time of day goes back, the
        // elapsed time does not
        ClockCase{"WallClockSetBack", 0, 35 * second, {9, 59, 55}, 35, "09:59:55  (00:00:35)"},
        // the end of summer time: 03:00 becomes 02:00, 18 s after a key at 02:59:50
        ClockCase{"EndOfSummerTime", 0, 18 * second, {2, 0, 8}, 18, "02:00:08  (00:00:18)"},
        ClockCase{"AtTheStart", 7 * second, 7 * second, {8, 5, 9}, 0, "08:05:09  (00:00:00)"},
        ClockCase{"NearlyADay", 0, 86398 * second, {23, 59, 59}, 86398, "23:59:59  (23:59:58)"},
        ClockCase{"OverADay", 0, 90061 * second, {1, 1, 1}, 90061, "01:01:01  (25:01:01)"},
        // a hundred hours and more do not fit the field's two digits: its largest time, inside it
        ClockCase{"OverAHundredHours", 0, 362656 * second, {4, 44, 16}, 362656, "04:44:16  (99:59:59)"}),
    // clang-format on
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LessonClockStart, BeforeTheStartGivesOneSecondAndDrawsNothing) {
  LessonClock clock;
  clock.pos = clockAt;
  EXPECT_EQ(elapsedSeconds(clock, 5 * second), 1);

  platform::Console console;
  console.setForeground(colour::yellow);
  const platform::Console untouched = console;
  drawClock(clock, console, {12, 0, 0}, elapsedSeconds(clock, 5 * second));
  EXPECT_TRUE(sameGrid(console, untouched));
  EXPECT_EQ(console.attribute(), colour::yellow);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(LessonClockStart, ALaterStartKeepsTheFirstTime) {
  LessonClock clock;
  startClock(clock, 40 * second);
  startClock(clock, 60 * second);
  EXPECT_TRUE(clock.started);
  EXPECT_EQ(clock.startMs, 40 * second);
  EXPECT_EQ(elapsedSeconds(clock, 125 * second), 85);
}

}  // namespace
}  // namespace tukej
