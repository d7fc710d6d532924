// The copy as the learner types it: code page 852 bytes with a line feed for each Enter, its gross
// strokes kept as it changes, and where in the model it has got to. No verdict on any key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exam/text_words.hpp"
#include "layout/keyboard.hpp"
#include "platform/types.hpp"

namespace tukej {

class ExamCopy {
 public:
  // A copy of twenty minutes at a master's pace is some 12,000 bytes; keys beyond this are dropped.
  static constexpr std::size_t capacity = 60000;

  explicit ExamCopy(Layout layout) : layout_(layout) {}

  void type(std::uint8_t character);  // a printable character
  void newParagraph();                // Enter
  void eraseLast();                   // Backspace: the last character, a line end included

  std::string_view text() const { return text_; }
  std::int32_t strokes() const { return strokes_; }

 private:
  void append(char byte);

  Layout layout_;
  std::string text_;
  std::int32_t strokes_ = 0;
};

// The model's line (an index into model.lines) the copy's end has reached, counted paragraph by
// paragraph: the copy's n-th paragraph is taken for the model's n-th, and its words for the words
// of that paragraph, so a missing or extra word misplaces the mark only until the next paragraph.
std::size_t modelLineReached(const ModelWords& model, std::string_view copy);

// Whether the copy has reached the model's last paragraph with as many words as it has there:
// the text is typed to its end, and Enter then finishes the copy.
bool copyCoversText(const ModelWords& model, std::string_view copy);

}  // namespace tukej
