// The drill builder. The lesson's distinct words are weighed by the misses of the characters they
// hold; a smooth weighted round robin over the heaviest of them deals the words into lines, so a
// word comes up as often as its weight says and the drill is the same for the same lesson.
#include "coach/drill.hpp"

#include <cstring>

namespace tukej {

namespace {

constexpr int maxWords = 64;

struct Word {
  const char* text = nullptr;
  int length = 0;
  std::int64_t weight = 0;
  std::int64_t credit = 0;
};

class WordPool {
 public:
  bool empty() const { return count_ == 0; }

  // A word not yet in the pool joins it; a full pool gives its lightest place to a heavier word.
  void offer(const char* text, int length, std::int64_t weight) {
    for (int i = 0; i < count_; ++i) {
      if (words_[i].length == length && std::memcmp(words_[i].text, text, static_cast<std::size_t>(length)) == 0)
        return;
    }
    if (count_ < maxWords) {
      words_[count_++] = Word{text, length, weight, 0};
      return;
    }
    int lightest = 0;
    for (int i = 1; i < count_; ++i) {
      if (words_[i].weight < words_[lightest].weight) lightest = i;
    }
    if (weight > words_[lightest].weight) words_[lightest] = Word{text, length, weight, 0};
  }

  // The next word of the round robin.
  const Word& next() {
    std::int64_t total = 0;
    int chosen = 0;
    for (int i = 0; i < count_; ++i) {
      words_[i].credit += words_[i].weight;
      total += words_[i].weight;
      if (words_[i].credit > words_[chosen].credit) chosen = i;
    }
    words_[chosen].credit -= total;
    return words_[chosen];
  }

 private:
  Word words_[maxWords];
  int count_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls visit(text, length) for every word of the lesson that the learner types whole: words in
// the first 68 characters of each line, split at blanks, less one that the 68th character cuts.
template <typename Visit>
void forEachWord(const LessonText& source, Visit visit) {
  for (int line = 0; line < source.lineCount; ++line) {
    const char* text = source.lines[line];
    const int shown = static_cast<int>(strnlen(text, LessonText::shownChars));
    for (int at = 0; at < shown;) {
      while (at < shown && isBlank(text[at])) ++at;
      const int start = at;
      while (at < shown && !isBlank(text[at])) ++at;
      const bool cut = at == LessonText::shownChars && text[at] != 0 && !isBlank(text[at]);
      if (at > start && !cut) visit(text + start, at - start);
    }
  }
}

// The misses of the drilled characters that the word holds (a space is drilled between words).
std::int64_t weightOf(const char* text, int length, const Miss* misses, int missCount) {
  std::int64_t weight = 0;
  for (int i = 0; i < length; ++i) {
    for (int m = 0; m < missCount; ++m) {
      if (static_cast<std::uint8_t>(text[i]) == misses[m].character) weight += misses[m].count;
    }
  }
  return weight;
}

}  // namespace

void buildDrill(const LessonText& source, const Miss* misses, int missCount, Drill& drill) {
  drill = Drill{};
  WordPool pool;
  forEachWord(source, [&](const char* text, int length) {
    const std::int64_t weight = weightOf(text, length, misses, missCount);
    if (weight > 0 && length <= Drill::lineWidth) pool.offer(text, length, weight);
  });
  if (pool.empty()) {  // only spaces were missed: every word drills them
    forEachWord(source, [&](const char* text, int length) {
      if (length <= Drill::lineWidth) pool.offer(text, length, 1);
    });
  }
  if (pool.empty()) return;

  const Word* pending = nullptr;  // dealt but not placed: it opens the next line
  for (int attempt = 0; drill.lineCount < Drill::maxLines && attempt < 4 * Drill::maxLines; ++attempt) {
    char* line = drill.lines[drill.lineCount];
    int length = 0;
    int lastWordAt = 0;
    int words = 0;
    for (;;) {
      const Word& word = pending != nullptr ? *pending : pool.next();
      pending = nullptr;
      const int needed = length == 0 ? word.length : length + 1 + word.length;
      if (needed > Drill::lineWidth) {
        pending = &word;
        break;
      }
      if (length > 0) line[length++] = ' ';
      lastWordAt = length;
      std::memcpy(line + length, word.text, static_cast<std::size_t>(word.length));
      length += word.length;
      ++words;
    }
    line[length] = 0;
    if (drill.lineCount > 0 && std::strcmp(line, drill.lines[drill.lineCount - 1]) == 0) {
      if (words == 1) continue;  // a line of one word that came again: the next word opens another
      line[lastWordAt - 1] = 0;  // one word shorter, so not the same line twice in a row
    }
    ++drill.lineCount;
  }
}

}  // namespace tukej
