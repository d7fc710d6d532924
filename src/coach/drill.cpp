// The drill builder. The lesson's distinct words, without the sentence marks and sentence capitals
// that are not drilled, are dealt into lines in which every second word drills a missed character
// (a word holding it, or any word carrying a missed mark after it) and the words between are the
// lesson's other words. Rotations over the words, a smooth weighted round robin over the misses
// and three uses of a word a line at most make lines that differ; the same input gives the same drill.
#include "coach/drill.hpp"

#include <cstring>

#include "layout/presses.hpp"
#include "platform/blank_runs.hpp"
#include "platform/code_page.hpp"

namespace tukej {

namespace {

constexpr int maxWords = 256;
constexpr int maxUsesInLine = 3;

using platform::isBlank;

// The marks that end a word in a sentence and are dropped from it unless drilled.
bool isSentenceMark(std::uint8_t c) { return c != 0 && std::strchr(".,?!:;", c) != nullptr; }
bool endsSentence(std::uint8_t c) { return c == '.' || c == '?' || c == '!'; }

// A word as the drill types it: text[0, length) of the lesson, its first letter made small when
// it is only a sentence's capital.
struct Word {
  const char* text = nullptr;
  int length = 0;
  bool sentenceCapital = false;  // its capital, not drilled, was seen only where a sentence starts
  bool smallFirst = false;

  std::uint8_t at(int i) const {
    const auto c = static_cast<std::uint8_t>(text[i]);
    return i == 0 && smallFirst ? platform::smallLetterOf(c) : c;
  }
  bool sameAs(const Word& other) const {
    if (length != other.length) return false;
    for (int i = 0; i < length; ++i) {
      if (at(i) != other.at(i)) return false;
    }
    return true;
  }
  bool holds(std::uint8_t c) const {
    for (int i = 0; i < length; ++i) {
      if (at(i) == c) return true;
    }
    return false;
  }
};

// The missed characters and what each drills with.
class MissSet {
 public:
  enum class Kind : std::uint8_t { letter, mark, space };

  MissSet(const Miss* misses, int count) : misses_(misses), count_(count) {}

  int count() const { return count_; }
  std::uint8_t character(int m) const { return misses_[m].character; }
  std::int32_t times(int m) const { return misses_[m].count; }
  Kind kind(int m) const {
    if (character(m) == ' ') return Kind::space;
    return isSentenceMark(character(m)) ? Kind::mark : Kind::letter;
  }
  bool missed(std::uint8_t c) const {
    for (int m = 0; m < count_; ++m) {
      if (character(m) == c) return true;
    }
    return false;
  }
  // Whether the word holds a missed character other than a space (which no word holds).
  bool drilledBy(const Word& word) const {
    for (int m = 0; m < count_; ++m) {
      if (kind(m) != Kind::space && word.holds(character(m))) return true;
    }
    return false;
  }

 private:
  const Miss* misses_;
  int count_;
};

// The lesson's distinct words, each at most a drill line long and typed on the layout.
class Vocabulary {
 public:
  Vocabulary(const LessonText& source, const MissSet& misses, Layout layout) {
    bool sentenceStart = true;
    forEachTypedWord(source, [&](const char* text, int length) {
      const bool nextStartsSentence = endsSentence(static_cast<std::uint8_t>(text[length - 1]));
      add(drillForm(text, length, sentenceStart, misses), misses, layout);
      sentenceStart = nextStartsSentence;
    });
    makeSentenceCapitalsSmall();
  }

  int count() const { return count_; }
  const Word& word(int i) const { return words_[i]; }

 private:
  // Calls visit(text, length) for every word of the lesson that the learner types whole: words in
  // the first 68 characters of each line, split at blanks, less one that the 68th character cuts.
  template <typename Visit>
  static void forEachTypedWord(const LessonText& source, Visit visit) {
    for (int line = 0; line < source.lineCount; ++line) {
      const char* text = source.line(line);
      const int shown = static_cast<int>(strnlen(text, LessonText::shownChars));
      platform::eachBlankSeparatedRun({text, static_cast<std::size_t>(shown)}, 0, static_cast<std::size_t>(shown),
                                      [&](std::size_t start, std::size_t end) {
                                        const bool cut =
                                            end == LessonText::shownChars && text[end] != 0 && !isBlank(text[end]);
                                        if (!cut) visit(text + start, static_cast<int>(end - start));
                                      });
    }
  }

