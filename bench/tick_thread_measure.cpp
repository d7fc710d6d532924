// Measures the timer-tick thread: 1,000 ticks (about 55 s), their mean period against
// 65536/1193182 s, the spread of single periods, the drift of the last tick from its plan, and the
// thread's CPU per tick beside a bare clock_nanosleep loop at the same rate (what one wake-up costs
// on this machine). A figure to read, not a test: prints milliseconds and microseconds.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <time.h>

#include "platform/terminal/terminal_tick.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int tickCount = 1000;
Clock::time_point stamps[tickCount + 1];
double cpuAtTick[tickCount + 1];  // the tick thread's CPU time, microseconds
std::atomic<int> fired{0};

double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void stampTick() {
  const int n = fired.load();
  if (n < tickCount) {
    stamps[n + 1] = Clock::now();
    cpuAtTick[n + 1] = threadCpuUs();
  }
  fired.store(n + 1);
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU per wake-up of a thread that only sleeps to absolute times one tick apart.
double bareSleepCpuUs(int ticks) {
  double perWake = 0;
  std::thread([&] {
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const long periodNs = static_cast<long>(tukej::platform::TickChain::periodSeconds * 1e9);
    const double begin = threadCpuUs();
    for (int i = 0; i < ticks; ++i) {
      due.tv_nsec += periodNs;
      if (due.tv_nsec >= 1'000'000'000L) {
        due.tv_nsec -= 1'000'000'000L;
        ++due.tv_sec;
      }
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
      }
    }
    perWake = (threadCpuUs() - begin) / ticks;
  }).join();
  return perWake;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::clamp(std::atoi(argv[1]), 2, tickCount) : tickCount;
  tukej::platform::TickChain chain;
  chain.install(&stampTick);
  tukej::platform::TickThread thread;
  stamps[0] = Clock::now();
  thread.start(chain);
  while (fired.load() < ticks) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  thread.stop();

  const double planned = tukej::platform::TickChain::periodSeconds * 1000;
  const double mean = ms(stamps[ticks] - stamps[1]) / (ticks - 1);
  double shortest = 1e9;
  double longest = 0;
  double lateMost = 0;
  for (int i = 2; i <= ticks; ++i) {
    const double period = ms(stamps[i] - stamps[i - 1]);
    shortest = std::min(shortest, period);
    longest = std::max(longest, period);
    lateMost = std::max(lateMost, ms(stamps[i] - stamps[0]) - planned * i);
  }
  std::printf("ticks            %d\n", ticks);
  std::printf("planned period   %.4f ms\n", planned);
  std::printf("mean period      %.4f ms (%+.4f)\n", mean, mean - planned);
  std::printf("single periods   %.3f .. %.3f ms\n", shortest, longest);
  std::printf("drift at the end %+.3f ms (last tick against start + %d periods)\n",
              ms(stamps[ticks] - stamps[0]) - planned * ticks, ticks);
  std::printf("latest tick      %+.3f ms behind its plan\n", lateMost);
  std::printf("CPU per tick     %.1f us (tick thread, handler included)\n",
              (cpuAtTick[ticks] - cpuAtTick[1]) / (ticks - 1));
  std::printf("bare sleep loop  %.1f us per wake-up at the same rate\n", bareSleepCpuUs(ticks));
  return 0;
}
