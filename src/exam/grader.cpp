// The grader: an alignment of the copy's words with the model's by the fewest errors, computed
// row by row (one row for each copy word) over a band of model words centred on the best place of
// the row before. Scores are kept for the last rows only, the moves of every row for the way back.
#include "exam/grader.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "exam/copy_rows.hpp"
#include "exam/text_words.hpp"

namespace tukej {

namespace {

// A score counts errors first; among explanations with as many errors, the one that leaves
// fewer copy words unmatched, then the one with fewer words left out or added: a word skipped
// before a right one reads better than a wrong word, a wrong gap better than two such words.
using Score = std::int64_t;
constexpr Score error = Score{1} << 40;
constexpr Score unmatched = Score{1} << 20;  // more than any count of words left out or added
constexpr Score leftOutOrAdded = 1;
constexpr Score wrongWord = error + unmatched;
constexpr Score extraWord = error + unmatched + leftOutOrAdded;
constexpr Score missingWords = error + leftOutOrAdded;
constexpr Score unreachable = INT64_MAX / 4;
constexpr int bandCells = 2 * gradingBand + 1;

enum Move : std::uint8_t {
  start,
  match,
  substitute,
  lastPrefix,  // the copy's last word, cut short of its model word
  extra,
  missing,
  lineMissing,
  swap,
  join,
  split,
  lineDoubled,
};
// A right word also pays for a wrong gap before it: two spaces, or a space or a line end where
// the model has the other. A word with an error of its own carries its gap's error with it.
constexpr std::uint8_t gapFlag = 0x80;

bool sameWord(std::string_view aText, const Word& a, std::string_view bText, const Word& b) {
  return a.length == b.length && a.hash == b.hash &&
         std::memcmp(aText.data() + a.begin, bText.data() + b.begin, a.length) == 0;
}

class Alignment {
 public:
  Alignment(const ModelWords& model, const CopyWords& copy) : model_(model), copy_(copy) {
    n_ = static_cast<int>(copy.words.size());
    m_ = static_cast<int>(model.words.size());
    std::uint32_t longestLine = 0;
    for (const ModelWords::Line& line : model.lines) longestLine = std::max(longestLine, line.wordCount);
    ringRows_ = static_cast<int>(longestLine) + 3;
    scores_.assign(static_cast<std::size_t>(ringRows_) * bandCells, unreachable);
    moves_.assign(static_cast<std::size_t>(n_ + 1) * bandCells, start);
    low_.assign(static_cast<std::size_t>(n_) + 1, 0);
  }

  // Fills every row; returns the model words reached by the best alignment of the whole copy.
  int run() {
    int best = 0;
    for (int j = 0; j <= n_; ++j) {
      low_[static_cast<std::size_t>(j)] = std::max(0, j == 0 ? 0 : best + 1 - gradingBand);
      std::fill_n(scores_.begin() + static_cast<std::ptrdiff_t>(ringIndex(j, low(j))), bandCells, unreachable);
      for (int i = low(j); i <= high(j); ++i) fillCell(j, i);
      best = low(j);
      for (int i = low(j); i <= high(j); ++i) {
        if (score(j, i) <= score(j, best)) best = i;  // of equal ones the furthest: a wrong word, not an extra one
      }
    }
    return best;
  }

  void traceBack(int i, const std::vector<CopyRow>& rows, std::vector<ExamError>& errors) const {
    int j = n_;
    while (j > 0 || i > 0) {
      const std::uint8_t stored = moves_[moveIndex(j, i)];
      const auto move = static_cast<Move>(stored & ~gapFlag);
      int used = 1;   // copy words the move took
      int taken = 1;  // model words the move took
      switch (move) {
        case start: return;
        case match:
        case lastPrefix: break;
        case substitute:
          add(errors, ExamErrorKind::wrongWord, rows, j - 1, modelText(i - 1, 1), copyText(j - 1, 1));
          break;
        case extra:
          taken = 0;
          add(errors, ExamErrorKind::extraWord, rows, j - 1, {}, copyText(j - 1, 1));
          break;
        case missing:
          used = 0;
          add(errors, ExamErrorKind::missingWord, rows, std::max(j - 1, 0), modelText(i - 1, 1), {});
          break;
        case lineMissing: {
          used = 0;
          taken = static_cast<int>(lineBefore(i).wordCount);
          add(errors, ExamErrorKind::missingLine, rows, std::max(j - 1, 0), modelText(i - taken, taken), {});
          break;
        }
        case swap:
          used = taken = 2;
          add(errors, ExamErrorKind::swappedWords, rows, j - 2, modelText(i - 2, 2), copyText(j - 2, 2));
          break;
        case join:
          taken = 2;
          add(errors, ExamErrorKind::joinedWords, rows, j - 1, modelText(i - 2, 2), copyText(j - 1, 1));
          break;
        case split:
          used = 2;
          add(errors, ExamErrorKind::splitWord, rows, j - 2, modelText(i - 1, 1), copyText(j - 2, 2));
          break;
        case lineDoubled: {
          const int count = static_cast<int>(lineBefore(i).wordCount);
          used = count;
          taken = 0;
          add(errors, ExamErrorKind::doubledLine, rows, j - count, modelText(i - count, count),
              copyText(j - count, count));
          break;
        }
      }
      if ((stored & gapFlag) != 0) {
        const int copyWord = j - used;
        const int modelWord = i - taken;
        add(errors, gapKind(copyWord, modelWord), rows, copyWord, modelText(modelWord - 1, 2),
            copyText(copyWord - 1, 2));
      }
      j -= used;
      i -= taken;
    }
  }

