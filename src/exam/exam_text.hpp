// A text for the exam copy, and the copy of one given as a file: read line by line through the
// lesson files' reader (code page 852, or UTF-8 converted), carriage returns dropped. A text whose
// second line is empty has its first line as its title; the rest is the model, lines joined by
// line feeds.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text_file.hpp"

namespace tukej {

// More than any copy or text of an exam needs (a twenty-minute copy is some 12,000 bytes), and
// small enough that the grader's memory stays a few megabytes.
inline constexpr std::size_t examTextLimit = std::size_t{256} * 1024;

struct ExamText {
  std::string title;  // empty when the file has none
  std::string body;
};

enum class TextRead : unsigned char { read, failed, tooLong };

// The whole file, lines joined by line feeds, without a line feed at the end.
TextRead readWholeText(platform::TextFile& file, std::string& text);

// Splits a text read whole into its title (when its second line is empty) and its body.
ExamText splitTitle(std::string text);

}  // namespace tukej
