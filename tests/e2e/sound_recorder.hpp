// Records what a program plays through ALSA under tests/e2e/alsa_recorder.conf: a FIFO drained
// at 192000 frames a second, silence filled in while nothing comes, and the tones found in it.
// Times are seconds from the start of recording; samples are the left channel's S32 values.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tukej::e2e {

struct RecordedTone {
  double start = 0;
  double duration = 0;
  double hertz = 0;              // from the middle half cycle (a dropout inside the tone aside)
  double shortestHalfCycle = 0;  // between two sign changes inside the tone
  double longestHalfCycle = 0;
};

// The tones in samples at rate: runs of sound parted by at least gapSeconds of silence.
std::vector<RecordedTone> findTones(const std::vector<std::int32_t>& samples, unsigned rate, double gapSeconds = 0.01);

// The FIFO that tests/e2e/alsa_recorder.conf plays into, held open for reading so the player's
// open for writing does not block. Left undrained, it is a device that stops taking samples: once
// its one page is full, every write to it blocks.
class SoundFifo {
 public:
  SoundFifo();
  SoundFifo(const SoundFifo&) = delete;
  SoundFifo& operator=(const SoundFifo&) = delete;
  ~SoundFifo();

  // ALSA_CONFIG_PATH and TUKEJ_SOUND_FIFO for a program that plays into this FIFO.
  std::vector<std::pair<std::string, std::string>> environment() const;
  int fd() const { return fd_; }
  // Whether the FIFO holds all it can: a player's next write blocks.
  bool full() const;
  // Closes the reading end: the player's writes fail from then on. Idempotent.
  void close();

 private:
  std::string directory_;
  std::string path_;
  int fd_ = -1;
};

class SoundRecorder {
 public:
  static constexpr unsigned rate = 192000;

  // Makes the FIFO and starts draining it; a program may open the PCM from then on.
  SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;
  ~SoundRecorder();

  // ALSA_CONFIG_PATH and TUKEJ_SOUND_FIFO for a program that plays into this recorder.
  std::vector<std::pair<std::string, std::string>> environment() const { return fifo_.environment(); }
  // Sets them in this process (before its first ALSA call).
  void useInThisProcess() const;

  // How many samples are recorded so far, and a copy of them from a position on.
  std::size_t position();
  std::vector<std::int32_t> samplesFrom(std::size_t position);

  // Ends the recording and returns all of it.
  std::vector<std::int32_t> stop();

 private:
  void drain(std::stop_token stop);

  SoundFifo fifo_;
  std::mutex mutex_;  // guards samples_ between the drain thread and the test
  std::vector<std::int32_t> samples_;
  std::jthread thread_;
};

// The bound a busy machine may shorten or lengthen a tone by in the recording: the sound thread
// waits its turn to write, as the program's own sleeps may overrun.
constexpr double busyMachineSeconds = 0.03;
// The bound it may delay one tone's start by: one late click moves its spacings by this much,
// while a pace one tick off moves the span of several clicks by more.
constexpr double busyMachineStartSeconds = 0.1;

// Tones far apart from each other (clicks a pace apart, a beep alone) are found with this gap:
// a sound thread a busy machine held for a moment leaves a dropout that does not cut a tone in two.
constexpr double apartTonesGap = 0.15;

// The tones recorded from `from` on, once `count` of them are whole (followed by silence), or
// what there is when the timeout passes.
std::vector<RecordedTone> wholeTones(SoundRecorder& recorder, std::size_t from, std::size_t count,
                                     std::chrono::milliseconds timeout, double gapSeconds = 0.01);

}  // namespace tukej::e2e
