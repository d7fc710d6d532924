// The lesson clock: start time, elapsed seconds with the borrows of hours, minutes and seconds,
// and the clock field "hh:mm:ss  (hh:mm:ss)" on the console grid.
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
  WallTime start;
  WallTime now;
  std::int32_t seconds;
  const char* field;
};

class ClockReadings : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockReadings, ElapsedSecondsAndFieldAgree) {
  const ClockCase& c = GetParam();
  LessonClock clock;
  clock.pos = clockAt;
  startClock(clock, c.start);
  EXPECT_EQ(elapsedSeconds(clock, c.now), c.seconds);

  platform::Console console;
  console.setForeground(colour::yellow);
  drawClock(clock, console, c.now);
  const std::string field = c.field;
  EXPECT_EQ(console.rowBytes(clockAt.row).substr(clockAt.column - 1, field.size()), field);
  for (int i = 0; i < static_cast<int>(field.size()); ++i) {
    EXPECT_EQ(console.cell(clockAt.column + i, clockAt.row).attribute, colour::lightGrey) << "column " << i;
  }
  EXPECT_EQ(console.cell(clockAt.column + static_cast<int>(field.size()), clockAt.row), platform::Cell{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockReadings,
    // clang-format off
    ::testing::Values(
        ClockCase{"Minute25Seconds", {10, 15, 40}, {10, 17, 5}, 85, "10:17:05  (00:01:25)"},
        ClockCase{"OverMidnight", {23, 50, 0}, {0, 10, 0}, 1200, "00:10:00  (00:20:00)"},
        // h 0 and m -10 borrow to h -1, m 50
        ClockCase{"ReadBeforeTheStart", {10, 30, 0}, {10, 20, 0}, -600, "10:20:00  (-1:50:00)"},
        // seconds -59 and minutes -59 borrow all the way up to the hour
        ClockCase{"BorrowThroughTheHour", {10, 59, 59}, {11, 0, 0}, 1, "11:00:00  (00:00:01)"},
        ClockCase{"AtTheStart", {8, 5, 9}, {8, 5, 9}, 0, "08:05:09  (00:00:00)"},
        ClockCase{"NearlyADay", {0, 0, 1}, {23, 59, 59}, 86398, "23:59:59  (23:59:58)"}),
    // clang-format on
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LessonClockStart, BeforeTheStartGivesOneSecondAndDrawsNothing) {
  LessonClock clock;
  clock.pos = clockAt;
  EXPECT_EQ(elapsedSeconds(clock, {12, 0, 0}), 1);

  platform::Console console;
  console.setForeground(colour::yellow);
  const platform::Console untouched = console;
  drawClock(clock, console, {12, 0, 0});
  EXPECT_TRUE(sameGrid(console, untouched));
  EXPECT_EQ(console.attribute(), colour::yellow);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(LessonClockStart, ALaterStartKeepsTheFirstTime) {
  LessonClock clock;
  startClock(clock, {10, 15, 40});
  startClock(clock, {10, 16, 0});
  EXPECT_TRUE(clock.started);
  EXPECT_EQ(clock.startHour, 10);
  EXPECT_EQ(clock.startMinute, 15);
  EXPECT_EQ(clock.startSecond, 40);
  EXPECT_EQ(elapsedSeconds(clock, {10, 17, 5}), 85);
}

}  // namespace
}  // namespace tukej
