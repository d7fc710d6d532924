// The learner's history at start: the menu's first read of a history of 100 MB (its last 4 MiB
// read, split and judged, the menu rows written), and the whole program on the scripted platform
// from its start to the menu and out with an empty answer, with the history off, empty, and of
// 10,000 records. The files lie in a temporary folder and stay in the page cache between runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/history_keeper.hpp"
#include "app/program.hpp"
#include "app/tutor.hpp"
#include "history/history_format.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "support/history_records.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmark's own, removed at the exit.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tukej-history-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const Folder& folder() {
  static const Folder instance;
  return instance;
}

// A history folder of records (lessons 1 to 44 in turn, with misses) up to bytes or to records.
std::string historyOf(const std::string& name, std::size_t bytes, long records) {
  const fs::path history = folder().path() / name / "tukej";
  if (fs::exists(history / "history.tsv")) return history.string();
  fs::create_directories(history);
  std::ofstream out(history / "history.tsv", std::ios::binary);
  std::string text = tukej::historyHeader();
  tukej::HistoryRecord record = tukej::fixtures::sampleLesson();
  record.time = tukej::LocalDateTime{2026, 3, 1, 18, 40, 5, 60};
  record.misses.push_back({U'ě', 2, U'e'});
  for (long i = 0; text.size() < bytes && i < records; ++i) {
    record.lesson = static_cast<std::int16_t>(i % 44 + 1);
    tukej::appendRecordLine(record, text);
  }
  out << text;
  return history.string();
}

void menuReadsTheTailOf100MegabyteHistory(benchmark::State& state) {
  const std::string history = historyOf("large", std::size_t{100} * 1024 * 1024, LONG_MAX);
  tukej::platform::Console console;
  for (auto _ : state) {
    tukej::HistoryKeeper keeper(history.c_str());
    keeper.showAtMenu(console, tukej::LocalDateTime{2026, 3, 2, 10, 0, 0, 60});
    benchmark::DoNotOptimize(console.cell(1, 15));
  }
  state.counters["file MB"] = static_cast<double>(fs::file_size(fs::path(history) / "history.tsv")) / 1e6;
}
BENCHMARK(menuReadsTheTailOf100MegabyteHistory)->Unit(benchmark::kMillisecond);

// Start-up to the menu and out: state.range(0) records, -1 for the history off.
void startUpToTheMenu(benchmark::State& state) {
  const long records = state.range(0);
  const std::string history = records < 0    ? std::string()
                              : records == 0 ? (folder().path() / "empty" / "tukej").string()
                                             : historyOf("records-" + std::to_string(records), SIZE_MAX, records);
  const char* arguments[] = {"tukej"};
  for (auto _ : state) {
    auto platform = std::make_unique<tukej::platform::ScriptedPlatform>();
    auto tutor = std::make_unique<tukej::Tutor>(*platform);
    platform->typeText("\r");
    const int status = tukej::runProgram(*platform, *tutor, 1, arguments, {.historyFolder = history.c_str()});
    if (status != 0) state.SkipWithError("the program did not end with status 0");
  }
}
BENCHMARK(startUpToTheMenu)->Arg(-1)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
// One start alone: run by itself (--benchmark_filter=iterations) it is the first in its process,
// its memory and caches cold, as a real start is.
BENCHMARK(startUpToTheMenu)->Arg(-1)->Arg(10000)->Iterations(1)->Unit(benchmark::kMicrosecond);

// The progress screen opened with F3 from the menu and left with Esc, over a history of 4 MiB
// (all of it read, as the menu reads its tail) and the lessons reached read from the source's
// data; less the same run without F3 (progressScreenBaseline), it is the screen's opening.
void runToTheProgressScreen(benchmark::State& state, bool openIt) {
  const std::string history = historyOf("four-mebibytes", std::size_t{4} * 1024 * 1024, LONG_MAX);
  const char* arguments[] = {"tukej"};
  const tukej::ProgramOptions options{.lessonDirectory = TUKEJ_SOURCE_DIR "/data", .historyFolder = history.c_str()};
  for (auto _ : state) {
    auto platform = std::make_unique<tukej::platform::ScriptedPlatform>();
    auto tutor = std::make_unique<tukej::Tutor>(*platform);
    if (openIt) platform->typeKey(tukej::keys::f3).typeKey(tukej::keys::esc);
    platform->typeText("\r");
    const int status = tukej::runProgram(*platform, *tutor, 1, arguments, options);
    if (status != 0) state.SkipWithError("the program did not end with status 0");
  }
}
void progressScreenWith4MebibyteHistory(benchmark::State& state) { runToTheProgressScreen(state, true); }
void progressScreenBaseline(benchmark::State& state) { runToTheProgressScreen(state, false); }
BENCHMARK(progressScreenWith4MebibyteHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(progressScreenBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
