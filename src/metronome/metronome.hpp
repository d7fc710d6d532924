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
  // Installs onTick into platform.tick unless a Metronome has done so already.
  explicit Metronome(platform::Platform& platform);
  // Puts the previous tick handler back if this object installed onTick; stops the click.
  ~Metronome();
  Metronome(const Metronome&) = delete;
  Metronome& operator=(const Metronome&) = delete;

  // The tick handler: runs on the tick thread, so it only loads and stores the atomics below.
  static void onTick();

  static void setEnabled(std::int16_t flag);
  // period = 1090 / pace rounded (at least 1); pace in keystrokes per minute, at least 1.
  static void setPace(std::uint16_t pace);
  // period = milliseconds / 55 rounded (at least 1).
  static void setPeriodMs(std::uint16_t milliseconds);
  static void setToneFrequency(std::int16_t hertz);

  // Puts the shared settings back to their start-up values. The program builds its one Metronome
  // once and never calls this; tests build a fresh Metronome over a fresh platform each time and
  // need the install to happen again.
  static void resetForTests();

  // The one copy of the settings shared by every Metronome and the handler. The main flow writes
  // period, enabled and toneHz with single stores; tickCount belongs to the handler alone.
  static inline std::atomic<std::int16_t> handlerInstalled{0};
  static inline std::atomic<std::int16_t> toneHz{50};
  static inline std::atomic<std::uint16_t> period{19};
  static inline std::atomic<std::int16_t> enabled{0};
  static inline std::atomic<std::uint16_t> tickCount{0};
  static inline std::atomic<platform::TickHandler> previousTickHandler{nullptr};
  // The speaker of the platform the installing Metronome was given.
  static inline std::atomic<platform::Platform*> speaker{nullptr};

  std::int16_t ownsTickHandler = 0;

 private:
  platform::Platform& platform_;
};

// The marker row at scalePos: a diamond in the cell (one per 5 keystrokes per minute, 0 to
// 325) for the first value at or above pace, none when pace is above 325; white, coloured output.
void drawMetronomeMarker(ScreenPos scalePos, platform::Console& console, std::uint16_t pace);

}  // namespace tukej
