// The speaker as a tone generator: a thread feeds ALSA's "default" PCM a square wave at the
// sounding voice's frequency (hertz), in periods of about 5 ms, and sleeps while nothing sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "platform/platform.hpp"

namespace tukej::platform {

class AlsaSpeaker {
 public:
  static constexpr unsigned sampleRate = 48000;

  AlsaSpeaker() = default;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;
  ~AlsaSpeaker() { close(); }

  // Opens the default PCM and starts the tone thread. False when there is no usable sound
  // device, which is normal; ALSA's own messages never reach the screen.
  bool open();
  // Silences the speaker and ends the thread, which closes the PCM. A thread stuck in a write
  // to a device that takes no more samples is left behind after a short wait, so no way out of
  // the program waits for the device. Idempotent.
  void close();
  // How far ahead of what is heard the generator may have written: ALSA's buffer and one period
  // (a device drops that when a tone stops; a recording keeps it).
  double writeAheadSeconds() const { return writeAheadSeconds_; }

  // The beep sounds over the click: while a beep sounds, a click neither re-pitches nor ends it.
  // Both only store atomics and wake the thread: safe from the tick thread, never blocking.
  void start(Voice voice, std::uint16_t hertz);
  void stop(Voice voice);

  // Keeps both voices silent until release(), and waits a short while at most until the thread
  // has dropped what the device still held.
  void hold();
  void release();

 private:
  // What the tone thread works with, shared with it so that a thread left behind outlives the
  // speaker safely.
  struct Generator;

  std::shared_ptr<Generator> generator_;
  double writeAheadSeconds_ = 0;
  std::jthread thread_;
};

}  // namespace tukej::platform
