// The word-by-word grader: the fewest errors that explain a copy of a model, each with its kind
// and the row of the copy it stands on. Model and copy are code page 852 text; the copy's rows are
// its lines wrapped at rowWidth (0: its lines as they are). Linear space in the copy's length; time
// the copy's words times a band of model words that follows the copy's place in the model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tukej {

enum class ExamErrorKind : std::uint8_t {
  wrongWord,             // a word that differs from its model word
  missingWord,           // a model word left out
  extraWord,             // a word the model does not have
  swappedWords,          // two neighbouring words swapped, each right
  joinedWords,           // two model words without the space between them
  splitWord,             // a model word split in two by a space
  missingLine,           // a whole line of the model left out
  doubledLine,           // a whole line of the model typed twice in a row
  doubleSpace,           // two or more spaces between words
  lineBreakInParagraph,  // a line end where the model goes on in its paragraph
  spaceAtParagraphEnd,   // a space where the model ends its paragraph
};

struct ExamError {
  ExamErrorKind kind = ExamErrorKind::wrongWord;
  int copyRow = 1;    // 1-based
  std::string model;  // the model's words concerned, as the model spells them
  std::string copy;   // the copy's words concerned, with the gap as typed for a gap error
};

struct GradedCopy {
  std::vector<ExamError> errors;
  int copyWords = 0;
  int modelWordsReached = 0;  // model words the copy was aligned with, skipped ones included
  int modelWords = 0;
};

// The grader looks this many model words either side of the copy's place.
inline constexpr int gradingBand = 64;

GradedCopy gradeCopy(std::string_view model, std::string_view copy, std::size_t rowWidth = 0);

// The kind's name in the teachers' output: "wrong_word", "missing_line", ...
const char* kindName(ExamErrorKind kind);

}  // namespace tukej
