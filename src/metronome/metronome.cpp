// The metronome's tick handler, its settings and its marker row. Periods count timer ticks of
// about 55 ms; paces are keystrokes per minute.
#include "metronome/metronome.hpp"

#include "stats/speed_panel.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

namespace {

constexpr std::int16_t startToneHz = 50;
constexpr std::uint16_t startPeriod = 19;

}  // namespace

Metronome::Metronome(platform::Platform& platform) : platform_(platform) {
  if (handlerInstalled.load() != 0) return;
  // Everything the handler reads is in place before it can run for the first time.
  speaker.store(&platform);
  previousTickHandler.store(platform.tick.handler());
  platform.tick.install(&onTick);
  handlerInstalled.store(1);
  ownsTickHandler = 1;
}

Metronome::~Metronome() {
  if (ownsTickHandler != 0) {
    platform_.tick.install(previousTickHandler.load());
    platform_.tick.setResting(false);  // the handler before ours may want every tick
  }
  platform_.stopTone(platform::Voice::click);
}

void Metronome::onTick() {
  const auto count = static_cast<std::uint16_t>(tickCount.load() + 1);
  tickCount.store(count);
  const std::uint16_t ticks = period.load();
  platform::Platform* const services = speaker.load();
  if (count == ticks && enabled.load() != 0) {
    services->startTone(platform::Voice::click, static_cast<std::uint16_t>(toneHz.load()));
  }
  // The tone stops at the end of every cycle, enabled or not. A disabled metronome has nothing
  // more to do, so the ticks may rest until it is enabled; the second look at enabled catches an
  // enabling that came between the first and the rest.
  if (count > ticks) {
    tickCount.store(0);
    services->stopTone(platform::Voice::click);
    if (enabled.load() == 0) {
      services->tick.setResting(true);
      if (enabled.load() != 0) services->tick.setResting(false);
    }
  }
  platform::TickChain::passOn(previousTickHandler.load());
}

void Metronome::setEnabled(std::int16_t flag) {
  enabled.store(flag);
  platform::Platform* const services = speaker.load();
  if (flag != 0 && services != nullptr) services->tick.setResting(false);
}

void Metronome::setPace(std::uint16_t pace) {
  const auto ticks = static_cast<std::uint16_t>((pace / 2 + 1090) / pace);
  period.store(ticks == 0 ? std::uint16_t{1} : ticks);
}

void Metronome::setPeriodMs(std::uint16_t milliseconds) {
  const auto ticks = static_cast<std::uint16_t>((std::uint32_t{milliseconds} + 27) / 55);
  period.store(ticks == 0 ? std::uint16_t{1} : ticks);
}

void Metronome::setToneFrequency(std::int16_t hertz) { toneHz.store(hertz); }

void Metronome::resetForTests() {
  handlerInstalled.store(0);
  toneHz.store(startToneHz);
  period.store(startPeriod);
  enabled.store(0);
  tickCount.store(0);
  previousTickHandler.store(nullptr);
  speaker.store(nullptr);
}

void drawMetronomeMarker(ScreenPos scalePos, platform::Console& console, std::uint16_t pace) {
  char storage[81];
  TextBuffer row(storage, 80);
  const auto pastPace = static_cast<std::uint16_t>(pace + speedScaleStep);
  for (std::uint16_t v = 0; v <= speedScaleTop; v = static_cast<std::uint16_t>(v + speedScaleStep)) {
    row.appendChar(pace <= v && v < pastPace ? '\x04' : ' ');
  }
  console.setForeground(colour::white);
  console.moveTo(scalePos.column, scalePos.row);
  console.colouredPrint("%s", row.text);
}

}  // namespace tukej