 private:
  int low(int j) const { return low_[static_cast<std::size_t>(j)]; }
  int high(int j) const { return std::min(m_, low(j) + bandCells - 1); }
  std::size_t ringIndex(int j, int i) const {
    return static_cast<std::size_t>(j % ringRows_) * bandCells + static_cast<std::size_t>(i - low(j));
  }
  std::size_t moveIndex(int j, int i) const {
    return static_cast<std::size_t>(j) * bandCells + static_cast<std::size_t>(i - low(j));
  }
  Score score(int j, int i) const {
    if (j < 0 || i < low(j) || i > high(j)) return unreachable;
    return scores_[ringIndex(j, i)];
  }

  bool copyIsModel(int j, int i) const {
    return sameWord(copy_.text, copy_.words[static_cast<std::size_t>(j)], model_.text,
                    model_.words[static_cast<std::size_t>(i)]);
  }
  std::string_view copyWord(int j) const { return wordText(copy_.text, copy_.words[static_cast<std::size_t>(j)]); }
  std::string_view modelWord(int i) const { return wordText(model_.text, model_.words[static_cast<std::size_t>(i)]); }
  const ModelWords::Line& lineBefore(int i) const {
    return model_.lines[static_cast<std::size_t>(model_.lineEndingAt[static_cast<std::size_t>(i)])];
  }

  // Whether the gap before copy word j is wrong where it stands before model word i.
  bool gapWrong(int j, int i) const {
    if (j == 0 || i == 0) return false;
    const Gap typed = copy_.words[static_cast<std::size_t>(j)].gapBefore;
    return typed == Gap::doubleSpace || typed != model_.words[static_cast<std::size_t>(i)].gapBefore;
  }
  ExamErrorKind gapKind(int j, int i) const {
    if (copy_.words[static_cast<std::size_t>(j)].gapBefore == Gap::doubleSpace) return ExamErrorKind::doubleSpace;
    return model_.words[static_cast<std::size_t>(i)].gapBefore == Gap::paragraph ? ExamErrorKind::spaceAtParagraphEnd
                                                                                 : ExamErrorKind::lineBreakInParagraph;
  }

