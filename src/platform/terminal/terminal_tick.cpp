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
  const auto due = [&](long tick) {
    return first + std::chrono::duration_cast<Clock::duration>(period * static_cast<double>(tick));
  };
  const auto nextDue = [&] { return static_cast<long>((Clock::now() - first) / period) + 1; };
  long tick = 1;  // the next tick of the schedule
  std::uint32_t rest = 0;
  for (;;) {
    const std::uint32_t seen = chain.wakeups();
    if (stop.stop_requested()) return;
    if (rest == TickChain::untilEnded) {
      if (chain.resting()) chain.waitForWake(seen);
      if (stop.stop_requested()) return;
      // Back on the old schedule: the ticks that fell due while resting are not made up.
      tick = nextDue();
      rest = 0;
      continue;
    }
    // Back from a stop of the program (or a stall of a period and more): the ticks missed are
    // not made up in a burst either.
    const auto elapsed = static_cast<long>((Clock::now() - first) / period);
    if (elapsed > tick + static_cast<long>(rest)) tick = elapsed + 1 - static_cast<long>(rest);
    if (chain.waitForWake(seen, due(tick + rest))) {
      // The rest ended early (or the thread stops): the ticks gone by so far were passed over,
      // and the next one due is fired.
      const long next = std::min(nextDue(), tick + static_cast<long>(rest));
      if (next > tick) {
        chain.countRested(static_cast<std::uint32_t>(next - tick));
        rest -= static_cast<std::uint32_t>(next - tick);
        tick = next;
      }
      if (chain.takeRest() == 0) rest = 0;
      continue;
    }
    chain.countRested(rest);
    chain.fire();
    tick += rest + 1;
    rest = chain.takeRest();
  }
}

}  // namespace tukej::platform
