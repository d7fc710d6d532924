// The ALSA tone generator: 48000 Hz mono S16, a 20 ms buffer in 5 ms periods; the PCM is
// dropped (silent, not streaming) while neither voice sounds.
#include "platform/terminal/alsa_speaker.hpp"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdarg>

#include "platform/terminal/square_wave.hpp"
#include "platform/terminal/terminal_threads.hpp"

namespace tukej::platform {
namespace {

constexpr unsigned latencyMicroseconds = 20000;
constexpr std::int16_t amplitude = 6000;
constexpr std::size_t chunkFrames = 1024;

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool AlsaSpeaker::open() {
  if (pcm_ != nullptr) return true;
  snd_lib_error_set_handler(&quietAlsa);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                         latencyMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0 || periodFrames == 0) {
    snd_pcm_close(pcm);
    return false;
  }
  snd_pcm_drop(pcm);
  pcm_ = pcm;
  bufferFrames_ = bufferFrames;
  periodFrames_ = periodFrames;
  startWithoutSignals([this] { thread_ = std::jthread([this](std::stop_token stop) { run(stop); }); });
  return true;
}

void AlsaSpeaker::close() {
  if (pcm_ == nullptr) return;
  beepHertz_.store(0);
  clickHertz_.store(0);
  thread_.request_stop();
  changed();
  thread_.join();
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

void AlsaSpeaker::start(Voice voice, std::uint16_t hertz) {
  (voice == Voice::beep ? beepHertz_ : clickHertz_).store(hertz);
  changed();
}

void AlsaSpeaker::stop(Voice voice) {
  (voice == Voice::beep ? beepHertz_ : clickHertz_).store(0);
  changed();
}

void AlsaSpeaker::changed() {
  changes_.fetch_add(1);
  changes_.notify_one();
}

std::uint16_t AlsaSpeaker::soundingHertz() const {
  const std::uint16_t beep = beepHertz_.load();
  return beep != 0 ? beep : clickHertz_.load();
}

void AlsaSpeaker::run(std::stop_token stop) {
  SquareWave wave(sampleRate);
  std::int16_t samples[chunkFrames];
  bool streaming = false;
  while (!stop.stop_requested()) {
    const std::uint32_t seen = changes_.load();
    const std::uint16_t hertz = soundingHertz();
    if (hertz == 0) {
      if (streaming) snd_pcm_drop(pcm_);
      streaming = false;
      changes_.wait(seen);
      continue;
    }
    if (!streaming) {
      snd_pcm_prepare(pcm_);
      wave.restart();
      streaming = true;
    }
    // One period, so a change of voice is heard within a period or two.
    const auto frames = static_cast<snd_pcm_uframes_t>(std::min<unsigned long>(periodFrames_, chunkFrames));
    wave.fill(samples, frames, hertz, amplitude);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples, frames);
    if (written < 0 && snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
      snd_pcm_drop(pcm_);
      streaming = false;
      changes_.wait(seen);  // a broken device: stay silent until the next change
    }
  }
  if (streaming) snd_pcm_drop(pcm_);
}

}  // namespace tukej::platform
