// The timer-tick thread: fires a TickChain every 65536/1193182 s on a steady schedule, each tick
// planned from the first (no drift), until stopped; it sleeps while the chain's ticks rest.
#pragma once

#include <thread>

#include "platform/tick.hpp"

namespace tukej::platform {

class TickThread {
 public:
  TickThread() = default;
  TickThread(const TickThread&) = delete;
  TickThread& operator=(const TickThread&) = delete;
  ~TickThread() { stop(); }

  // Starts firing chain; the thread blocks every signal, so signals reach the main flow.
  void start(TickChain& chain);
  // Stops at once (no waiting for the next tick) and joins the thread. Idempotent.
  void stop();

 private:
  void run(const std::stop_token& stop, TickChain& chain);

  TickChain* chain_ = nullptr;
  std::jthread thread_;
};

}  // namespace tukej::platform
