// The speed meter: intervals between keys in hundredths of a second of the monotonic clock, speeds
// in keystrokes per minute over the newest eleven, as stored in the panel after each interval.
#include "stats/speed_meter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.hpp"
#include "platform/console.hpp"
#include "stats/speed_panel.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

// The monotonic clock's milliseconds at a count of hundredths; a reading between two hundredths
// counts as the earlier one.
std::int64_t timeAt(std::int64_t hundredths) { return hundredths * 10 + 7; }

constexpr std::int32_t morning = 9 * 360000;

// A line's keys: the first at firstKeyAt, then one after each interval.
void typeIntervals(SpeedMeter& meter, SpeedPanel& panel, platform::Console& console,
                   const std::vector<std::int32_t>& intervals, std::int32_t firstKeyAt = morning) {
  std::int32_t t = firstKeyAt;
  meter.firstKey(timeAt(t));
  for (const std::int32_t d : intervals) {
    t += d;
    meter.nextKey(timeAt(t), panel, console);
  }
}

std::vector<std::int32_t> repeated(std::int32_t interval, int count) {
  return std::vector<std::int32_t>(static_cast<std::size_t>(count), interval);
}

std::vector<std::int32_t> concat(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SpeedCase {
  const char* name;
  std::vector<std::int32_t> intervals;
  std::int16_t minSpeed;
  std::int16_t averageSpeed;
  std::int16_t maxSpeed;
  std::int32_t firstKeyAt = morning;
};

class SpeedsAfterIntervals : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedsAfterIntervals, PanelHoldsTheLimitedSpeeds) {
  const SpeedCase& c = GetParam();
  SpeedMeter meter;
  SpeedPanel panel;
  platform::Console console;
  typeIntervals(meter, panel, console, c.intervals, c.firstKeyAt);
  EXPECT_EQ(panel.minSpeed, c.minSpeed);
  EXPECT_EQ(panel.averageSpeed, c.averageSpeed);
  EXPECT_EQ(panel.maxSpeed, c.maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeedsAfterIntervals,
    // clang-format off
    ::testing::Values(
        SpeedCase{"OneIntervalOf30", {30}, 200, 200, 200},
        // average 12000 / 90; the shortest pair 30 and 60, the longest 60 twice
        SpeedCase{"IntervalsOf30And60", {30, 60}, 100, 133, 133},
        SpeedCase{"TenHundredthsRaisedTo19", {10}, 315, 315, 315},
        // the newest 0 keeps the shortest pair at 0: maximum 6000 / 19; the minimum 150 is lowered
        // to the average 18000 / 130
        SpeedCase{"NewestIntervalZero", {50, 80, 0}, 138, 138, 315},
        // a zero interval is never the shortest: the pair stays 20 and 20; average 24000 / 420
        SpeedCase{"ZeroIntervalNotShortest", {0, 200, 200, 20}, 30, 57, 300},
        // an equal longest interval moves the longest into L': the pair 90 and 90
        SpeedCase{"EqualLongestIntervals", {90, 90, 60}, 66, 75, 100},
        // the longest pair 12000 is cut to 6000; average 66000 / 12300
        SpeedCase{"TwoMinutePauseNewest", concat(repeated(30, 10), {12000}), 1, 5, 200},
        // 66000 / 19 above the scale; the maximum 315 raised to the average
        SpeedCase{"AverageAboveTheScale", repeated(1, 11), 315, 325, 325},
        // a pause of 7 s among keys 0.3 s apart (as over midnight): the pause weighs as itself
        SpeedCase{"SevenSecondPause", concat(repeated(30, 5), {700}), 8, 42, 200},
        // the minute-long interval is the twelfth newest and drops out; the 60 is the eleventh
        SpeedCase{"WindowOfTheElevenNewest", concat({6000, 60}, repeated(30, 10)), 133, 183, 200}),
    // clang-format on
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SpeedMeterHistory, FirstIntervalGoesToIndexOneAndIndexZeroStaysEmpty) {
  SpeedMeter meter;
  SpeedPanel panel;
  platform::Console console;
  typeIntervals(meter, panel, console, {30, 60});
  EXPECT_EQ(meter.newest, 2);
  EXPECT_EQ(meter.intervals[0], 0);
  EXPECT_EQ(meter.intervals[1], 30);
  EXPECT_EQ(meter.intervals[2], 60);
}

// After many more keys than the history holds, the speeds read as those of the newest eleven
// intervals typed alone, and go on with the keys after them.
TEST(SpeedMeterHistory, AFullHistoryGivesTheSpeedsOfItsNewestIntervals) {
  std::vector<std::int32_t> intervals;
  for (std::int32_t k = 1; k <= 85; ++k) intervals.push_back(k);  // interval k is k hundredths
  SpeedMeter meter;
  SpeedPanel panel;
  platform::Console console;
  typeIntervals(meter, panel, console, intervals);
  SpeedMeter fresh;
  SpeedPanel freshPanel;
  platform::Console freshConsole;
  typeIntervals(fresh, freshPanel, freshConsole, std::vector<std::int32_t>(intervals.end() - 11, intervals.end()));
  EXPECT_EQ(panel.minSpeed, freshPanel.minSpeed);
  EXPECT_EQ(panel.averageSpeed, freshPanel.averageSpeed);
  EXPECT_EQ(panel.maxSpeed, freshPanel.maxSpeed);
  EXPECT_EQ(panel.averageSpeed, 75);  // 11 × 6000 / (75 + ... + 85)

  std::int32_t t = morning + 85 * 86 / 2;
  for (int key = 0; key < 11; ++key) meter.nextKey(timeAt(t += 30), panel, console);
  EXPECT_EQ(panel.minSpeed, 200);
  EXPECT_EQ(panel.averageSpeed, 200);
  EXPECT_EQ(panel.maxSpeed, 200);
}

TEST(SpeedMeterHistory, FirstKeyOfALineRecordsNoInterval) {
  SpeedMeter meter;
  SpeedPanel panel;
  platform::Console console;
  typeIntervals(meter, panel, console, {30});
  meter.firstKey(timeAt(10 * 360000));  // a new line an hour later
  meter.nextKey(timeAt(10 * 360000 + 60), panel, console);
  EXPECT_EQ(meter.newest, 2);
  EXPECT_EQ(meter.intervals[2], 60);
  EXPECT_EQ(panel.averageSpeed, 133);  // 30 and 60, without the hour
}

// Each interval redraws the figures row and the bar whole, in their colours: a learner reads the
// speeds of the newest keys after every one.
TEST(SpeedMeterPanel, EachKeyRedrawsTheFiguresAndTheBar) {
  SpeedMeter meter;
  SpeedPanel panel;
  panel.figuresPos = {3, 21};
  panel.barPos = {3, 23};
  platform::Console console;
  const std::string block(1, '\xDB');
  const struct {
    std::vector<std::int32_t> intervals;
    std::string figures;  // columns 3 to 40 of row 21
    std::string bar;      // the 66 cells from column 3 of row 23
  } steps[] = {
      {{30}, "min: 200    průměr: 200     max: 200  "_cp, std::string(40, ' ') + block + std::string(25, ' ')},
      {{60},
       "min: 100    průměr: 133     max: 133  "_cp,
       std::string(20, ' ') + std::string(7, '<') + block + std::string(38, ' ')},
  };
  std::int32_t t = morning;
  meter.firstKey(timeAt(t));
  for (const auto& step : steps) {
    for (const std::int32_t d : step.intervals) meter.nextKey(timeAt(t += d), panel, console);
    EXPECT_EQ(console.rowBytes(21).substr(2, 38), step.figures);
    EXPECT_EQ(console.rowBytes(23).substr(2, 66), step.bar);
  }
  const auto foreground = [&console](int column, int row) { return console.cell(column, row).attribute & 0x0F; };
  EXPECT_EQ(foreground(3, 21), colour::lightRed);         // min
  EXPECT_EQ(foreground(15, 21), colour::lightGreen);      // průměr
  EXPECT_EQ(foreground(31, 21), colour::cyan);            // max
  EXPECT_EQ(foreground(3 + 20, 23), colour::lightRed);    // the first '<', at 100
  EXPECT_EQ(foreground(3 + 27, 23), colour::lightGreen);  // the block, at 135
}

struct CurrentSpeedCase {
  const char* name;
  std::vector<std::int32_t> intervals;
  std::int32_t speed;
};

TEST(CurrentSpeed, AveragesTheNewestElevenWithTheSumCutToAMinute) {
  const CurrentSpeedCase cases[] = {
      {"no interval yet", {}, 0},
      {"30 and 60", {30, 60}, 133},
      {"ten hundredths", {10}, 315},
      {"three intervals over a minute", repeated(3000, 3), 3},
      {"a long pause among eleven", concat(repeated(30, 10), {12000}), 11},
      {"the twelfth newest left out", concat({6000, 60}, repeated(30, 10)), 183},
  };
  for (const CurrentSpeedCase& c : cases) {
    SpeedMeter meter;
    SpeedPanel panel;
    platform::Console console;
    typeIntervals(meter, panel, console, c.intervals);
    EXPECT_EQ(meter.currentSpeed(), c.speed) << c.name;
  }
}

}  // namespace
}  // namespace tukej
