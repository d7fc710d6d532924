// The learner's control of the metronome inside a lesson: F6 switches it on at the measured speed
// or off, F7 and F8 change the pace by 5 keystrokes per minute (45 to 325), a lesson's end stops it.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"
#include "stats/speed_meter.hpp"

namespace tukej {

struct PaceControl {
  bool metronomeOn = false;
  std::int16_t pace = 0;  // keystrokes per minute

  // F6.
  void toggleMetronome(const SpeedMeter& meter, ScreenPos markerPos, platform::Console& console);
  // F7; nothing while the metronome is off.
  void paceDown(ScreenPos markerPos, platform::Console& console);
  // F8; nothing while the metronome is off.
  void paceUp(ScreenPos markerPos, platform::Console& console);
  // The end of a lesson, and the menu: silence without drawing.
  void stopMetronome();
};

}  // namespace tukej
