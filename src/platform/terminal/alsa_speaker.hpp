// The speaker as a tone generator: a thread feeds ALSA's "default" PCM a square wave at the
// sounding voice's frequency (hertz), in periods of about 5 ms, and sleeps while nothing sounds.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/platform.hpp"

struct _snd_pcm;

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
  // Silences the speaker, ends the thread and closes the PCM. Idempotent.
  void close();
  bool isOpen() const { return pcm_ != nullptr; }
  // How far ahead of what is heard the generator may have written: ALSA's buffer and one period
  // (a device drops that when a tone stops; a recording keeps it).
  double writeAheadSeconds() const { return static_cast<double>(bufferFrames_ + periodFrames_) / sampleRate; }

  // The beep sounds over the click: while a beep sounds, a click neither re-pitches nor ends it.
  // Both only store atomics and wake the thread: safe from the tick thread, never blocking.
  void start(Voice voice, std::uint16_t hertz);
  void stop(Voice voice);

 private:
  void run(std::stop_token stop);
  std::uint16_t soundingHertz() const;
  void changed();

  std::atomic<std::uint16_t> beepHertz_{0};
  std::atomic<std::uint16_t> clickHertz_{0};
  std::atomic<std::uint32_t> changes_{0};  // bumped on every change; the idle thread waits on it
  _snd_pcm* pcm_ = nullptr;
  unsigned long bufferFrames_ = 0;
  unsigned long periodFrames_ = 0;
  std::jthread thread_;
};

}  // namespace tukej::platform
