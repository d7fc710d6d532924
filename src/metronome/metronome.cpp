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
  // A tone that is a ring at its start needs no tick at its stop, and a speaker that makes nothing
  // of tones needs none at the start either: the ticks wake the source only for what is heard.
  const platform::ToneKind kind = services->toneKind();
  const bool held = kind == platform::ToneKind::held;
  // The ticks passed over in a rest are ticks of the cycle like the others.
  auto count = static_cast<std::uint16_t>(tickCount_.load() + 1 + chain.takeRested());
  const std::uint16_t ticks = period_.load();
  const bool on = enabled_.load();
  const bool sounding = on && kind != platform::ToneKind::silent;
  // The tone stops at the end of every cycle, enabled or not.
  if (count > ticks) {
    count = 0;
    if (held) services->stopTone(platform::Voice::click);
  }
  tickCount_.store(count);
  // Only the ticks that start or stop a click do anything, so the ones before the next of them
  // rest; a metronome not heard, at the end of its cycle, has nothing more to do until a setting
  // changes.
  std::uint32_t rest = platform::TickChain::untilEnded;
  if (count == ticks && sounding) {
    services->startTone(platform::Voice::click, static_cast<std::uint16_t>(toneHz_.load()));
    if (!held) {
      // The cycle's end has no tone to stop: the count stands one before the next cycle's first
      // tick, and the ticks rest until the next start.
      tickCount_.store(0xFFFF);
      rest = ticks;
    }
  }
  if (rest == platform::TickChain::untilEnded && (sounding || count != 0)) {
    const std::uint32_t next = sounding && count < ticks ? ticks : ticks + 1u;
    rest = next - count - 1u;
  }
  chain.restFor(rest);
  // The second look at the settings catches a change that came between the first and the rest,
  // whose ending of the rest the rest would undo.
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
