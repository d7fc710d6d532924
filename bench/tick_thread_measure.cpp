// Measures the timer-tick thread: 1,000 ticks (about 55 s), their mean period against
// 65536/1193182 s, the spread of single periods and the drift of the last tick from its plan.
// A figure to read, not a test: prints milliseconds.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/terminal_tick.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int tickCount = 1000;
Clock::time_point stamps[tickCount + 1];
std::atomic<int> fired{0};

void stampTick() {
  const int n = fired.load();
  if (n < tickCount) stamps[n + 1] = Clock::now();
  fired.store(n + 1);
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
  return 0;
}
