// The copy's editing and its place in the model.
#include "exam/exam_copy.hpp"

#include <algorithm>

#include "exam/exam_figures.hpp"

namespace tukej {

namespace {

// The copy's paragraph (0-based) and the words typed in it so far.
struct CopyPlace {
  std::size_t paragraph = 0;
  std::size_t words = 0;
};

// A word counts from its first byte, so one still being typed is included. Empty lines at the
// start count no paragraph; "a\n\nb" gives paragraph 1, words 1.
CopyPlace placeOf(std::string_view copy) {
  CopyPlace place;
  bool inWord = false;
  for (const char c : copy) {
    if (c == '\n') {
      if (place.words > 0 || inWord) ++place.paragraph;  // an empty line after a paragraph changes nothing
      place.words = 0;
      inWord = false;
    } else if (c == ' ' || c == '\t') {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++place.words;
    }
  }
  return place;
}

bool startsParagraph(const Word& word) { return word.gapBefore == Gap::start || word.gapBefore == Gap::paragraph; }

}  // namespace

void ExamCopy::append(char byte) {
  // A dropped key adds no strokes either, so strokes_ stays the sum over text_.
  if (text_.size() >= capacity) return;
  text_.push_back(byte);
  strokes_ += copyStrokes(layout_, std::string_view(&text_.back(), 1));
}

void ExamCopy::type(std::uint8_t character) { append(static_cast<char>(character)); }

void ExamCopy::newParagraph() { append('\n'); }

void ExamCopy::eraseLast() {
  if (text_.empty()) return;
  // Priced before pop_back, while the byte is still there, to take off what append added for it.
  strokes_ -= copyStrokes(layout_, std::string_view(&text_.back(), 1));
  text_.pop_back();
}

std::size_t modelLineReached(const ModelWords& model, std::string_view copy) {
  if (model.lines.empty()) return 0;
  const CopyPlace place = placeOf(copy);
  // The words of the copy's paragraph in the model, or of the model's last one.
  std::size_t first = 0;
  std::size_t end = model.words.size();
  std::size_t paragraph = 0;
  for (std::size_t word = 0; word < model.words.size(); ++word) {
    if (!startsParagraph(model.words[word])) continue;
    // With more paragraphs in the copy than in the model the break is never reached, and first
    // stays at the last paragraph's start.
    if (paragraph++ > place.paragraph) {
      end = word;
      break;
    }
    first = word;
  }
  // Right after Enter the paragraph has 0 words and its first word is the target. Surplus words
  // stop at its last one: first 5, end 9 and 7 words give min(11, 8) = 8.
  const std::size_t target = std::min(first + (place.words > 0 ? place.words - 1 : 0), end - 1);
  const auto after = std::upper_bound(model.lines.begin(), model.lines.end(), target,
                                      [](std::size_t at, const ModelWords::Line& span) { return at < span.firstWord; });
  // The line before the first one that starts past target holds it; this needs lines ordered by
  // firstWord.
  return static_cast<std::size_t>(after - model.lines.begin() - 1);
}

bool copyCoversText(const ModelWords& model, std::string_view copy) {
  if (model.words.empty()) return false;
  const auto paragraphs =
      static_cast<std::size_t>(std::count_if(model.words.begin(), model.words.end(), startsParagraph));
  const auto lastStart = std::find_if(model.words.rbegin(), model.words.rend(), startsParagraph);
  // The added 1 is the starting word itself: with 9 words and the last start at index 5, the
  // distance is 3 and the count 4.
  const auto lastWords = static_cast<std::size_t>(lastStart - model.words.rbegin()) + 1;
  const CopyPlace place = placeOf(copy);
  // Only counts are compared, so wrongly typed words cover the text too.
  return place.paragraph + 1 >= paragraphs && place.words >= lastWords;
}

}  // namespace tukej
