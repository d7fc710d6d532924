// The sound recorder: a paced FIFO reader and the tone finder (sign changes for the pitch).
#include "sound_recorder.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace tukej::e2e {
namespace {

constexpr std::size_t frameBytes = 8;  // stereo S32
// How long the FIFO must stay empty before that time is recorded as silence: a reader woken late
// finds it empty for a moment while the player refills it, which must not cut a tone in two.
constexpr auto silenceAfter = std::chrono::milliseconds(30);

}  // namespace

// The reading end is opened last, once the FIFO exists in a directory of its own that the
// destructor removes.
SoundFifo::SoundFifo() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tukej-sound-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no directory for the sound FIFO: " + pattern);
  directory_ = pattern;
  path_ = directory_ + "/sound";
  if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  // Without O_NONBLOCK this open would wait for a writer; the flag also makes each later read
  // return at once when the FIFO is empty.
  fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the FIFO");
  // 4096 bytes are 512 frames, under 3 ms of sound, so a player can run only that far ahead of the
  // reader.
  fcntl(fd_, F_SETPIPE_SZ, 4096);
}

SoundFifo::~SoundFifo() {
  close();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::vector<std::pair<std::string, std::string>> SoundFifo::environment() const {
  return {{"ALSA_CONFIG_PATH", std::string(TUKEJ_SOURCE_DIR) + "/tests/e2e/alsa_recorder.conf"},
          {"TUKEJ_SOUND_FIFO", path_}};
}

// The capacity is asked of the kernel, which may round a requested size up. After close() the
// ioctl fails and the answer is false.
bool SoundFifo::full() const {
  int waiting = 0;
  return ioctl(fd_, FIONREAD, &waiting) == 0 && waiting >= fcntl(fd_, F_GETPIPE_SZ);
}

void SoundFifo::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

SoundRecorder::SoundRecorder() {
  // Room for a minute of samples, so that appending within it never reallocates.
  samples_.reserve(rate * 60);
  thread_ = std::jthread([this](std::stop_token stop) { drain(stop); });
}

SoundRecorder::~SoundRecorder() { stop(); }

void SoundRecorder::useInThisProcess() const {
  for (const auto& [name, value] : environment()) setenv(name.c_str(), value.c_str(), 1);
}

std::size_t SoundRecorder::position() {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

std::vector<std::int32_t> SoundRecorder::samplesFrom(std::size_t from) {
  std::lock_guard lock(mutex_);
  return {samples_.begin() + static_cast<std::ptrdiff_t>(std::min(from, samples_.size())), samples_.end()};
}

// The thread is joined before the FIFO is closed, so it cannot read a closed descriptor, and
// samples_ then needs no lock. A second call skips the join and returns the same samples.
std::vector<std::int32_t> SoundRecorder::stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  fifo_.close();
  return samples_;
}

// Plays the part of a device with its own clock: each pass reads at most the frames due by now, so
// a sample's index divided by the rate is its time.
void SoundRecorder::drain(std::stop_token stop) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  Clock::time_point emptySince = begin;
  char bytes[65536];
  std::size_t carried = 0;  // bytes of a partly read frame
  while (!stop.stop_requested()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point now = Clock::now();
    const auto due = static_cast<std::size_t>(std::chrono::duration<double>(now - begin).count() * rate);
    std::lock_guard lock(mutex_);
    bool empty = samples_.size() < due;
    while (samples_.size() < due) {
      // Less the carried bytes, so the read ends on a frame boundary: 192 frames due with 3 bytes
      // carried ask for 1533 bytes. At least 1 byte is always asked for, as carried stays below 8.
      const std::size_t wanted = std::min((due - samples_.size()) * frameBytes, sizeof bytes) - carried;
      const ssize_t n = read(fifo_.fd(), bytes + carried, wanted);
      // 0 means no writer has the FIFO open, a negative value usually that it is empty for now.
      if (n <= 0) break;
      empty = false;
      const std::size_t have = carried + static_cast<std::size_t>(n);
      const std::size_t frames = have / frameBytes;
      for (std::size_t f = 0; f < frames; ++f) {
        std::int32_t left = 0;
        std::memcpy(&left, bytes + f * frameBytes, sizeof left);
        samples_.push_back(left);
      }
      carried = have % frameBytes;
      std::memmove(bytes, bytes + frames * frameBytes, carried);
    }
    // Until the 30 ms have passed samples_ lags behind due, and late data can still fill that
    // stretch. After that emptySince stays put, so every further empty pass adds its silence at
    // once.
    if (!empty) emptySince = now;
    else if (now - emptySince >= silenceAfter) samples_.resize(due, 0);
  }
}

std::vector<RecordedTone> findTones(const std::vector<std::int32_t>& samples, unsigned rate, double gapSeconds) {
  std::vector<RecordedTone> tones;
  const auto gap = static_cast<std::size_t>(gapSeconds * rate);
  std::size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0) ++i;
    if (i == samples.size()) break;
    const std::size_t first = i;
    std::size_t last = i;
    std::size_t silent = 0;
    // Stops after gap zeros or at the end of the samples; last stays on the final nonzero sample,
    // so trailing silence does not count towards the duration.
    for (; i < samples.size() && silent < gap; ++i) {
      if (samples[i] != 0) {
        last = i;
        silent = 0;
      } else {
        ++silent;
      }
    }
    // Sign changes between sounding samples; the first and last half cycles may be cut short.
    std::vector<std::size_t> changes;
    bool positive = samples[first] > 0;
    for (std::size_t k = first + 1; k <= last; ++k) {
      if (samples[k] == 0) continue;
      if ((samples[k] > 0) != positive) {
        changes.push_back(k);
        positive = !positive;
      }
    }
    RecordedTone tone;
    tone.start = static_cast<double>(first) / rate;
    tone.duration = static_cast<double>(last - first + 1) / rate;
    if (changes.size() >= 2) {
      std::vector<std::size_t> halves;
      for (std::size_t k = 1; k < changes.size(); ++k) halves.push_back(changes[k] - changes[k - 1]);
      std::sort(halves.begin(), halves.end());
      // The median half cycle: 160 samples at 192000 give 600 Hz. With fewer than two sign changes
      // hertz stays 0.
      tone.hertz = 0.5 * rate / static_cast<double>(halves[halves.size() / 2]);
      tone.shortestHalfCycle = static_cast<double>(halves.front()) / rate;
      tone.longestHalfCycle = static_cast<double>(halves.back()) / rate;
    }
    tones.push_back(tone);
  }
  return tones;
}

std::vector<RecordedTone> wholeTones(SoundRecorder& recorder, std::size_t from, std::size_t count,
                                     std::chrono::milliseconds timeout, double gapSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::vector<std::int32_t> samples = recorder.samplesFrom(from);
    // Searched afresh from the same position each time, so a tone still growing is measured anew;
    // starts count from that position.
    std::vector<RecordedTone> tones = findTones(samples, SoundRecorder::rate, gapSeconds);
    const double recorded = static_cast<double>(samples.size()) / SoundRecorder::rate;
    // Sound within the gap would still lengthen the tone, so the recording must run past it: a
    // tone ending at 0.12 s with a gap of 0.15 s is accepted after 0.31 s.
    if (tones.size() >= count && recorded > tones[count - 1].start + tones[count - 1].duration + gapSeconds + 0.04) {
      tones.resize(count);
      return tones;
    }
    // At the timeout the list may be shorter than count, or its last tone unfinished.
    if (std::chrono::steady_clock::now() >= deadline) return tones;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tukej::e2e