  // The word without the sentence marks at its end, unless they are missed characters, and
  // whether its capital may be a sentence's (a missed capital is kept, so is one of a word in
  // capitals).
  static Word drillForm(const char* text, int length, bool sentenceStart, const MissSet& misses) {
    while (length > 0 && isSentenceMark(static_cast<std::uint8_t>(text[length - 1])) &&
           !misses.missed(static_cast<std::uint8_t>(text[length - 1])))
      --length;
    Word word{text, length};
    if (length == 0 || !sentenceStart) return word;
    const auto first = static_cast<std::uint8_t>(text[0]);
    bool restSmall = true;
    for (int i = 1; i < length; ++i) restSmall = restSmall && !platform::isCapital(static_cast<std::uint8_t>(text[i]));
    word.sentenceCapital = platform::isCapital(first) && restSmall && !misses.missed(first);
    return word;
  }

  // A capital seen only at sentences' starts is the sentence's and goes; one seen inside a
  // sentence too is a name's and stays. A word made small that the lesson also holds so goes.
  void makeSentenceCapitalsSmall() {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      Word word = words_[i];
      word.smallFirst = word.sentenceCapital;
      bool known = false;
      for (int j = 0; j < kept && !known; ++j) known = words_[j].sameAs(word);
      if (!known) words_[kept++] = word;
    }
    count_ = kept;
  }

  // The one place that says which words a drill may hold.
  static bool drillable(const Word& word, Layout layout) {
    if (word.length == 0 || word.length > Drill::lineWidth) return false;
    for (int i = 0; i < word.length; ++i) {
      if (!types(layout, word.at(i))) return false;
    }
    return true;
  }

  // A new word joins; once the vocabulary is full, a word that drills a miss takes the place of
  // the last one that drills none.
  void add(const Word& word, const MissSet& misses, Layout layout) {
    if (!drillable(word, layout)) return;
    for (int i = 0; i < count_; ++i) {
      if (words_[i].sameAs(word)) {
        words_[i].sentenceCapital = words_[i].sentenceCapital && word.sentenceCapital;
        return;
      }
    }
    if (count_ < maxWords) {
      words_[count_++] = word;
      return;
    }
    if (!misses.drilledBy(word)) return;
    for (int i = count_ - 1; i >= 0; --i) {
      if (!misses.drilledBy(words_[i])) {
        words_[i] = word;
        return;
      }
    }
  }

  Word words_[maxWords];
  int count_ = 0;
};

// Words by their index in the vocabulary, taken in turn from where the last one was taken.
class Rotation {
 public:
  void add(int word) { words_[count_++] = word; }
  bool empty() const { return count_ == 0; }
  void skip(int words) {
    if (count_ > 0) next_ = (next_ + words) % count_;
  }
  // The next word that usable(word) accepts, -1 when none does.
  template <typename Usable>
  int take(Usable usable) {
    for (int tried = 0; tried < count_; ++tried) {
      const int at = (next_ + tried) % count_;
      if (usable(words_[at])) {
        next_ = (at + 1) % count_;
        return words_[at];
      }
    }
    return -1;
  }

 private:
  int words_[maxWords] = {};
  int count_ = 0;
  int next_ = 0;
};

class DrillWriter {
 public:
  DrillWriter(const Vocabulary& vocabulary, const MissSet& misses) : vocabulary_(vocabulary), misses_(misses) {
    for (int w = 0; w < vocabulary.count(); ++w) {
      const Word& word = vocabulary.word(w);
      anyWord_.add(w);
      if (!misses.drilledBy(word)) plainWords_.add(w);
      for (int m = 0; m < misses.count(); ++m) {
        if (misses.kind(m) == MissSet::Kind::letter && word.holds(misses.character(m))) holding_[m].add(w);
      }
    }
    // A missed mark goes after words taken half the lesson away from the undrilled words between
    // them, so that a word does not stand beside itself.
    anyWord_.skip(vocabulary.count() / 2);
    for (int m = 0; m < misses.count(); ++m) {
      const bool drills = misses.kind(m) != MissSet::Kind::letter || !holding_[m].empty();
      weight_[m] = drills ? misses.times(m) : 0;
      totalWeight_ += weight_[m];
    }
  }

  bool empty() const { return anyWord_.empty(); }

  // Writes one line into line (lineWidth + 1 bytes), empty when it would drill nothing. Its
  // rotations start skip words further on, and a line may open with an undrilled word, so that
  // lines of the same few words still differ.
  void writeLine(char* line, int skip, bool plainFirst) {
    line_ = line;
    length_ = 0;
    drilled_ = 0;
    std::memset(uses_, 0, sizeof uses_);
    anyWord_.skip(skip);
    plainWords_.skip(skip);
    for (Rotation& holding : holding_) holding.skip(skip);
    for (int slot = plainFirst ? 1 : 0;; ++slot) {
      // A slot for a drilled word takes no other, so two undrilled words never stand together;
      // misses that no word can drill leave the lesson's words alone.
      const bool drilledSlot = (slot % 2 == 0 || plainWords_.empty()) && totalWeight_ > 0;
      if (!(drilledSlot ? placeDrilled() : placePlain() || placeDrilled())) break;
    }
    if (drilled_ == 0 && totalWeight_ > 0) length_ = 0;
    line_[length_] = 0;
  }

