// Helper threads of the terminal backend block every signal, so that SIGWINCH and the ending
// signals interrupt the main flow's key wait.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace tukej::platform {

// Runs spawn (which starts a thread) with all signals blocked, so the new thread inherits the
// mask; the caller's own mask is restored afterwards.
template <class Spawn>
void startWithoutSignals(Spawn&& spawn) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  spawn();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace tukej::platform
