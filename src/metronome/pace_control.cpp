// The pace control: the learner's on/off state and pace (keystrokes per minute), handed to the
// metronome's shared settings and shown by its marker row.
#include "metronome/pace_control.hpp"

#include "metronome/metronome.hpp"

namespace tukej {

namespace {

constexpr std::int16_t slowestStart = 50;
constexpr std::int16_t slowest = 45;
constexpr std::int16_t fastest = 325;
constexpr std::int16_t paceStep = 5;

}  // namespace

void PaceControl::toggleMetronome(const SpeedMeter& meter, ScreenPos markerPos, platform::Console& console) {
  metronomeOn = !metronomeOn;
  if (metronomeOn) {
    // No upper limit: a speed above the scale starts a fast metronome with no marker shown.
    pace = static_cast<std::int16_t>(meter.currentSpeed());
    if (pace < slowestStart) pace = slowestStart;
    Metronome::setPace(static_cast<std::uint16_t>(pace));
  }
  // The period is set before enabling; switching off moves the marker to the cell for 0 first.
  drawMetronomeMarker(markerPos, console, metronomeOn ? static_cast<std::uint16_t>(pace) : std::uint16_t{0});
  Metronome::setEnabled(metronomeOn);
}

void PaceControl::paceDown(ScreenPos markerPos, platform::Console& console) {
  if (!metronomeOn) return;
  pace = static_cast<std::int16_t>(pace - paceStep);
  if (pace < slowest) pace = slowest;
  Metronome::setPace(static_cast<std::uint16_t>(pace));
  drawMetronomeMarker(markerPos, console, static_cast<std::uint16_t>(pace));
}

void PaceControl::paceUp(ScreenPos markerPos, platform::Console& console) {
  if (!metronomeOn) return;
  pace = static_cast<std::int16_t>(pace + paceStep);
  if (pace > fastest) pace = fastest;
  Metronome::setPace(static_cast<std::uint16_t>(pace));
  drawMetronomeMarker(markerPos, console, static_cast<std::uint16_t>(pace));
}

void PaceControl::stopMetronome() {
  Metronome::setEnabled(false);
  metronomeOn = false;
}

}  // namespace tukej
