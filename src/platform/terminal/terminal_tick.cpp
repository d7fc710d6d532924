// The timer-tick thread: a steady-clock schedule of ticks, tick n due at start + n * period.
#include "platform/terminal/terminal_tick.hpp"

#include <chrono>

#include "platform/terminal/terminal_threads.hpp"

namespace tukej::platform {

void TickThread::start(TickChain& chain) {
  if (thread_.joinable()) return;
  chain_ = &chain;
  startWithoutSignals(
      [&] { thread_ = std::jthread([this, &chain](const std::stop_token& stop) { run(stop, chain); }); });
}

void TickThread::stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  chain_->wakeSource();  // a resting thread waits for this, not for the stop request
  thread_.join();
}

void TickThread::run(const std::stop_token& stop, TickChain& chain) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration<double>(TickChain::periodSeconds);
  const Clock::time_point first = Clock::now();
  std::unique_lock lock(mutex_);
  for (long tick = 1;; ++tick) {
    if (chain.resting()) {
      lock.unlock();
      const std::uint32_t seen = chain.wakeups();
      if (chain.resting() && !stop.stop_requested()) chain.waitForWake(seen);
      lock.lock();
      if (stop.stop_requested()) return;
      // Back on the old schedule: the ticks that fell due while resting are not made up.
      tick = static_cast<long>((Clock::now() - first) / period) + 1;
    }
    // Back from a stop of the program (or a stall of a period and more): the ticks missed are
    // not made up in a burst either.
    const auto elapsed = static_cast<long>((Clock::now() - first) / period);
    if (elapsed > tick) tick = elapsed + 1;
    const auto due = first + std::chrono::duration_cast<Clock::duration>(period * static_cast<double>(tick));
    wake_.wait_until(lock, stop, due, [] { return false; });
    if (stop.stop_requested()) return;
    lock.unlock();
    chain.fire();
    lock.lock();
  }
}

}  // namespace tukej::platform
