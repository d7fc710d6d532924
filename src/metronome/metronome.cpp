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
    platform_.tick.endRest();  // the handler before ours may want every tick
    handlerInstalled_ = false;
  }
  platform_.stopTone(platform::Voice::click);
}

void Metronome::onTick() {
  platform::Platform* const services = speaker_.load();
  platform::TickChain& chain = services->tick;
  // The ticks passed over in a rest are ticks of the cycle like the others.
  auto count = static_cast<std::uint16_t>(tickCount_.load() + 1 + chain.takeRested());
  tickCount_.store(count);
  const std::uint16_t ticks = period_.load();
  const bool on = enabled_.load();
  if (count == ticks && on) {
    services->startTone(platform::Voice::click, static_cast<std::uint16_t>(toneHz_.load()));
  }
  // The tone stops at the end of every cycle, enabled or not.
  if (count > ticks) {
    count = 0;
    tickCount_.store(0);
    services->stopTone(platform::Voice::click);
  }
  // Only the ticks that start or stop a click do anything, so the ones before the next of them
  // rest; a disabled metronome at the end of its cycle has nothing more to do until enabled. The
  // second look at the settings catches a change that came between the first and the rest, whose
  // ending of the rest the rest would undo.
  if (count == 0 && !on) {
    chain.restFor(platform::TickChain::untilEnded);
  } else {
    const std::uint32_t next = on && count < ticks ? ticks : ticks + 1u;
    chain.restFor(next - count - 1u);
  }
  if (period_.load() != ticks || enabled_.load() != on) chain.restFor(0);
  platform::TickChain::passOn(previousTickHandler_.load());
}

// Each change of the settings ends a rest, so the next tick due is fired and plans the rest anew.
void Metronome::setEnabled(bool on) {
  enabled_.store(on);
  endRest();
}

void Metronome::setPace(std::uint16_t pace) {
  const auto ticks = static_cast<std::uint16_t>((pace / 2 + 1090) / pace);
  period_.store(ticks == 0 ? std::uint16_t{1} : ticks);
  endRest();
}

void Metronome::setPeriodMs(std::uint16_t milliseconds) {
  const auto ticks = static_cast<std::uint16_t>((std::uint32_t{milliseconds} + 27) / 55);
  period_.store(ticks == 0 ? std::uint16_t{1} : ticks);
  endRest();
}

void Metronome::endRest() {
  if (handlerInstalled_) speaker_.load()->tick.endRest();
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
