// The square wave: its frequency (two sign changes a cycle), its level, and no seam between calls.
#include "platform/terminal/square_wave.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <vector>

namespace tukej::platform {
namespace {

// Fills buffers from a square wave generator and checks the samples themselves: the pitch by
// counting sign changes, the joins by comparing one long fill with many short ones, and the start
// of the cycle after a restart.
constexpr unsigned rate = 48000;
constexpr std::int16_t level = 6000;

int signChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
  return changes;
}

TEST(SquareWave, OneSecondHoldsTwoSignChangesPerHertz) {
  for (const unsigned hertz : {50u, 440u, 600u, 1000u, 3000u}) {
    SquareWave wave(rate);
    std::vector<std::int16_t> samples(rate);
    wave.fill(samples.data(), samples.size(), hertz, level);
    // A change due at the very end of the second is not seen: 1000 Hz gives 1999 changes, not
    // 2000, hence the tolerance of 1.
    EXPECT_NEAR(signChanges(samples), 2 * static_cast<int>(hertz), 1) << hertz << " Hz";
    for (const std::int16_t s : samples) ASSERT_EQ(std::abs(s), level);
  }
}

TEST(SquareWave, PeriodByPeriodEqualsOneLongFill) {
  // 600 Hz has an 80-sample cycle, so 240 ends on a cycle's edge, while 1 and 237 stop inside one
  // and need the phase carried over.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{237}, std::size_t{240}}) {
    SquareWave whole(rate);
    SquareWave pieces(rate);
    std::vector<std::int16_t> expected(9600);
    std::vector<std::int16_t> got(expected.size());
    whole.fill(expected.data(), expected.size(), 600, level);
    for (std::size_t at = 0; at < got.size(); at += chunk)
      pieces.fill(got.data() + at, std::min(chunk, got.size() - at), 600, level);
    EXPECT_EQ(got, expected) << "chunks of " << chunk;
  }
}

TEST(SquareWave, RestartBeginsAHighHalfCycle) {
  SquareWave wave(rate);
  std::int16_t samples[37];
  wave.fill(samples, 37, 1000, level);  // ends in the low half of a 48-sample cycle
  ASSERT_LT(samples[36], 0);
  // Without this the next 11 samples would still be low.
  wave.restart();
  wave.fill(samples, 24, 1000, level);
  for (const std::int16_t s : std::span(samples, 24)) EXPECT_EQ(s, level);
}

}  // namespace
}  // namespace tukej::platform
