// The copy's editing, its strokes as it changes and the model line it has reached.
#include "exam/exam_copy.hpp"

#include <gtest/gtest.h>

#include "exam/exam_figures.hpp"
#include "exam/exam_support.hpp"

namespace tukej {
namespace {

TEST(ExamCopy, TypingErasingAndNewParagraphsKeepTheStrokesOfWhatStands) {
  ExamCopy copy(Layout::qwertz);
  for (const char c : fixtures::cp852("Řeka")) copy.type(static_cast<std::uint8_t>(c));
  copy.newParagraph();
  copy.type('x');
  EXPECT_EQ(copy.text(), fixtures::cp852("Řeka\nx"));
  EXPECT_EQ(copy.strokes(), copyStrokes(Layout::qwertz, copy.text()));
  copy.eraseLast();
  copy.eraseLast();  // the line end goes too
  copy.eraseLast();
  EXPECT_EQ(copy.text(), fixtures::cp852("Řek"));
  EXPECT_EQ(copy.strokes(), 6);
  for (int i = 0; i < 5; ++i) copy.eraseLast();  // beyond the start nothing happens
  EXPECT_EQ(copy.text(), "");
  EXPECT_EQ(copy.strokes(), 0);
}

TEST(ExamCopy, StopsTakingKeysAtItsCapacity) {
  ExamCopy copy(Layout::qwertz);
  for (std::size_t i = 0; i < ExamCopy::capacity + 10; ++i) copy.type('a');
  EXPECT_EQ(copy.text().size(), ExamCopy::capacity);
  EXPECT_EQ(copy.strokes(), static_cast<std::int32_t>(ExamCopy::capacity));
}

TEST(ExamCopy, TheModelLineReachedParagraphByParagraph) {
  const std::string model = "a b c\nd e f\n\ng h\ni j\n\nk l";
  const ModelWords words = modelWords(model);
  const struct {
    const char* copy;
    std::size_t line;
    bool covered;
  } cases[] = {
      {"", 0, false},
      {"a b", 0, false},
      {"a b c d", 1, false},
      {"a b c x y z q r", 1, false},  // a paragraph too long stays on its last line
      {"a b\n", 2, false},            // a new paragraph starts the model's next one
      {"a b c d e f\n\n\ng h i", 3, false},
      {"a\ng\nk", 4, false},  // Enter in the last paragraph before its end: a new paragraph
      {"a\ng\nk l", 4, true},
      {"a\ng\nk\nl", 4, false},  // a paragraph beyond the model's last stays on its last line
      {"a\ng\nk\nl m", 4, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modelLineReached(words, c.copy), c.line) << c.copy;
    EXPECT_EQ(copyCoversText(words, c.copy), c.covered) << c.copy;
  }
}

}  // namespace
}  // namespace tukej
