// An exam text read whole: lines joined, carriage returns dropped, UTF-8 converted, a file beyond
// the limit refused; the title taken only where an empty line follows the first.
#include "exam/exam_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "exam/exam_support.hpp"

namespace tukej {
namespace {

TEST(ExamText, ReadWholeJoinsTheLinesAndRefusesATextBeyondTheLimit) {
  const struct {
    std::string bytes;
    TextRead read;
    std::string text;  // UTF-8
  } cases[] = {
      {"Název\r\n\r\nPrvní řádek.\r\nDruhý.\r\n\r\n", TextRead::read, "Název\n\nPrvní řádek.\nDruhý."},
      {"", TextRead::read, ""},
      {std::string(examTextLimit, 'a'), TextRead::read, std::string(examTextLimit, 'a')},
      {std::string(examTextLimit + 1, 'a'), TextRead::tooLong, ""},
  };
  for (const auto& c : cases) {
    platform::TextFile file;
    file.openBytes(c.bytes.data(), c.bytes.size(), platform::TextFile::Encoding::detect);
    std::string text;
    EXPECT_EQ(readWholeText(file, text), c.read) << c.bytes.size();
    if (c.read == TextRead::read) {
      EXPECT_EQ(text, fixtures::cp852(c.text));
    }
  }
}

TEST(ExamText, TheFirstLineIsTheTitleOnlyWhereAnEmptyLineFollowsIt) {
  const struct {
    const char* text;
    const char* title;
    const char* body;
  } cases[] = {
      {"Výlet\n\nRáno.\n\nVečer.", "Výlet", "Ráno.\n\nVečer."},
      {"Výlet\n\n\n\nRáno.", "Výlet", "Ráno."},
      {"Ráno jsme šli.\nVečer také.", "", "Ráno jsme šli.\nVečer také."},
      {"Jen jeden řádek", "", "Jen jeden řádek"},
      {"Výlet\n", "", "Výlet\n"},
  };
  for (const auto& c : cases) {
    const ExamText exam = splitTitle(c.text);
    EXPECT_EQ(exam.title, c.title) << c.text;
    EXPECT_EQ(exam.body, c.body) << c.text;
  }
}

}  // namespace
}  // namespace tukej
