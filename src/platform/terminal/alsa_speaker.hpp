// The speaker as a tone generator: a thread opens ALSA's "default" PCM and feeds it a square wave
// at the sounding voice's frequency (hertz), in periods of about 5 ms, sleeping while nothing
// sounds. The device is opened on that thread, so a device whose open blocks (a busy one, a file
// nobody reads) never holds the program: after openBound it counts as missing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/platform.hpp"

namespace tukej::platform {

class AlsaSpeaker {
 public:
  static constexpr unsigned sampleRate = 48000;
  static constexpr std::chrono::milliseconds openBound{500};

  AlsaSpeaker() = default;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;
  ~AlsaSpeaker() { close(); }

  // Starts the tone thread, which opens the default PCM; returns at once. ALSA's own messages
  // never reach the screen.
  void open();
  // Whether tones go to the device: true once it is open, and while it is still opening within
  // openBound (a tone started meanwhile sounds once it opens); false when there is none, which is
  // normal, or its open took longer. Safe from the tick thread.
  bool usable();
  // Waits at most openBound for the device's open; whether it is open.
  bool waitForDevice();
  // Silences the speaker and ends the thread, which closes the PCM. A thread stuck in a write
  // to a device that takes no more samples is left behind after a short wait, so no way out of
  // the program waits for the device. Idempotent.
  void close();
  // How far ahead of what is heard the generator may have written: ALSA's buffer and one period
  // (a device drops that when a tone stops; a recording keeps it). Known once the device is open.
  double writeAheadSeconds() const;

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
  std::jthread thread_;
};

}  // namespace tukej::platform