  void fillCell(int j, int i) {
    Score best = unreachable;
    std::uint8_t bestMove = start;
    const auto consider = [&](Score cost, std::uint8_t move) {
      if (cost < best) {
        best = cost;
        bestMove = move;
      }
    };
    const auto aligned = [&](int fromJ, int fromI, Score cost, Move move) {
      const Score before = score(fromJ, fromI);
      if (before >= unreachable) return;
      const bool gap = (move == match || move == lastPrefix) && gapWrong(fromJ, fromI);
      consider(before + cost + (gap ? error : 0), static_cast<std::uint8_t>(move | (gap ? gapFlag : 0)));
    };
    if (j == 0 && i == 0) consider(0, start);
    // An extra word before a wrong one where both explain the copy alike: words typed past
    // the model's end are the extra ones.
    if (j >= 1) consider(score(j - 1, i) + extraWord, extra);
    if (j >= 1 && i >= 1) {
      if (copyIsModel(j - 1, i - 1)) {
        aligned(j - 1, i - 1, 0, match);
      } else if (j == n_ && copy_.endsInsideWord && copyWord(j - 1).size() < modelWord(i - 1).size() &&
                 modelWord(i - 1).starts_with(copyWord(j - 1))) {
        aligned(j - 1, i - 1, 0, lastPrefix);
      } else {
        aligned(j - 1, i - 1, wrongWord, substitute);
      }
    }
    if (j >= 2 && i >= 2 && copyIsModel(j - 2, i - 1) && copyIsModel(j - 1, i - 2) &&
        modelWord(i - 1) != modelWord(i - 2)) {
      aligned(j - 2, i - 2, error, swap);
    }
    if (j >= 1 && i >= 2) {
      const std::string_view typed = copyWord(j - 1);
      const std::string_view first = modelWord(i - 2);
      if (typed.size() == first.size() + modelWord(i - 1).size() && typed.starts_with(first) &&
          typed.ends_with(modelWord(i - 1))) {
        aligned(j - 1, i - 2, error, join);
      }
    }
    if (j >= 2 && i >= 1 && copy_.words[static_cast<std::size_t>(j - 1)].gapBefore == Gap::space) {
      const std::string_view word = modelWord(i - 1);
      const std::string_view first = copyWord(j - 2);
      if (word.size() == first.size() + copyWord(j - 1).size() && word.starts_with(first) &&
          word.ends_with(copyWord(j - 1))) {
        aligned(j - 2, i - 1, error, split);
      }
    }
    if (model_.lineEndingAt[static_cast<std::size_t>(i)] >= 0) {
      const ModelWords::Line& line = lineBefore(i);
      const int first = static_cast<int>(line.firstWord);
      const int count = static_cast<int>(line.wordCount);
      consider(score(j, first) + missingWords, lineMissing);
      if (j >= count && score(j - count, i) < unreachable) {
        bool same = true;
        for (int t = 0; t < count && same; ++t) same = copyIsModel(j - count + t, first + t);
        if (same) consider(score(j - count, i) + extraWord, lineDoubled);
      }
    }
    if (i >= 1) consider(score(j, i - 1) + missingWords, missing);
    scores_[ringIndex(j, i)] = std::min(best, unreachable);
    moves_[moveIndex(j, i)] = bestMove;
  }

  // Count model words as the copy should have them: a space between words, a line feed where a
  // paragraph ends.
  std::string modelText(int first, int count) const {
    std::string text;
    for (int i = first; i < first + count; ++i) {
      if (i > first) text += model_.words[static_cast<std::size_t>(i)].gapBefore == Gap::paragraph ? '\n' : ' ';
      text += modelWord(i);
    }
    return text;
  }
  // Count copy words with the gaps between them as typed.
  std::string copyText(int first, int count) const {
    const Word& from = copy_.words[static_cast<std::size_t>(first)];
    const Word& to = copy_.words[static_cast<std::size_t>(first + count - 1)];
    return std::string(copy_.text.substr(from.begin, to.begin + to.length - from.begin));
  }

  void add(std::vector<ExamError>& errors, ExamErrorKind kind, const std::vector<CopyRow>& rows, int copyWord,
           std::string model, std::string copy) const {
    const int row = n_ == 0 ? 1 : rowOf(rows, copy_.words[static_cast<std::size_t>(std::min(copyWord, n_ - 1))].begin);
    errors.push_back({kind, row, std::move(model), std::move(copy)});
  }

  const ModelWords& model_;
  const CopyWords& copy_;
  int n_ = 0;
  int m_ = 0;
  int ringRows_ = 0;
  std::vector<Score> scores_;        // the last ringRows_ rows
  std::vector<std::uint8_t> moves_;  // every row
  std::vector<std::int32_t> low_;    // each row's first model word count
};

}  // namespace

GradedCopy gradeCopy(std::string_view model, std::string_view copy, std::size_t rowWidth) {
  const ModelWords modelSplit = modelWords(model);
  const CopyWords copySplit = copyWords(copy);
  Alignment alignment(modelSplit, copySplit);
  GradedCopy graded;
  graded.copyWords = static_cast<int>(copySplit.words.size());
  graded.modelWords = static_cast<int>(modelSplit.words.size());
  graded.modelWordsReached = alignment.run();
  alignment.traceBack(graded.modelWordsReached, copyRows(copy, rowWidth), graded.errors);
  std::reverse(graded.errors.begin(), graded.errors.end());
  return graded;
}

const char* kindName(ExamErrorKind kind) {
  switch (kind) {
    case ExamErrorKind::wrongWord: return "wrong_word";
    case ExamErrorKind::missingWord: return "missing_word";
    case ExamErrorKind::extraWord: return "extra_word";
    case ExamErrorKind::swappedWords: return "swapped_words";
    case ExamErrorKind::joinedWords: return "joined_words";
    case ExamErrorKind::splitWord: return "split_word";
    case ExamErrorKind::missingLine: return "missing_line";
    case ExamErrorKind::doubledLine: return "doubled_line";
    case ExamErrorKind::doubleSpace: return "double_space";
    case ExamErrorKind::lineBreakInParagraph: return "line_break_in_paragraph";
    case ExamErrorKind::spaceAtParagraphEnd: return "space_at_paragraph_end";
  }
  return "";
}

}  // namespace tukej
