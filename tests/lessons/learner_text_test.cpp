// A learner's own file loaded as people have them: long lines wrapped at their last space that
// fits, tabs as spaces, control bytes gone, and files that are no text told apart. In every case
// the lines are those the model line shows and the total counts exactly their characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lessons/lesson_text.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "platform/text_file.hpp"
#include "support/web_article.hpp"

namespace tukej {
namespace {

using fixtures::webArticleFirstParagraph;
using fixtures::webArticleFirstParagraphLines;

struct LearnerCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> shown;  // UTF-8
  bool text = true;
};

std::ostream& operator<<(std::ostream& out, const LearnerCase& c) { return out << c.name; }

std::string letters(std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// Sixty letters and n control bytes (a bell, a backspace, an escape) in turn.
std::string withControls(int n) {
  std::string bytes = letters(0, 30);
  for (int i = 0; i < n; ++i) bytes += "\x07\x08\x1B"[i % 3];
  return bytes + letters(30, 60) + "\n";
}

class LearnerText : public testing::TestWithParam<LearnerCase> {};

TEST_P(LearnerText, ShowsEveryCharacterOnceInLinesThatFit) {
  const LearnerCase& c = GetParam();
  platform::TextFile file;
  file.openBytes(c.bytes.data(), c.bytes.size(), platform::TextFile::Encoding::detect);
  EXPECT_EQ(file.holdsText(), c.text);
  auto store = std::make_unique<LessonText>();
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  EXPECT_FALSE(store->loadLesson(file, "", hint, "clanek.txt"));

  std::vector<std::string> shown;
  int shownChars = 0;
  for (; store->currentLine < store->lineCount; ++store->currentLine) {
    char storage[81];
    TextBuffer line(storage, 80);
    shownChars += store->fetchCurrentLine(line);
    EXPECT_STREQ(line.text, store->line(store->currentLine)) << "a stored line is not shown whole";
    EXPECT_LE(line.length(), LessonText::wrapWidth);
    for (const char* p = line.text; *p != 0; ++p) EXPECT_GE(static_cast<unsigned char>(*p), 0x20) << line.text;
    shown.push_back(platform::ScriptedPlatform::toUtf8(line.text));
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(store->totalChars, shownChars);
}

const std::string longWord = letters(0, 150);

INSTANTIATE_TEST_SUITE_P(
    Files, LearnerText,
    // clang-format off
    testing::Values(
        LearnerCase{"AParagraphOf278CharactersWithItsWordsWhole", webArticleFirstParagraph + "\n",
                    {std::begin(webArticleFirstParagraphLines), std::end(webArticleFirstParagraphLines)}},
        LearnerCase{"AWordLongerThan67IsBrokenAt67", "krátké " + longWord + " konec\n",
                    {"krátké", longWord.substr(0, 67), longWord.substr(67, 67), longWord.substr(134) + " konec"}},
        LearnerCase{"ASpaceJustPast67CharactersBreaksThere", letters(0, 67) + " " + letters(0, 5),
                    {letters(0, 67), letters(0, 5)}},
        LearnerCase{"RunsOfSpacesAtABreakGo", letters(0, 60) + "   " + letters(0, 10) + "  \n",
                    {letters(0, 60), letters(0, 10)}},
        LearnerCase{"TabsBecomeOneSpaceEach", "a\tb\t\tc  d\n\todsazeno\t\n", {"a b  c  d", "odsazeno"}},
        LearnerCase{"CrlfWithTabs", "jedna\tdvě\r\n\ttři\r\n\r\n", {"jedna dvě", "tři"}},
        LearnerCase{"AFewControlBytesGo", withControls(1), {letters(0, 60)}},
        LearnerCase{"AnEmptyFile", "", {}},
        LearnerCase{"BlankLinesOnly", "\n   \n\t \t\n\r\n\n", {}},
        LearnerCase{"ABinaryFile", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20) + "fff jjj\n",
                    {"ELF"}, false},  // refused at the prompt; loaded anyway, no control byte would show
        LearnerCase{"MoreThanOneControlByteIn32IsNoText", withControls(3), {letters(0, 60)}, false},
        LearnerCase{"ACodePage852File", "\x9F\xA0p \xFD" "eka\n", {"čáp řeka"}},
        LearnerCase{"AUtf8FileWithLongLines", fixtures::webArticle,
                    {"Dobrovolnictví v Česku", webArticleFirstParagraphLines[0], webArticleFirstParagraphLines[1],
                     webArticleFirstParagraphLines[2], webArticleFirstParagraphLines[3],
                     webArticleFirstParagraphLines[4],
                     "Nejčastěji jde o pomoc dětem a mládeži: doučování, vedení kroužků,",
                     "tábory. Je to práce i zábava; mnoho lidí v ní najde přátele na celý", "život."}}),
    // clang-format on
    [](const testing::TestParamInfo<LearnerCase>& param) { return std::string(param.param.name); });

// Wrapping makes more lines, not more room: the store still ends at 512, and the total counts
// the lines it holds.
TEST(LearnerText, WrappedLinesStopAtTheStoresLimit) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += letters(0, 50) + " " + letters(0, 50) + "\n";
  platform::TextFile file;
  file.openBytes(bytes.data(), bytes.size(), platform::TextFile::Encoding::detect);
  auto store = std::make_unique<LessonText>();
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  store->loadLesson(file, "", hint, "dlouhy.txt");
  EXPECT_EQ(store->lineCount, LessonText::maxLines);
  EXPECT_EQ(store->totalChars, LessonText::maxLines * 50);
  EXPECT_STREQ(store->line(LessonText::maxLines - 1), letters(0, 50).c_str());
}

// A marker ends the learner's text; the text before it on the same long line is kept.
TEST(LearnerText, AMarkerEndsTheTextAndSaysSo) {
  const std::string bytes = "první\n" + letters(0, 70) + "\nx $LEKCE: y\ndruhý\n";
  platform::TextFile file;
  file.openBytes(bytes.data(), bytes.size(), platform::TextFile::Encoding::detect);
  auto store = std::make_unique<LessonText>();
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  EXPECT_TRUE(store->loadLesson(file, "", hint, "znacka.txt"));
  ASSERT_EQ(store->lineCount, 3);
  EXPECT_STREQ(store->line(2), letters(67, 70).c_str());
}

}  // namespace
}  // namespace tukej
