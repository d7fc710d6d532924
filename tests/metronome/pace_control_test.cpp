// The pace control: F6, F7, F8 and a lesson's end, seen in the metronome's shared settings and
// in the marker row above the speed bar (one cell per 5 keystrokes per minute, 0 to 325).
#include "metronome/pace_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metronome/metronome.hpp"
#include "platform/console.hpp"
#include "platform/scripted/scripted_platform.hpp"

namespace tukej {
namespace {

constexpr ScreenPos scaleAt{8, 21};
constexpr int noMarker = -1;
constexpr int rowUntouched = -2;

// A meter holding these intervals (hundredths), the newest last.
SpeedMeter meterWith(const std::vector<std::int32_t>& intervals) {
  SpeedMeter meter;
  for (const std::int32_t d : intervals) meter.intervals[++meter.newest] = d;
  return meter;
}

// The marker row's cells: markerCell the diamond's cell, noMarker for none, rowUntouched when
// nothing may have been drawn.
void expectMarkerRow(const platform::Console& console, int markerCell, const std::string& name) {
  for (int k = 0; k < 66; ++k) {
    const platform::Cell& cell = console.cell(scaleAt.column + k, scaleAt.row);
    if (markerCell == rowUntouched) {
      EXPECT_EQ(cell, platform::Cell{}) << name << ", cell for " << 5 * k;
      continue;
    }
    EXPECT_EQ(cell.byte, k == markerCell ? 4 : ' ') << name << ", cell for " << 5 * k;
    EXPECT_EQ(cell.attribute & 0x0F, colour::white) << name << ", cell for " << 5 * k;
  }
  if (markerCell != rowUntouched) {
    EXPECT_EQ(console.attribute() & 0x0F, colour::white) << name << ", left white";
  }
  EXPECT_EQ(console.cell(scaleAt.column + 66, scaleAt.row), platform::Cell{}) << name << ", past the row";
}

struct PaceCase {
  const char* name;
  std::vector<std::int32_t> intervals;  // the measured speed F6 starts from
  const char* keys;                     // '6' F6, '7' F7, '8' F8, 's' the lesson ends
  bool metronomeOn;
  std::int16_t pace;
  std::uint16_t period;
  bool enabled;
  int markerCell;
};

// Each case over a fresh platform and Metronome, so from the start-up settings.
class PaceControlKeys : public ::testing::TestWithParam<PaceCase> {
 protected:
  platform::ScriptedPlatform machine;
  Metronome metronome{machine};
};

TEST_P(PaceControlKeys, SettingsAndMarkerAfterTheKeys) {
  const PaceCase& c = GetParam();
  const SpeedMeter meter = meterWith(c.intervals);
  platform::Console console;
  PaceControl control;
  for (const char* key = c.keys; *key != '\0'; ++key) {
    switch (*key) {
      case '6': control.toggleMetronome(meter, scaleAt, console); break;
      case '7': control.paceDown(scaleAt, console); break;
      case '8': control.paceUp(scaleAt, console); break;
      default: control.stopMetronome(); break;
    }
  }
  EXPECT_EQ(control.metronomeOn, c.metronomeOn);
  EXPECT_EQ(control.pace, c.pace);
  EXPECT_EQ(Metronome::period(), c.period);
  EXPECT_EQ(Metronome::enabled(), c.enabled);
  expectMarkerRow(console, c.markerCell, c.name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PaceControlKeys,
    ::testing::Values(
        // no interval yet: the speed 0 is raised to 50
        PaceCase{"F6BeforeAnyInterval", {}, "6", 1, 50, 22, 1, 10},
        // 12000 / 97 = 123, marked in the cell for 125
        PaceCase{"F6At123", {48, 49}, "6", 1, 123, 9, 1, 25},
        // 12000 / 30 = 400: no upper limit, no marker on the scale
        PaceCase{"F6At400", {15, 15}, "6", 1, 400, 3, 1, noMarker},
        PaceCase{"F8After400", {15, 15}, "68", 1, 325, 3, 1, 65},
        PaceCase{"F7After400", {15, 15}, "67", 1, 395, 3, 1, noMarker},
        PaceCase{"F8AtTheTop", {15, 15}, "688", 1, 325, 3, 1, 65},
        PaceCase{"F7AtTheBottom", {}, "677", 1, 45, 24, 1, 9},
        PaceCase{"F8From123", {48, 49}, "68", 1, 128, 9, 1, 26},
        PaceCase{"F7AndF8WhileOff", {}, "78", 0, 0, 19, 0, rowUntouched},
        // switching off marks the cell for 0 and keeps the pace
        PaceCase{"F6Twice", {}, "66", 0, 50, 22, 0, 0},
        PaceCase{"F7AndF8AfterSwitchingOff", {}, "6678", 0, 50, 22, 0, 0},
        // the lesson's end silences without drawing; F7 then changes nothing
        PaceCase{"LessonEnds", {}, "6s7", 0, 50, 22, 0, 10},
        PaceCase{"F6AfterTheLessonEnded", {48, 49}, "6s6", 1, 123, 9, 1, 25}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
// clang-format on

}  // namespace
}  // namespace tukej
