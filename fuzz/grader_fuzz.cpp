// Fuzz target of the word-by-word grader: the input up to its first NUL byte is the model, the
// rest the copy (code page 852 bytes). Every error must stand for a copy word of its own or for
// model words the copy skipped, so there are never more errors than the copy's words and the
// skipped ones; the model's own words as a learner types them (single spaces, a line end between
// paragraphs) have none; and each error's row lies within the copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exam/copy_rows.hpp"
#include "exam/grader.hpp"
#include "exam/text_words.hpp"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The model's words with one space between them and a line feed where a paragraph ends.
std::string typedAsTheModel(std::string_view model) {
  const tukej::ModelWords words = tukej::modelWords(model);
  std::string copy;
  for (const tukej::Word& word : words.words) {
    if (word.gapBefore == tukej::Gap::paragraph) copy += '\n';
    if (word.gapBefore == tukej::Gap::space) copy += ' ';
    copy += tukej::wordText(model, word);
  }
  return copy;
}

// The model words an error says the copy left out.
int skippedWords(const tukej::ExamError& error) {
  if (error.kind != tukej::ExamErrorKind::missingWord && error.kind != tukej::ExamErrorKind::missingLine) return 0;
  return static_cast<int>(tukej::modelWords(error.model).words.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view model = input.substr(0, split);
  const std::string_view copy = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const std::size_t width = size % 3 == 0 ? 0 : 67;

  const tukej::GradedCopy graded = tukej::gradeCopy(model, copy, width);
  int skipped = 0;
  const int rows = static_cast<int>(tukej::copyRows(copy, width).size());
  for (const tukej::ExamError& error : graded.errors) {
    skipped += skippedWords(error);
    require(error.copyRow >= 1 && error.copyRow <= rows);
  }
  require(static_cast<int>(graded.errors.size()) <= graded.copyWords + skipped);
  require(graded.modelWordsReached <= graded.modelWords);

  const std::string exact = typedAsTheModel(model);
  require(tukej::gradeCopy(model, exact, width).errors.empty());
  return 0;
}
