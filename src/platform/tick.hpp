// The system timer tick, about 18.2 Hz (65536 / 1193182 s), and its chain of handlers: a program
// reads the current handler, installs its own and passes each tick on to the one before it.
#pragma once

#include <atomic>
#include <cstdint>

namespace tukej::platform {

using TickHandler = void (*)();

class TickChain {
 public:
  static constexpr double periodSeconds = 65536.0 / 1193182.0;  // ~54.925 ms

  TickHandler handler() const { return handler_.load(); }
  void install(TickHandler newHandler) { handler_.store(newHandler); }

  // Hands a tick on to the handler that was installed before the caller's own.
  static void passOn(TickHandler previous) {
    if (previous != nullptr) previous();
  }

  // One timer tick: runs the installed handler. Called by the tick thread, or by a test.
  void fire() { passOn(handler_.load()); }

  // The installed handler may let the ticks rest while it has nothing to do, so that the tick
  // thread need not wake 18 times a second for nothing; ticks resume on their old schedule.
  void setResting(bool resting) {
    resting_.store(resting);
    if (!resting) wakeSource();
  }
  bool resting() const { return resting_.load(); }

  // For the tick source: a resting source waits until woken (by the ticks resuming, or by its own
  // stop), reading wakeups() before it checks resting() once more.
  std::uint32_t wakeups() const { return wakeups_.load(); }
  void waitForWake(std::uint32_t seen) const { wakeups_.wait(seen); }
  void wakeSource() {
    wakeups_.fetch_add(1);
    wakeups_.notify_all();
  }

 private:
  static void systemTick() {}  // what the machine does with a tick: nothing we can see
  std::atomic<TickHandler> handler_{&systemTick};
  std::atomic<bool> resting_{false};
  std::atomic<std::uint32_t> wakeups_{0};
};

}  // namespace tukej::platform
