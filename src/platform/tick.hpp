// The system timer tick, about 18.2 Hz (65536 / 1193182 s), and its chain of handlers: a program
// reads the current handler, installs its own and passes each tick on to the one before it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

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

  // The installed handler may let ticks rest while they would do nothing, so that the tick source
  // need not wake 18 times a second for nothing. restFor(n), during a tick: the next n ticks are
  // not fired, and the tick after them learns of them from takeRested(). restFor(untilEnded): no
  // tick is fired until endRest(), and the ticks that fell due meanwhile are not counted.
  static constexpr std::uint32_t untilEnded = 0xFFFFFFFF;
  void restFor(std::uint32_t ticks) { rest_.store(ticks); }
  bool resting() const { return rest_.load() == untilEnded; }
  std::uint32_t takeRested() { return rested_.exchange(0); }
  // From the main flow, when what the handler does with the ticks changes: the rest ends and the
  // next tick that falls due is fired.
  void endRest() {
    rest_.store(0);
    wakeSource();
  }

  // For the tick source, after each tick it fired: the rest asked for,
  // taken unless it lasts until ended; the ticks it let pass unfired, for the handler to learn of.
  std::uint32_t takeRest() {
    std::uint32_t rest = rest_.load();
    if (rest != untilEnded && rest != 0) rest_.compare_exchange_strong(rest, 0);
    return rest;
  }
  void countRested(std::uint32_t ticks) { rested_.fetch_add(ticks); }

  // A waiting source reads wakeups() before it looks at the rest, then waits (until a time, or
  // for good) for the rest to end or its own stop (wakeSource()). The timed wait tells whether
  // it was woken.
  std::uint32_t wakeups() const { return wakeups_.load(); }
  void waitForWake(std::uint32_t seen) {
    std::unique_lock lock(wakeMutex_);
    woken_.wait(lock, [&] { return wakeups_.load() != seen; });
  }
  template <typename TimePoint>
  bool waitForWake(std::uint32_t seen, const TimePoint& until) {
    std::unique_lock lock(wakeMutex_);
    return woken_.wait_until(lock, until, [&] { return wakeups_.load() != seen; });
  }
  void wakeSource() {
    {
      std::lock_guard lock(wakeMutex_);
      wakeups_.fetch_add(1);
    }
    woken_.notify_all();
  }

 private:
  static void systemTick() {}  // what the machine does with a tick: nothing we can see
  std::atomic<TickHandler> handler_{&systemTick};
  std::atomic<std::uint32_t> rest_{0};
  std::atomic<std::uint32_t> rested_{0};
  std::atomic<std::uint32_t> wakeups_{0};
  std::mutex wakeMutex_;  // only the source's wait and its waking take it, never a tick handler
  std::condition_variable woken_;
};

}  // namespace tukej::platform
