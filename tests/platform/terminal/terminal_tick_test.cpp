// The tick thread: it runs the installed handler, makes up no ticks missed in a stall, and no tick
// fires once stop() returns.
#include "platform/terminal/terminal_tick.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace tukej::platform {
namespace {

std::atomic<int> ticks{0};
void countTick() { ticks.fetch_add(1); }

TEST(TickThread, FiresTheHandlerUntilStopped) {
  TickChain chain;
  chain.install(&countTick);
  ticks.store(0);
  TickThread thread;
  thread.start(chain);
  // Waits for a few ticks without asserting on time: a slow machine only takes longer.
  for (int waited = 0; ticks.load() < 3 && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(ticks.load(), 3);
  thread.stop();
  const int afterStop = ticks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several periods
  EXPECT_EQ(ticks.load(), afterStop);
  thread.stop();  // idempotent
}

// Waits (without asserting on time) until the tick count passes atLeast; false after 2 s.
bool ticksReach(int atLeast) {
  for (int waited = 0; waited < 400; ++waited) {
    if (ticks.load() >= atLeast) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(TickThread, SleepsWhileTheTicksRestAndResumesWhenWoken) {
  TickChain chain;
  chain.install(&countTick);
  ticks.store(0);
  TickThread thread;
  thread.start(chain);
  ASSERT_TRUE(ticksReach(2));
  chain.restFor(TickChain::untilEnded);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a tick under way may still end
  const int resting = ticks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // several periods
  EXPECT_EQ(ticks.load(), resting);
  chain.endRest();
  EXPECT_TRUE(ticksReach(resting + 2));
  chain.restFor(TickChain::untilEnded);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  thread.stop();  // a resting thread stops as well
}

// A handler that stalls on its second tick for ten periods, as a stopped program would, and
// stamps every tick.
using Clock = std::chrono::steady_clock;
constexpr int stampCount = 64;
Clock::time_point stamps[stampCount];
Clock::time_point stallEnded;
void stallingTick() {
  const int n = ticks.fetch_add(1);
  if (n < stampCount) stamps[n] = Clock::now();
  if (n == 1) {
    std::this_thread::sleep_for(std::chrono::duration<double>(TickChain::periodSeconds * 10));
    stallEnded = Clock::now();
  }
}

TEST(TickThread, MakesUpNoTicksMissedInAStall) {
  TickChain chain;
  chain.install(&stallingTick);
  ticks.store(0);
  TickThread thread;
  thread.start(chain);
  ASSERT_TRUE(ticksReach(5));
  thread.stop();
  // The ten ticks missed do not fire in a burst: at most the one due next comes at once.
  int soonAfter = 0;
  for (int n = 2; n < std::min(ticks.load(), stampCount); ++n) {
    soonAfter += stamps[n] - stallEnded < std::chrono::milliseconds(30);
  }
  EXPECT_LE(soonAfter, 1);
}

// A handler that rests three ticks after each of its own, noting the ticks passed over.
TickChain* restingChain = nullptr;
std::atomic<std::uint32_t> lastRested{0};
std::atomic<std::int64_t> passedTicks{0};  // fired and passed over, all together
void restThreeTicks() {
  const std::uint32_t rested = restingChain->takeRested();
  lastRested.store(rested);
  passedTicks.fetch_add(1 + rested);
  ticks.fetch_add(1);
  restingChain->restFor(3);
}

TEST(TickThread, PassesOverTheTicksOfAShortRestAndCountsThem) {
  TickChain chain;
  restingChain = &chain;
  chain.install(&restThreeTicks);
  ticks.store(0);
  passedTicks.store(0);
  TickThread thread;
  const auto start = std::chrono::steady_clock::now();
  thread.start(chain);
  ASSERT_TRUE(ticksReach(4));
  const double elapsedTicks =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / TickChain::periodSeconds;
  EXPECT_EQ(lastRested.load(), 3u);
  // Four fired ticks took the time of 13: the first, then three rests of three and their ends.
  EXPECT_GE(elapsedTicks, 12.5);
  EXPECT_EQ(passedTicks.load(), 13);

  // Ended early, the rest fires the next tick due, with the ticks gone by so far counted.
  const int fired = ticks.load();
  chain.endRest();
  ASSERT_TRUE(ticksReach(fired + 1));
  EXPECT_LE(lastRested.load(), 3u);
  thread.stop();
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / TickChain::periodSeconds;
  EXPECT_LE(passedTicks.load(), static_cast<std::int64_t>(total) + 1) << "no tick is counted before it fell due";
  EXPECT_GE(passedTicks.load(), static_cast<std::int64_t>(total) - 4) << "a rest only ever holds three ticks";
}

}  // namespace
}  // namespace tukej::platform
