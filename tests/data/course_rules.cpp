// The course rules, applied to Unicode text; lines are counted from 1 in their file.
#include "data/course_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

#include "data/key_order.hpp"
#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::course {
namespace {

constexpr std::size_t maxHint = 69;
constexpr int minNewKeyCount = 12;
// The last lessons bring keys a learner has had little of (capitals with diacritics, signs, digits).
constexpr int firstLessonOfMoreStrokes = 42;
constexpr int moreNewKeyCount = 20;
constexpr int firstCapitalLesson = 26;
constexpr std::size_t minSentenceWords = 3;
// A phrase of this many words may stand in at most maxPhraseLessons lessons of one layout's course.
constexpr std::size_t phraseWords = 3;
constexpr std::size_t maxPhraseLessons = 3;
// The lessons the menu marks as reviews; each ends in a short connected text.
constexpr int reviewLessons[] = {7, 10, 14, 15, 18, 22, 25, 30, 33, 37, 38};
constexpr int minClosingSentences = 3;
constexpr std::u32string_view marker = U"$LEKCE:";

// The Czech letters, each capital at the index of its small letter.
constexpr std::u32string_view capitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
constexpr std::u32string_view smalls = U"abcdefghijklmnopqrstuvwxyzáčďéěíňóřšťúůýž";

bool isCapital(char32_t c) { return capitals.find(c) != std::u32string_view::npos; }
bool isSmall(char32_t c) { return smalls.find(c) != std::u32string_view::npos; }
bool isLetter(char32_t c) { return isCapital(c) || isSmall(c); }
char32_t toSmall(char32_t c) { return isCapital(c) ? smalls[capitals.find(c)] : c; }
char32_t toCapital(char32_t c) { return isSmall(c) ? capitals[smalls.find(c)] : c; }

std::u32string lowered(std::u32string_view text) {
  std::u32string small;
  for (char32_t c : text) small += toSmall(c);
  return small;
}

const char* layoutName(char variant) { return variant == 'Z' ? "QWERTZ" : "QWERTY"; }

// The runs of letters in a text.
std::vector<std::u32string> wordsOf(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : text) {
    if (isLetter(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The spellings under which the dictionary may hold a word: as written; a capitalised word also in
// small letters, as it may open a sentence; a word in capitals also in small letters and capitalised.
std::vector<std::string> spellingsOf(const std::u32string& word) {
  std::vector<std::string> spellings{utf8(word)};
  bool restSmall = true;
  bool allCapitals = true;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0 && !isSmall(word[i])) restSmall = false;
    if (!isCapital(word[i])) allCapitals = false;
  }
  if (isCapital(word[0]) && restSmall) spellings.push_back(utf8(lowered(word)));
  if (allCapitals && word.size() > 1) {
    std::u32string small = lowered(word);
    spellings.push_back(utf8(small));
    small[0] = toCapital(small[0]);
    spellings.push_back(utf8(small));
  }
  return spellings;
}

bool isKnown(const std::u32string& word, const Vocabulary& words) {
  for (const std::string& spelling : spellingsOf(word)) {
    if (words.knownForms.contains(spelling)) return true;
  }
  return false;
}

bool isTrap(const std::u32string& word, const Vocabulary& words) { return words.traps.contains(utf8(lowered(word))); }

// A trap of more than one word ("moje jméno je", "a/nebo"), as against a single word.
bool isPhrase(const std::string& trap) {
  return std::any_of(trap.begin(), trap.end(), [](char c) { return c == ' ' || c == '/'; });
}

// A byte that may stand next to a phrase: none, or ASCII that is not a letter (the bytes of a
// Czech letter outside ASCII are all at or above 0x80).
bool bordersWord(const std::string& text, std::size_t at) {
  if (at >= text.size()) return true;
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte < 0x80 && !((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'));
}

// The phrase traps a line holds, in small letters, as whole words.
std::vector<std::string> trapPhrasesIn(std::u32string_view text, const Vocabulary& words) {
  const std::string line = utf8(lowered(text));
  std::vector<std::string> found;
  for (const std::string& trap : words.traps) {
    if (!isPhrase(trap)) continue;
    for (std::size_t at = line.find(trap); at != std::string::npos; at = line.find(trap, at + 1)) {
      if ((at == 0 || bordersWord(line, at - 1)) && bordersWord(line, at + trap.size())) {
        found.push_back(trap);
        break;
      }
    }
  }
  return found;
}

// A line of phrases, sentences or words, as against a drill of letter groups such as "fjf jfj" or
// "ke ki ek ik": at least two thirds of its words are Czech forms.
bool isWordLine(std::u32string_view text, const Vocabulary& words) {
  const auto all = wordsOf(text);
  std::size_t known = 0;
  for (const std::u32string& word : all) known += isKnown(word, words) || isTrap(word, words) ? 1 : 0;
  return !all.empty() && 3 * known >= 2 * all.size();
}

struct TextLine {
  int number;
  std::u32string text;
};

struct Lesson {
  const CourseFile* file;
  int number;
  TextLine hint;
  std::vector<TextLine> text;
};

// The lesson number of a line holding the marker followed by two digits, or -1.
int markerNumber(std::u32string_view line) {
  const std::size_t at = line.find(marker);
  if (at == std::u32string_view::npos || at + marker.size() + 2 > line.size()) return -1;
  const char32_t tens = line[at + marker.size()];
  const char32_t ones = line[at + marker.size() + 1];
  if (tens < U'0' || tens > U'9' || ones < U'0' || ones > U'9') return -1;
  return static_cast<int>((tens - U'0') * 10 + (ones - U'0'));
}

std::vector<Lesson> lessonsOf(const CourseFile& file) {
  std::vector<Lesson> lessons;
  bool wantHint = false;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    const TextLine line{static_cast<int>(i + 1), file.lines[i]};
    if (const int number = markerNumber(line.text); number >= 0) {
      lessons.push_back({&file, number, {line.number + 1, U""}, {}});
      wantHint = true;
    } else if (lessons.empty()) {
      continue;
    } else if (wantHint) {
      lessons.back().hint = line;
      wantHint = false;
    } else {
      lessons.back().text.push_back(line);
    }
  }
  return lessons;
}

// A piece of a line up to a sentence's end ('.', '?' or '!' not after a digit, as in a date), or
// up to the line's end; closed says whether a sentence's end closes it.
struct Piece {
  std::u32string text;
  bool closed;
};

std::u32string trimmed(std::u32string_view text) {
  const std::size_t begin = text.find_first_not_of(U' ');
  if (begin == std::u32string_view::npos) return U"";
  return std::u32string(text.substr(begin, text.find_last_not_of(U' ') - begin + 1));
}

std::vector<Piece> piecesOf(std::u32string_view line) {
  std::vector<Piece> pieces;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool ends = (line[i] == U'.' || line[i] == U'?' || line[i] == U'!') &&
                      (i == 0 || line[i - 1] < U'0' || line[i - 1] > U'9') &&
                      (i + 1 == line.size() || line[i + 1] == U' ');
    if (!ends) continue;
    pieces.push_back({trimmed(line.substr(begin, i + 1 - begin)), true});
    begin = i + 1;
  }
  if (std::u32string rest = trimmed(line.substr(begin)); !rest.empty()) pieces.push_back({rest, false});
  return pieces;
}

// A sentence, for the repeat rule, is a piece of at least three words that is not a list of single
// words between commas; it is compared in small letters without its closing punctuation.
std::u32string sentenceKey(const Piece& piece) {
  if (wordsOf(piece.text).size() < minSentenceWords) return U"";
  bool list = true;
  std::size_t begin = 0;
  while (begin <= piece.text.size() && list) {
    const std::size_t comma = std::min(piece.text.find(U',', begin), piece.text.size());
    list = wordsOf(std::u32string_view(piece.text).substr(begin, comma - begin)).size() == 1;
    begin = comma + 1;
  }
  if (list) return U"";
  std::u32string key = lowered(piece.text);
  while (!key.empty() && !isLetter(key.back())) key.pop_back();
  return key;
}

// Runs of three keys of one layout's top or bottom row around y or z that the other layout's rows
// do not hold, such as "tzu" on QWERTZ or "zxc" on QWERTY.
std::vector<std::u32string> layoutOnlyRuns() {
  const std::u32string rows[2][2] = {{U"qwertzuiop", U"yxcvbnm"}, {U"qwertyuiop", U"zxcvbnm"}};
  std::vector<std::u32string> runs;
  for (int layout = 0; layout < 2; ++layout) {
    for (const std::u32string& row : rows[layout]) {
      for (std::size_t i = 0; i + 3 <= row.size(); ++i) {
        const std::u32string run = row.substr(i, 3);
        if (run.find_first_of(U"yz") == std::u32string::npos) continue;
        bool elsewhere = false;
        for (const std::u32string& other : rows[1 - layout])
          elsewhere = elsewhere || other.find(run) != std::u32string::npos;
        if (!elsewhere) runs.push_back(run);
      }
    }
  }
  return runs;
}

class Report {
 public:
  void add(const Lesson& lesson, int line, const std::string& what) {
    std::string message = lesson.file->name + ", lesson " + std::to_string(lesson.number) + ", line " +
                          std::to_string(line) + ": " + what;
    if (seen_.insert(message).second) problems_.push_back(std::move(message));
  }
  std::vector<std::string> problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
  std::set<std::string> seen_;
};

void checkHint(const Lesson& lesson, Report& report) {
  if (lesson.hint.text.empty()) report.add(lesson, lesson.hint.number, "the hint is missing");
  if (lesson.hint.text.size() > maxHint) {
    report.add(lesson, lesson.hint.number,
               "the hint has " + std::to_string(lesson.hint.text.size()) + " characters, more than " +
                   std::to_string(maxHint) + ": " + utf8(lesson.hint.text));
  }
}

// Only keys taught by now on every layout reading the file, and each new key at least twelve times
// (twenty in the last lessons) where every such layout has it.
void checkKeys(const Lesson& lesson, Report& report) {
  const std::string& variants = lesson.file->variants;
  for (char variant : variants) {
    const KeySet allowed = allowedKeys(lesson.number, variant);
    for (const TextLine& line : lesson.text) {
      for (char32_t c : line.text) {
        if (!allowed.contains(c)) {
          report.add(lesson, line.number,
                     "'" + utf8(std::u32string(1, c)) + "' is not taught yet on " + layoutName(variant));
        }
      }
    }
    for (char32_t key : newKeys(lesson.number, variant)) {
      bool everywhere = true;
      for (char other : variants) everywhere = everywhere && allowedKeys(lesson.number, other).contains(key);
      if (!everywhere) continue;
      int count = 0;
      for (const TextLine& line : lesson.text)
        count += static_cast<int>(std::count(line.text.begin(), line.text.end(), key));
      const int wanted = lesson.number >= firstLessonOfMoreStrokes ? moreNewKeyCount : minNewKeyCount;
      if (count < wanted) {
        report.add(lesson, lesson.hint.number,
                   "the new key '" + utf8(std::u32string(1, key)) + "' comes " + std::to_string(count) +
                       " times, fewer than " + std::to_string(wanted));
      }
    }
  }
}

// A file both layouts read drills no run of keys that lies in a row on one layout only.
void checkRows(const Lesson& lesson, const Vocabulary& words, Report& report) {
  if (lesson.file->variants.size() < 2) return;
  static const std::vector<std::u32string> runs = layoutOnlyRuns();
  for (const TextLine& line : lesson.text) {
    for (const std::u32string& word : wordsOf(line.text)) {
      if (isKnown(word, words)) continue;
      for (const std::u32string& run : runs) {
        if (lowered(word).find(run) != std::u32string::npos) {
          report.add(lesson, line.number, "\"" + utf8(word) + "\" drills the row order of one layout only");
          break;
        }
      }
    }
  }
}

// Every word of a line of words is a known form and no word or phrase anywhere is a trap.
void checkWords(const Lesson& lesson, const Vocabulary& words, Report& report) {
  for (const TextLine& line : lesson.text) {
    const bool wordLine = isWordLine(line.text, words);
    for (const std::string& phrase : trapPhrasesIn(line.text, words))
      report.add(lesson, line.number, "\"" + phrase + "\" is on the list of traps");
    for (const std::u32string& word : wordsOf(line.text)) {
      if (isTrap(word, words)) {
        report.add(lesson, line.number, "\"" + utf8(word) + "\" is on the list of traps");
      } else if (wordLine && !isKnown(word, words)) {
        report.add(lesson, line.number, "\"" + utf8(word) + "\" is not a form the Czech dictionary knows");
      }
    }
  }
}

// Once capitals are taught, a sentence closed by its end mark opens with a capital.
void checkCapitals(const Lesson& lesson, const Vocabulary& words, Report& report) {
  if (lesson.number < firstCapitalLesson) return;
  for (const TextLine& line : lesson.text) {
    if (!isWordLine(line.text, words)) continue;
    for (const Piece& piece : piecesOf(line.text)) {
      if (piece.closed && isSmall(piece.text.front())) {
        report.add(lesson, line.number, "the sentence \"" + utf8(piece.text) + "\" begins with a small letter");
      }
    }
  }
}

// Before capitals are taught a full stop ends a line, so that no sentence begins in small letters
// after one: the learner would have to unlearn it.
void checkFullStops(const Lesson& lesson, const Vocabulary& words, Report& report) {
  if (lesson.number >= firstCapitalLesson) return;
  for (const TextLine& line : lesson.text) {
    if (!isWordLine(line.text, words)) continue;
    for (std::size_t at = line.text.find(U". "); at != std::u32string::npos; at = line.text.find(U". ", at + 1)) {
      if (at + 2 < line.text.size() && isSmall(line.text[at + 2])) {
        report.add(lesson, line.number,
                   "a small letter follows a full stop in \"" + utf8(line.text) +
                       "\": before capitals are taught a full stop ends the line");
        break;
      }
    }
  }
}

// A review lesson's last lines are a connected text: at least three sentences, each a piece of at
// least three words closed by its end mark (or a whole line while the full stop is not taught).
void checkClosingText(const Lesson& lesson, const Vocabulary& words, Report& report) {
  if (std::find(std::begin(reviewLessons), std::end(reviewLessons), lesson.number) == std::end(reviewLessons)) return;
  if (lesson.text.empty()) return;
  const bool fullStopTaught = allowedKeys(lesson.number, lesson.file->variants.front()).contains(U'.');
  int sentences = 0;
  for (auto line = lesson.text.rbegin(); line != lesson.text.rend(); ++line) {
    if (!isWordLine(line->text, words)) break;
    const std::vector<Piece> pieces = piecesOf(line->text);
    const bool allSentences = std::all_of(pieces.begin(), pieces.end(), [&](const Piece& piece) {
      return (piece.closed || !fullStopTaught) && !sentenceKey(piece).empty();
    });
    if (pieces.empty() || !allSentences) break;
    sentences += static_cast<int>(pieces.size());
  }
  if (sentences < minClosingSentences) {
    report.add(lesson, lesson.text.back().number,
               "the review ends in " + std::to_string(sentences) + " sentences of connected text, fewer than " +
                   std::to_string(minClosingSentences));
  }
}

// The runs of phraseWords words of a line that stand between spaces only, in small letters; a run
// that doubles a word ("sada sada skla") is a drill of single words, not a phrase.
std::vector<std::u32string> phrasesOf(std::u32string_view text) {
  std::vector<std::u32string> phrases;
  std::vector<std::u32string> run;
  std::u32string word;
  const auto endRun = [&] {
    for (std::size_t i = 0; i + phraseWords <= run.size(); ++i) {
      bool doubled = false;
      for (std::size_t k = i + 1; k < i + phraseWords; ++k) doubled = doubled || run[k] == run[k - 1];
      if (doubled) continue;
      std::u32string phrase = run[i];
      for (std::size_t k = i + 1; k < i + phraseWords; ++k) phrase += U' ' + run[k];
      phrases.push_back(phrase);
    }
    run.clear();
  };
  for (char32_t c : std::u32string(text) + U' ') {
    if (isLetter(c)) {
      word += toSmall(c);
      continue;
    }
    if (!word.empty()) run.push_back(std::move(word));
    word.clear();
    if (c != U' ') endRun();
  }
  endRun();
  return phrases;
}

// No phrase of phraseWords words in more than maxPhraseLessons lessons of the course one layout
// reads, so that the lines do not all hang on the same few frames.
void checkPhrases(const std::vector<std::vector<Lesson>>& files, const Vocabulary& words, Report& report) {
  for (char variant : {'Z', 'Y'}) {
    std::map<std::u32string, std::vector<const Lesson*>> lessonsOfPhrase;
    for (const std::vector<Lesson>& lessons : files) {
      for (const Lesson& lesson : lessons) {
        if (lesson.file->variants.find(variant) == std::string::npos) continue;
        for (const TextLine& line : lesson.text) {
          if (!isWordLine(line.text, words)) continue;
          for (const std::u32string& phrase : phrasesOf(line.text)) {
            std::vector<const Lesson*>& where = lessonsOfPhrase[phrase];
            if (!where.empty() && where.back() == &lesson) continue;
            where.push_back(&lesson);
            if (where.size() != maxPhraseLessons + 1) continue;
            std::string places;
            for (const Lesson* earlier : where) {
              places += (places.empty() ? "" : ", ") + earlier->file->name + " " + std::to_string(earlier->number);
            }
            report.add(lesson, line.number,
                       "the phrase \"" + utf8(phrase) + "\" is in more than " + std::to_string(maxPhraseLessons) +
                           " lessons: " + places);
          }
        }
      }
    }
  }
}

// No sentence in two lessons of the course one layout reads.
void checkRepeats(const std::vector<std::vector<Lesson>>& files, const Vocabulary& words, Report& report) {
  for (char variant : {'Z', 'Y'}) {
    std::map<std::u32string, std::pair<const Lesson*, int>> first;
    for (const std::vector<Lesson>& lessons : files) {
      for (const Lesson& lesson : lessons) {
        if (lesson.file->variants.find(variant) == std::string::npos) continue;
        for (const TextLine& line : lesson.text) {
          if (!isWordLine(line.text, words)) continue;
          for (const Piece& piece : piecesOf(line.text)) {
            const std::u32string key = sentenceKey(piece);
            if (key.empty()) continue;
            const auto [at, fresh] = first.try_emplace(key, &lesson, line.number);
            const Lesson& earlier = *at->second.first;
            if (fresh || (earlier.file == lesson.file && earlier.number == lesson.number)) continue;
            report.add(lesson, line.number,
                       "the sentence \"" + utf8(piece.text) + "\" is also in " + earlier.file->name + ", lesson " +
                           std::to_string(earlier.number) + ", line " + std::to_string(at->second.second));
          }
        }
      }
    }
  }
}

}  // namespace

CourseFile decodeCourseFile(const std::string& name, const std::string& variants, const std::string& bytes) {
  CourseFile file{name, variants, {}};
  std::u32string line;
  for (char byte : bytes) {
    if (byte == '\n') {
      file.lines.push_back(line);
      line.clear();
    } else {
      line += platform::toUnicode(static_cast<std::uint8_t>(byte));
    }
  }
  if (!line.empty()) file.lines.push_back(line);
  return file;
}

std::set<std::string> spellingsToLookUp(const std::vector<CourseFile>& files) {
  std::set<std::string> spellings;
  for (const CourseFile& file : files) {
    for (const std::u32string& line : file.lines) {
      for (const std::u32string& word : wordsOf(line)) {
        for (std::string& spelling : spellingsOf(word)) spellings.insert(std::move(spelling));
      }
    }
  }
  return spellings;
}

std::vector<std::string> courseProblems(const std::vector<CourseFile>& files, const Vocabulary& words) {
  Report report;
  std::vector<std::vector<Lesson>> lessons;
  for (const CourseFile& file : files) lessons.push_back(lessonsOf(file));
  for (const std::vector<Lesson>& fileLessons : lessons) {
    for (const Lesson& lesson : fileLessons) {
      checkHint(lesson, report);
      checkKeys(lesson, report);
      checkRows(lesson, words, report);
      checkWords(lesson, words, report);
      checkCapitals(lesson, words, report);
      checkFullStops(lesson, words, report);
      checkClosingText(lesson, words, report);
    }
  }
  checkRepeats(lessons, words, report);
  checkPhrases(lessons, words, report);
  return report.problems();
}

std::vector<std::string> unknownWordProblems(const CourseFile& file, const Vocabulary& words) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    for (const std::u32string& word : wordsOf(file.lines[i])) {
      const char* what = isTrap(word, words)     ? "is on the list of traps"
                         : !isKnown(word, words) ? "is not a form the Czech dictionary knows"
                                                 : nullptr;
      if (what != nullptr) {
        problems.push_back(file.name + ", line " + std::to_string(i + 1) + ": \"" + utf8(word) + "\" " + what);
      }
    }
  }
  return problems;
}

std::string utf8(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    char encoded[4];
    bytes.append(encoded, platform::encodeUtf8(c, encoded));
  }
  return bytes;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " cannot be read";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

}  // namespace tukej::course
