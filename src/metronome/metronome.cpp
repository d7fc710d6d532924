// The metronome's tick handler, its settings and its marker row. Periods count timer ticks of
// about 55 ms; paces are keystrokes per minute.
#include "metronome/metronome.hpp"

#include "stats/speed_panel.hpp"
#include "text/text_storage.hpp"

namespace tukej {

namespace {

constexpr std::int16_t startToneHz = 50;
constexpr std::uint16_t startPeriod = 19;

}  // namespace

Metronome::Metronome(platform::Platform& platform) : platform_(platform) {
  if (handlerInstalled_) return;
  // Everything the handler reads is in place before it can run for the first time.
  toneHz_.store(startToneHz);
  period_.store(startPeriod);
  enabled_.store(false);
  tickCount_.store(0);
  speaker_.store(&platform);
  previousTickHandler_.store(platform.tick.handler());
  platform.tick.install(&onTick);
  handlerInstalled_ = true;
  ownsTickHandler_ = true;
}

Metronome::~Metronome() {
  if (ownsTickHandler_) {
    platform_.tick.install(previousTickHandler_.load());
    platform_.tick.setResting(false);  // the handler before ours may want every tick
    handlerInstalled_ = false;
  }
  platform_.stopTone(platform::Voice::click);
}

void Metronome::onTick() {
  const auto count = static_cast<std::uint16_t>(tickCount_.load() + 1);
  tickCount_.store(count);
  const std::uint16_t ticks = period_.load();
  platform::Platform* const services = speaker_.load();
  if (count == ticks && enabled_.load()) {
    services->startTone(platform::Voice::click, static_cast<std::uint16_t>(toneHz_.load()));
  }
  // The tone stops at the end of every cycle, enabled or not. A disabled metronome has nothing
  // more to do, so the ticks may rest until it is enabled; the second look at enabled catches an
  // enabling that came between the first and the rest.
  if (count > ticks) {
    tickCount_.store(0);
    services->stopTone(platform::Voice::click);
    if (!enabled_.load()) {
      services->tick.setResting(true);
      if (enabled_.load()) services->tick.setResting(false);
    }
  }
  platform::TickChain::passOn(previousTickHandler_.load());
}

void Metronome::setEnabled(bool on) {
  enabled_.store(on);
  if (on && handlerInstalled_) speaker_.load()->tick.setResting(false);
}

void Metronome::setPace(std::uint16_t pace) {
  const auto ticks = static_cast<std::uint16_t>((pace / 2 + 1090) / pace);
  period_.store(ticks == 0 ? std::uint16_t{1} : ticks);
}

void Metronome::setPeriodMs(std::uint16_t milliseconds) {
  const auto ticks = static_cast<std::uint16_t>((std::uint32_t{milliseconds} + 27) / 55);
  period_.store(ticks == 0 ? std::uint16_t{1} : ticks);
}

void Metronome::setToneFrequency(std::int16_t hertz) { toneHz_.store(hertz); }

void drawMetronomeMarker(ScreenPos scalePos, platform::Console& console, std::uint16_t pace) {
  TextStorage<80> storage;
  TextBuffer& row = storage.buffer;
  const auto pastPace = static_cast<std::uint16_t>(pace + speedScaleStep);
  for (std::uint16_t v = 0; v <= speedScaleTop; v = static_cast<std::uint16_t>(v + speedScaleStep)) {
    row.appendChar(pace <= v && v < pastPace ? '\x04' : ' ');
  }
  console.setForeground(colour::white);
  console.moveTo(scalePos.column, scalePos.row);
  console.colouredPrint("%s", row.text);
}

}  // namespace tukej