 private:
  bool fits(int length) const { return (length_ == 0 ? length : length_ + 1 + length) <= Drill::lineWidth; }

  // Whether word w may come once more in this line, extra characters after it.
  bool usable(int w, int extra) const { return uses_[w] < maxUsesInLine && fits(vocabulary_.word(w).length + extra); }

  void place(int w, std::uint8_t mark) {
    const Word& word = vocabulary_.word(w);
    if (length_ > 0) line_[length_++] = ' ';
    for (int i = 0; i < word.length; ++i) line_[length_++] = static_cast<char>(word.at(i));
    if (mark != 0) line_[length_++] = static_cast<char>(mark);
    ++uses_[w];
  }

  // A word of the lesson that holds no missed character.
  bool placePlain() {
    const int w = plainWords_.take([&](int word) { return usable(word, 0); });
    if (w < 0) return false;
    place(w, 0);
    return true;
  }

  // A word that drills a missed character: the misses take turns by their weight, and one that
  // finds no word to fit gives its turn to the next.
  bool placeDrilled() {
    if (totalWeight_ == 0) return false;
    int chosen = 0;
    for (int m = 0; m < misses_.count(); ++m) {
      credit_[m] += weight_[m];
      if (credit_[m] > credit_[chosen]) chosen = m;
    }
    credit_[chosen] -= totalWeight_;
    for (int tried = 0; tried < misses_.count(); ++tried) {
      const int m = (chosen + tried) % misses_.count();
      if (weight_[m] > 0 && placeFor(m)) {
        ++drilled_;
        return true;
      }
    }
    return false;
  }

  bool placeFor(int m) {
    const std::uint8_t c = misses_.character(m);
    switch (misses_.kind(m)) {
      case MissSet::Kind::letter: {
        const int w = holding_[m].take([&](int word) { return usable(word, 0); });
        if (w >= 0) place(w, 0);
        return w >= 0;
      }
      case MissSet::Kind::mark: {
        // The mark after a word, so it stands between words; a word that keeps it has it already.
        const auto markAfter = [&](int word) {
          const Word& v = vocabulary_.word(word);
          return v.at(v.length - 1) == c ? std::uint8_t{0} : c;
        };
        const int w = anyWord_.take([&](int word) { return usable(word, markAfter(word) != 0 ? 1 : 0); });
        if (w >= 0) place(w, markAfter(w));
        return w >= 0;
      }
      case MissSet::Kind::space: {
        // Every word drills a space; the other words' rotation keeps a word from its own neighbour.
        Rotation& words = plainWords_.empty() ? anyWord_ : plainWords_;
        const int w = words.take([&](int word) { return usable(word, 0); });
        if (w >= 0) place(w, 0);
        return w >= 0;
      }
    }
    return false;
  }

  const Vocabulary& vocabulary_;
  const MissSet& misses_;
  Rotation anyWord_;
  Rotation plainWords_;
  Rotation holding_[KeyRecord::maxShownMisses];
  std::int64_t weight_[KeyRecord::maxShownMisses] = {};
  std::int64_t credit_[KeyRecord::maxShownMisses] = {};
  std::int64_t totalWeight_ = 0;
  char* line_ = nullptr;
  int length_ = 0;
  int drilled_ = 0;  // drilled words in the line
  std::uint8_t uses_[maxWords] = {};
};

}  // namespace

void buildDrill(const LessonText& source, const Miss* misses, int missCount, Layout layout, Drill& drill) {
  drill = Drill{};
  const MissSet missSet(misses, missCount);
  const Vocabulary vocabulary(source, missSet, layout);
  DrillWriter writer(vocabulary, missSet);
  if (writer.empty()) return;
  // A line that came before is written again further on, each time one word further.
  int repeats = 0;
  for (int attempt = 0; drill.lineCount < Drill::maxLines && attempt < 4 * Drill::maxLines; ++attempt) {
    char* line = drill.lines[drill.lineCount];
    writer.writeLine(line, 1 + repeats, repeats / 2 % 2 == 1);
    bool repeated = line[0] == 0;
    for (int i = 0; i < drill.lineCount && !repeated; ++i) repeated = std::strcmp(line, drill.lines[i]) == 0;
    if (repeated) {
      ++repeats;
    } else {
      ++drill.lineCount;
    }
  }
}

}  // namespace tukej
