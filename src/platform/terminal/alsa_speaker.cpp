// The ALSA tone generator: 48000 Hz mono S16, a 20 ms buffer in 5 ms periods; the PCM is
// dropped (silent, not streaming) while neither voice sounds. Writes are paced by the device and,
// where the device takes everything at once, by the steady clock.
#include "platform/terminal/alsa_speaker.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <mutex>

#include "platform/terminal/square_wave.hpp"
#include "platform/terminal/terminal_threads.hpp"

namespace tukej::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned latencyMicroseconds = 20000;
constexpr std::int16_t amplitude = 6000;
constexpr std::size_t chunkFrames = 1024;
// How long close() waits for the thread, and hold() for the device to be dropped.
constexpr auto closeWait = std::chrono::milliseconds(200);
constexpr auto holdWait = std::chrono::milliseconds(50);

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

struct AlsaSpeaker::Generator {
  enum class Device : std::uint8_t { opening, open, missing };

  // Opening until the thread has opened the device or given up, or the main flow stopped waiting.
  std::atomic<Device> device{Device::opening};
  Clock::time_point openingSince = Clock::now();
  // Set by the thread before the device counts as open.
  snd_pcm_t* pcm = nullptr;
  unsigned long periodFrames = 0;
  double writeAheadSeconds = 0;  // the device's buffer and one period

  std::atomic<std::uint16_t> beepHertz{0};
  std::atomic<std::uint16_t> clickHertz{0};
  std::atomic<bool> held{false};
  std::atomic<std::uint32_t> changes{0};  // bumped on every change; the idle thread waits on it

  // What the thread reports back, for hold() and close() to wait on with a bound.
  std::mutex mutex;
  std::condition_variable reported;
  std::uint32_t quietSince = 0;  // the change the thread last saw while it went silent
  bool finished = false;

  // Returns the change's number.
  std::uint32_t changed() {
    const std::uint32_t change = changes.fetch_add(1) + 1;
    changes.notify_one();
    return change;
  }

  std::uint16_t soundingHertz() const {
    if (held.load()) return 0;
    const std::uint16_t beep = beepHertz.load();
    return beep != 0 ? beep : clickHertz.load();
  }

  void reportQuiet(std::uint32_t seen) {
    const std::lock_guard lock(mutex);
    quietSince = seen;
    reported.notify_all();
  }

  // Sleeps while what was written since the stream started runs more than the device's buffer
  // and a period ahead of the clock: a device that blocks never gets there, one that takes
  // everything at once is held to real time instead of spinning.
  void paceByClock(Clock::time_point startedAt, std::uint64_t framesWritten) const {
    const auto written = std::chrono::duration<double>(static_cast<double>(framesWritten) / sampleRate);
    const auto allowed = std::chrono::duration<double>(writeAheadSeconds);
    const auto ahead = written - (Clock::now() - startedAt);
    if (ahead > allowed) std::this_thread::sleep_for(ahead - allowed);
  }

  // Opens the device with the tone's parameters; false when there is none to use.
  bool openDevice();
  // The device's open state, after the bound has been applied to one still opening.
  Device deviceState() {
    Device state = device.load();
    if (state == Device::opening && Clock::now() - openingSince > openBound) {
      device.compare_exchange_strong(state, Device::missing);
      state = device.load();
    }
    return state;
  }
  void reportDevice(Device state) {
    Device opening = Device::opening;
    device.compare_exchange_strong(opening, state);
    const std::lock_guard lock(mutex);
    reported.notify_all();
  }

  void reportFinished() {
    const std::lock_guard lock(mutex);
    finished = true;
    reported.notify_all();
  }

  void run(const std::stop_token& stop);
};

void AlsaSpeaker::open() {
  if (generator_ != nullptr) return;
  auto generator = std::make_shared<Generator>();
  generator_ = generator;
  startWithoutSignals(
      [&] { thread_ = std::jthread([generator](const std::stop_token& stop) { generator->run(stop); }); });
}

bool AlsaSpeaker::usable() { return generator_ != nullptr && generator_->deviceState() != Generator::Device::missing; }

bool AlsaSpeaker::waitForDevice() {
  if (generator_ == nullptr) return false;
  Generator& generator = *generator_;
  std::unique_lock lock(generator.mutex);
  generator.reported.wait_until(lock, generator.openingSince + openBound,
                                [&] { return generator.device.load() != Generator::Device::opening; });
  lock.unlock();
  return generator.deviceState() == Generator::Device::open;
}

