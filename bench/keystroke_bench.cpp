// One keystroke's work through the real typing loop on the scripted platform: a correct key in the
// middle of a line, from the key read to the cells on the grid, without room below the grid (0) and
// with the keyboard map shown there (1). Counters: time per key and the
// operator new calls per key (the program's own path must make none).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "allocation_counter.hpp"
#include "app/program.hpp"
#include "app/tutor.hpp"
#include "platform/scripted/scripted_platform.hpp"

namespace {

using tukej::bench::allocations;
using tukej::bench::counting;

using tukej::TimeOfDay;
using tukej::platform::ScriptedPlatform;

// The learner's line: 67 characters, all shown on the model line.
constexpr char line[] = "fff jjj ddd kkk fjfj dkdk jfjf kdkd fff jjj ddd kkk fjfj dkdk jfjfk";
static_assert(sizeof line - 1 == 67);
// Keys before firstTimed place the cursor in mid-line; keys firstTimed..endTimed-1 are timed.
constexpr int firstTimed = 10;
constexpr int endTimed = 60;
constexpr int keysPerBatch = endTimed - firstTimed;
constexpr std::int64_t msBetweenKeys = 150;  // 400 keystrokes a minute

// Feeds the typing loop its keys and drives the benchmark's iterations from inside the script:
// each batch types columns 11-60 timed, then Up starts the line afresh untimed.
class KeyFeeder {
 public:
  KeyFeeder(benchmark::State& state, ScriptedPlatform& platform) : state_(state), platform_(platform) {}

  void openLesson(const std::string& fileName) {
    platform_.setClock(TimeOfDay{10, 0, 0, 0});
    platform_.typeText(fileName.c_str()).typeText("\r");
    queueKeys(0, firstTimed);
    platform_.then([this] { startBatch(); });
  }

 private:
  void startBatch() {
    queueKeys(firstTimed, endTimed);
    platform_.then([this] { endBatch(); });
    if (started_) state_.ResumeTiming();
    started_ = true;
    finished_ = !state_.KeepRunningBatch(keysPerBatch);  // the batch queued is then typed untimed
    counting.store(!finished_);
  }

  void endBatch() {
    counting.store(false);
    if (finished_) {
      platform_.typeKey(tukej::keys::esc).typeText("\r\r");  // the report, then an empty answer ends
      return;
    }
    state_.PauseTiming();
    platform_.typeKey(tukej::keys::up);
    queueKeys(0, firstTimed);
    platform_.then([this] { startBatch(); });
  }

  void queueKeys(int from, int to) {
    for (int column = from; column < to; ++column) {
      clockMs_ = (clockMs_ + msBetweenKeys) % ScriptedPlatform::msPerDay;
      const std::int64_t ms = clockMs_;
      platform_.typeKeyAt(
          static_cast<unsigned char>(line[column]),
          TimeOfDay{static_cast<std::int16_t>(ms / 3600000), static_cast<std::int16_t>(ms / 60000 % 60),
                    static_cast<std::int16_t>(ms / 1000 % 60), static_cast<std::int16_t>(ms / 10 % 100)});
    }
  }

  benchmark::State& state_;
  ScriptedPlatform& platform_;
  bool started_ = false;
  bool finished_ = false;
  std::int64_t clockMs_ = 10LL * 3600 * 1000;
};

void correctKeyInMidLine(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tukej-bench-line-" + std::to_string(getpid()) + ".txt");
  std::ofstream(file) << line << '\n';

  ScriptedPlatform platform;
  platform.setRoomBelow(state.range(0) != 0);
  tukej::Tutor tutor(platform);
  KeyFeeder feeder(state, platform);
  feeder.openLesson(file.string());
  allocations.store(0);
  const char* const argv[] = {"tukej"};
  const int status = tukej::runProgram(platform, tutor, 1, argv);
  std::filesystem::remove(file);
  // A wrong key would beep: every timed key must have matched the model.
  if (status != 0 || !platform.tones().empty()) state.SkipWithError("a key went wrong or the program did not end");
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations.load()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(correctKeyInMidLine)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
