// A square wave of signed 16-bit samples at a fixed sample rate (samples per second). Its phase
// runs on across calls, so a tone written period by period has no seams.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tukej::platform {

class SquareWave {
 public:
  explicit SquareWave(unsigned sampleRate) : sampleRate_(sampleRate) {}

  // Writes count samples of a wave at hertz, +amplitude for the first half of each cycle.
  void fill(std::int16_t* out, std::size_t count, unsigned hertz, std::int16_t amplitude) {
    // The phase is a 32-bit fraction of a cycle; wrapping around is the start of the next one.
    const auto step = static_cast<std::uint32_t>((std::uint64_t{hertz} << 32) / sampleRate_);
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = phase_ < 0x80000000u ? amplitude : static_cast<std::int16_t>(-amplitude);
      phase_ += step;
    }
  }

  // The next tone starts at the beginning of a cycle.
  void restart() { phase_ = 0; }

 private:
  unsigned sampleRate_;
  std::uint32_t phase_ = 0;
};

}  // namespace tukej::platform
