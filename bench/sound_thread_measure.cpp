// Measures the tone thread's CPU on ALSA's null device, which takes every write at once: the
// metronome's clicks (one tick of 50 Hz every 12 ticks at pace 100, every 4 ticks at the fastest
// pace, 325) and a held 600 Hz beep, each for a few seconds. The thread's CPU is the process's less the main flow's, which only sleeps. A figure
// to read, not a test: prints percent of one core.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/terminal/alsa_speaker.hpp"
#include "platform/tick.hpp"

namespace {

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The tone thread's share of one core while play runs, in percent.
template <class Play>
double threadCpuPercent(Play&& play) {
  const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double own = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  const auto begin = std::chrono::steady_clock::now();
  play();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const double used = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) - (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own);
  return std::max(0.0, used / wall * 100);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  setenv("ALSA_CONFIG_PATH", TUKEJ_NULL_ALSA_CONFIG, 1);
  using tukej::platform::Voice;
  tukej::platform::AlsaSpeaker speaker;
  speaker.open();
  if (!speaker.waitForDevice()) {
    std::fprintf(stderr, "the null device did not open\n");
    return 1;
  }
  const auto tick = std::chrono::duration<double>(tukej::platform::TickChain::periodSeconds);
  // One click of a tick in every cycleTicks ticks.
  const auto clicking = [&](int cycleTicks) {
    return threadCpuPercent([&] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      while (std::chrono::steady_clock::now() < end) {
        speaker.start(Voice::click, 50);
        std::this_thread::sleep_for(tick);
        speaker.stop(Voice::click);
        std::this_thread::sleep_for(tick * (cycleTicks - 1));
      }
    });
  };
  const double atPace100 = clicking(12);
  const double atPace325 = clicking(4);
  const double beeping = threadCpuPercent([&] {
    speaker.start(Voice::beep, 600);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    speaker.stop(Voice::beep);
  });
  const double silent = threadCpuPercent([&] { std::this_thread::sleep_for(std::chrono::seconds(seconds)); });
  speaker.close();
  std::printf("tone thread, null device, %d s each (percent of one core)\n", seconds);
  std::printf("clicking at pace 100  %.3f %%\n", atPace100);
  std::printf("clicking at pace 325  %.3f %%\n", atPace325);
  std::printf("600 Hz beep held      %.3f %%\n", beeping);
  std::printf("silent                %.3f %%\n", silent);
  return 0;
}
