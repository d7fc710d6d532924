// The tick thread: it runs the installed handler, and no tick fires once stop() returns.
#include "platform/terminal_tick.hpp"

#include <gtest/gtest.h>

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
  for (int waited = 0; ticks.load() < 3 && waited < 2000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GE(ticks.load(), 3);
  thread.stop();
  const int afterStop = ticks.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several periods
  EXPECT_EQ(ticks.load(), afterStop);
  thread.stop();  // idempotent
}

}  // namespace
}  // namespace tukej::platform
