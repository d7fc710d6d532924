// The grader on a twenty-minute copy: a model of some 14,000 characters in paragraphs of lines of
// at most 67, and a copy of 10,000 strokes of it typed with 50 misspelt words, one paragraph a
// line. The counters: the errors found (must be 50) and the most heap bytes in use at once while
// grading, taken by this binary's own operator new.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "exam/exam_figures.hpp"
#include "exam/grader.hpp"
#include "platform/code_page.hpp"

namespace {

std::atomic<long> heapInUse{0};
std::atomic<long> heapPeak{0};

using tukej::platform::operator""_cp;

// Code page 852 words of Czech, the first of each sentence with a capital.
const char* const words[] = {
    "ráno"_cp,    "vlak"_cp,   "přijel"_cp, "město"_cp,  "lidé"_cp,  "čekali"_cp, "nádraží"_cp, "květiny"_cp,
    "dnes"_cp,    "počasí"_cp, "bylo"_cp,   "krásné"_cp, "večer"_cp, "domů"_cp,   "šli"_cp,     "všichni"_cp,
    "pracuje"_cp, "firma"_cp,  "dopis"_cp,  "úřad"_cp,   "řeka"_cp,  "hory"_cp,   "žlutý"_cp,   "ďábel"_cp,
};

std::string modelText() {
  std::string model;
  std::string line;
  unsigned seed = 12345;
  int lines = 0;
  for (int word = 0; model.size() < 14000; ++word) {
    seed = seed * 1103515245u + 12345u;
    std::string next = words[(seed >> 16) % (sizeof words / sizeof *words)];
    if (word % 9 == 0) next[0] = static_cast<char>(next[0] >= 'a' && next[0] <= 'z' ? next[0] - 32 : next[0]);
    if (word % 9 == 8) next += '.';
    if (line.size() + 1 + next.size() > 67) {
      model += line + "\n";
      line.clear();
      if (++lines % 8 == 0) model += "\n";
    }
    line += (line.empty() ? "" : " ") + next;
  }
  return model + line + "\n";
}

// The model as typed, 10,000 strokes of it, with every 30th word missing its last letter.
std::string copyOf(const std::string& model) {
  std::string copy;
  std::string word;
  int typed = 0;
  int misspelt = 0;
  bool paragraphEnd = false;
  const auto flush = [&] {
    if (word.empty()) return;
    if (!copy.empty()) copy += paragraphEnd ? '\n' : ' ';
    if (++typed % 30 == 0 && misspelt < 50 && word.size() > 1) {
      word.pop_back();
      ++misspelt;
    }
    copy += word;
    word.clear();
    paragraphEnd = false;
  };
  for (std::size_t at = 0; at < model.size() && tukej::copyStrokes(tukej::Layout::qwertz, copy) < 10000; ++at) {
    const char c = model[at];
    if (c == ' ' || c == '\n') {
      flush();
      if (c == '\n' && at + 1 < model.size() && model[at + 1] == '\n') paragraphEnd = true;
    } else {
      word += c;
    }
  }
  return copy;
}

void gradeATwentyMinuteCopy(benchmark::State& state) {
  const std::string model = modelText();
  const std::string copy = copyOf(model);
  std::size_t errors = 0;
  for (auto _ : state) {
    const long before = heapInUse.load();
    heapPeak.store(before);
    const tukej::GradedCopy graded = tukej::gradeCopy(model, copy, 67);
    errors = graded.errors.size();
    state.counters["peak_heap_kB"] = static_cast<double>(heapPeak.load() - before) / 1024.0;
    benchmark::DoNotOptimize(graded);
  }
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["strokes"] = tukej::copyStrokes(tukej::Layout::qwertz, copy);
  state.counters["model_chars"] = static_cast<double>(model.size());
}
BENCHMARK(gradeATwentyMinuteCopy)->Unit(benchmark::kMillisecond);

}  // namespace

// Every allocation of this binary passes here, so the peak of the grader's heap can be read. The
// compiler cannot see that this operator delete is the one that pairs with this operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  const long now =
      heapInUse.fetch_add(static_cast<long>(malloc_usable_size(block))) + static_cast<long>(malloc_usable_size(block));
  long peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  heapInUse.fetch_sub(static_cast<long>(malloc_usable_size(block)));
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

BENCHMARK_MAIN();
