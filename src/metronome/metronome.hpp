// The metronome: a timer-tick handler that counts ticks (about 55 ms each) and sounds a one-tick
// click once per cycle of period + 1 ticks, and the marker row of its pace above the speed bar.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.hpp"
#include "platform/tick.hpp"
#include "platform/types.hpp"

namespace tukej {

class Metronome {
 public:
  // Installs onTick into platform.tick, with the settings at their start-up values, unless another
  // Metronome has done so and still lives.
  explicit Metronome(platform::Platform& platform);
  // Puts the previous tick handler back if this object installed onTick; stops the click.
  ~Metronome();
  Metronome(const Metronome&) = delete;
  Metronome& operator=(const Metronome&) = delete;

  // The tick handler: runs on the tick thread, so it only loads and stores the shared atomics.
  static void onTick();

  static void setEnabled(bool on);
  // period = 1090 / pace rounded (at least 1); pace in keystrokes per minute, at least 1.
  static void setPace(std::uint16_t pace);
  // period = milliseconds / 55 rounded (at least 1).
  static void setPeriodMs(std::uint16_t milliseconds);
  static void setToneFrequency(std::int16_t hertz);

  // The settings as the handler sees them: the cycle's period in ticks, whether it clicks, and the
  // ticks counted in the running cycle.
  static std::uint16_t period() { return period_.load(); }
  static bool enabled() { return enabled_.load(); }
  static std::uint16_t tickCount() { return tickCount_.load(); }

  bool ownsTickHandler() const { return ownsTickHandler_; }

 private:
  static void endRest();

  // The one copy of the settings shared by every Metronome and the handler. The main flow writes
  // period, enabled and toneHz with single stores; tickCount belongs to the handler alone.
  static inline std::atomic<std::int16_t> toneHz_{50};
  static inline std::atomic<std::uint16_t> period_{19};
  static inline std::atomic<bool> enabled_{false};
  static inline std::atomic<std::uint16_t> tickCount_{0};
  static inline std::atomic<platform::TickHandler> previousTickHandler_{nullptr};
  // The speaker of the platform the installing Metronome was given.
  static inline std::atomic<platform::Platform*> speaker_{nullptr};
  // Whether a living Metronome has onTick installed; the main flow alone reads it.
  static inline bool handlerInstalled_ = false;

  platform::Platform& platform_;
  bool ownsTickHandler_ = false;
};

// The marker row at scalePos: a diamond in the cell (one per 5 keystrokes per minute, 0 to
// 325) for the first value at or above pace, none when pace is above 325; white, coloured output.
void drawMetronomeMarker(ScreenPos scalePos, platform::Console& console, std::uint16_t pace);

}  // namespace tukej
