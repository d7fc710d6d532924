// Benchmarks of a lesson load: 512 text lines behind a marker, the last lesson of a file that
// holds 44, and a 100 MB learner's file of text lines (reading stops at 512 stored lines) and of
// blank lines (read to its end). The counter "allocations" is the number of operator new calls per
// load (it must be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "allocation_counter.hpp"
#include "lessons/lesson_text.hpp"

namespace {

using tukej::bench::allocations;
using tukej::bench::counting;

tukej::LessonText store;

// A lesson file in a temporary directory, removed when the benchmark ends.
class LessonFile {
 public:
  explicit LessonFile(const std::string& content) {
    char name[] = "/tmp/tukej-bench-lesson-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) std::abort();
    close(fd);
    path_ = name;
  }
  ~LessonFile() { unlink(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

std::string lessonText(int lesson, int lineCount) {
  char marker[32];
  std::snprintf(marker, sizeof marker, "$LEKCE:%02d\n", lesson);
  std::string text = marker;
  text += "Napoveda k lekci: prsty na zakladni radu\n";
  for (int i = 0; i < lineCount; ++i)
    text += "  jfjf kdkd jfkd dkfj fjdk   ffjj ddkk  jkjk fdfd kjkj  dfdf jjff kkdd\n";
  return text;
}

// Opens, loads and closes as the program does, counting the allocations made on the way.
void loadRepeatedly(benchmark::State& state, const LessonFile& file, const char* marker) {
  char hintStorage[81];
  tukej::TextBuffer hint(hintStorage, 80);
  long counted = 0;
  for (auto _ : state) {
    allocations.store(0);
    counting.store(true);
    {
      tukej::platform::TextFile lessonFile;
      if (!lessonFile.open(file.path())) std::abort();
      store.loadLesson(lessonFile, marker, hint, file.path());
    }
    counting.store(false);
    counted += allocations.load();
    benchmark::DoNotOptimize(store.lineCount);
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
  state.counters["lines"] = store.lineCount;
}

void loadLesson512Lines(benchmark::State& state) {
  const LessonFile file(lessonText(7, 600));
  loadRepeatedly(state, file, "$LEKCE:07");
}
BENCHMARK(loadLesson512Lines);

void loadLastOf44Lessons(benchmark::State& state) {
  std::string text;
  for (int lesson = 1; lesson <= 44; ++lesson) text += lessonText(lesson, 40);
  const LessonFile file(text);
  loadRepeatedly(state, file, "$LEKCE:44");
}
BENCHMARK(loadLastOf44Lessons);

constexpr std::size_t learnersFileBytes = 100u << 20;

// About 100 MB of one line repeated.
std::string learnersText(const std::string& oneLine) {
  std::string text;
  text.reserve(learnersFileBytes + oneLine.size());
  while (text.size() < learnersFileBytes) text += oneLine;
  return text;
}

// Written once for the whole run, removed at exit.
void loadLearnersFile100MBText(benchmark::State& state) {
  static const LessonFile file(
      learnersText("  jfjf kdkd jfkd dkfj fjdk   ffjj ddkk  jkjk fdfd kjkj  dfdf jjff kkdd\n"));
  loadRepeatedly(state, file, "");
}
BENCHMARK(loadLearnersFile100MBText);

// Files of which no line is stored, so the reading goes on to the end or the bound.
void loadLearnersFile100MB(benchmark::State& state, const char* oneLine) {
  const LessonFile file(learnersText(oneLine));
  loadRepeatedly(state, file, "");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(learnersFileBytes));
}
BENCHMARK_CAPTURE(loadLearnersFile100MB, blankLines, "  \t  \n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLearnersFile100MB, lineFeeds, "\n")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
