// Model and copy as sequences of words: runs of bytes between spaces and line ends, punctuation
// belonging to its word. Each word knows the gap before it, so the grader can judge spaces and
// paragraph ends. Texts are code page 852 bytes; offsets and lengths are bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tukej {

// What stands between a word and the one before it.
enum class Gap : std::uint8_t {
  start,        // the first word
  space,        // one space (in the model also a line break inside a paragraph)
  paragraph,    // the model: an empty line; the copy: a line end
  doubleSpace,  // the copy: two or more spaces
};

struct Word {
  std::uint32_t begin = 0;
  std::uint32_t length = 0;
  std::uint64_t hash = 0;  // of the bytes, so most comparisons are one
  Gap gapBefore = Gap::start;
};

// The model as the text file has it: lines of words, paragraphs between empty lines.
struct ModelWords {
  struct Line {
    std::uint32_t firstWord = 0;
    std::uint32_t wordCount = 0;  // at least 1: lines without a word are not kept
  };
  std::string_view text;
  std::vector<Word> words;
  std::vector<Line> lines;
  // For each word count i, the line whose words end just before word i, or -1.
  std::vector<std::int32_t> lineEndingAt;
};

struct CopyWords {
  std::string_view text;
  std::vector<Word> words;
  bool endsInsideWord = false;  // the last byte is part of a word: the copy stopped mid-word
};

ModelWords modelWords(std::string_view text);
CopyWords copyWords(std::string_view text);

inline std::string_view wordText(std::string_view text, const Word& word) {
  return text.substr(word.begin, word.length);
}

}  // namespace tukej