double AlsaSpeaker::writeAheadSeconds() const {
  const bool open = generator_ != nullptr && generator_->device.load() == Generator::Device::open;
  return open ? generator_->writeAheadSeconds : 0;
}

bool AlsaSpeaker::Generator::openDevice() {
  snd_lib_error_set_handler(&quietAlsa);
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t frames = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                         latencyMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &bufferFrames, &frames) < 0 || frames == 0) {
    snd_pcm_close(pcm);
    return false;
  }
  snd_pcm_drop(pcm);
  periodFrames = frames;
  writeAheadSeconds = static_cast<double>(bufferFrames + frames) / sampleRate;
  return true;
}

void AlsaSpeaker::close() {
  if (generator_ == nullptr) return;
  Generator& generator = *generator_;
  generator.beepHertz.store(0);
  generator.clickHertz.store(0);
  thread_.request_stop();
  generator.changed();
  bool finished = false;
  {
    std::unique_lock lock(generator.mutex);
    finished = generator.reported.wait_for(lock, closeWait, [&] { return generator.finished; });
  }
  // A thread still in a write waits on a device that takes no more samples; it ends with the
  // process, and closes the PCM itself should the write ever return.
  if (finished) thread_.join();
  else thread_.detach();
  generator_.reset();
}

void AlsaSpeaker::start(Voice voice, std::uint16_t hertz) {
  if (generator_ == nullptr) return;
  (voice == Voice::beep ? generator_->beepHertz : generator_->clickHertz).store(hertz);
  generator_->changed();
}

void AlsaSpeaker::stop(Voice voice) {
  if (generator_ == nullptr) return;
  (voice == Voice::beep ? generator_->beepHertz : generator_->clickHertz).store(0);
  generator_->changed();
}

void AlsaSpeaker::hold() {
  if (generator_ == nullptr) return;
  Generator& generator = *generator_;
  generator.held.store(true);
  const std::uint32_t change = generator.changed();
  std::unique_lock lock(generator.mutex);
  generator.reported.wait_for(lock, holdWait, [&] {
    return generator.finished || static_cast<std::int32_t>(generator.quietSince - change) >= 0;
  });
}

void AlsaSpeaker::release() {
  if (generator_ == nullptr) return;
  generator_->held.store(false);
  generator_->changed();
}

void AlsaSpeaker::Generator::run(const std::stop_token& stop) {
  const bool opened = openDevice();
  reportDevice(opened ? Device::open : Device::missing);
  if (device.load() != Device::open) {
    // No device, or one that opened after the main flow stopped waiting: it is not used.
    if (opened) snd_pcm_close(pcm);
    reportFinished();
    return;
  }
  SquareWave wave(sampleRate);
  std::int16_t samples[chunkFrames];
  bool streaming = false;
  Clock::time_point startedAt;
  std::uint64_t framesWritten = 0;
  // Drops the stream and waits, silent, for the change after seen.
  const auto fallSilent = [&](std::uint32_t seen) {
    if (streaming) snd_pcm_drop(pcm);
    streaming = false;
    reportQuiet(seen);
    changes.wait(seen);
  };
  while (!stop.stop_requested()) {
    const std::uint32_t seen = changes.load();
    const std::uint16_t hertz = soundingHertz();
    if (hertz == 0) {
      fallSilent(seen);
      continue;
    }
    if (!streaming) {
      snd_pcm_prepare(pcm);
      wave.restart();
      streaming = true;
      startedAt = Clock::now();
      framesWritten = 0;
    }
    // One period, so a change of voice is heard within a period or two.
    const auto frames = static_cast<snd_pcm_uframes_t>(std::min<unsigned long>(periodFrames, chunkFrames));
    wave.fill(samples, frames, hertz, amplitude);
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples, frames);
    if (written > 0) {
      framesWritten += static_cast<std::uint64_t>(written);
      paceByClock(startedAt, framesWritten);
    } else if (written < 0 && snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
      fallSilent(seen);  // a broken device: stay silent until the next change
    }
  }
  if (streaming) snd_pcm_drop(pcm);
  snd_pcm_close(pcm);
  reportFinished();
}

}  // namespace tukej::platform
