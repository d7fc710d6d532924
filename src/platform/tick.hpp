// The system timer tick, about 18.2 Hz (65536 / 1193182 s), and its chain of handlers: a program
// reads the current handler, installs its own and passes each tick on to the one before it.
#pragma once

#include <atomic>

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

 private:
  static void systemTick() {}  // what the machine does with a tick: nothing we can see
  std::atomic<TickHandler> handler_{&systemTick};
};

}  // namespace tukej::platform
