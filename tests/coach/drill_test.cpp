// The drill of missed keys built from small lessons: only the lesson's words, the missed
// characters in it, heavier words more often, never the same line twice in a row.
#include "coach/drill.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

std::unique_ptr<LessonText> lessonOf(const std::vector<std::string>& lines) {
  auto text = std::make_unique<LessonText>();
  for (const std::string& line : lines) {
    char storage[256];
    text->addLine(TextBuffer(storage, 255, line.c_str()));
  }
  return text;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Miss miss(const char* character, std::int16_t count) { return Miss{static_cast<std::uint8_t>(character[0]), count, 0}; }

// Every line is at most 67 characters of the lesson's words, single spaces between them, and no
// line follows the same line.
void expectWellFormed(const Drill& drill, const std::vector<std::string>& lesson) {
  std::set<std::string> lessonWords;
  for (const std::string& line : lesson) {
    for (const std::string& word : wordsOf(line)) lessonWords.insert(word);
  }
  for (int i = 0; i < drill.lineCount; ++i) {
    const std::string line = drill.lines[i];
    EXPECT_LE(line.size(), 67u) << line;
    EXPECT_EQ(line.find("  "), std::string::npos) << line;
    EXPECT_NE(line.front(), ' ') << line;
    EXPECT_NE(line.back(), ' ') << line;
    for (const std::string& word : wordsOf(line)) EXPECT_TRUE(lessonWords.contains(word)) << word;
    if (i > 0) {
      EXPECT_NE(line, drill.lines[i - 1]) << i;
    }
  }
}

std::map<std::string, int> wordCounts(const Drill& drill) {
  std::map<std::string, int> counts;
  for (int i = 0; i < drill.lineCount; ++i) {
    for (const std::string& word : wordsOf(drill.lines[i])) ++counts[word];
  }
  return counts;
}

TEST(Drill, TenLinesOfTheLessonsWordsThatHoldTheMissedCharacters) {
  const std::vector<std::string> lesson = {"řeka ruka růže kůra dům"_cp, "lev les pes řepa, kůň."_cp, "sál sůl"_cp};
  const Miss misses[] = {miss("ř"_cp, 5), miss("ů"_cp, 3)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 2, drill);
  EXPECT_EQ(drill.lineCount, 10);
  expectWellFormed(drill, lesson);
  const std::map<std::string, int> counts = wordCounts(drill);
  for (const auto& [word, count] : counts) {
    EXPECT_TRUE(word.find("ř"_cp) != std::string::npos || word.find("ů"_cp) != std::string::npos) << word;
  }
  for (const char* word : {"řeka"_cp, "růže"_cp, "kůra"_cp, "dům"_cp, "řepa,"_cp, "kůň."_cp, "sůl"_cp}) {
    EXPECT_GT(counts.count(word), 0u) << "a word holding a missed character is left out";
  }
}

TEST(Drill, AWordWithMoreMissesComesMoreOften) {
  const std::vector<std::string> lesson = {"aaa bbb ccc", "ccc bbb aaa"};
  const Miss misses[] = {miss("a", 3), miss("b", 1)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 2, drill);
  expectWellFormed(drill, lesson);
  std::map<std::string, int> counts = wordCounts(drill);
  EXPECT_EQ(counts["ccc"], 0);
  EXPECT_GT(counts["bbb"], 0);
  EXPECT_GE(counts["aaa"], 2 * counts["bbb"]) << counts["aaa"] << " " << counts["bbb"];
}

TEST(Drill, MissedSpacesAreDrilledBetweenAllTheWords) {
  const std::vector<std::string> lesson = {"fff jjj", "dd kk"};
  const Miss misses[] = {miss(" ", 4)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, drill);
  EXPECT_EQ(drill.lineCount, 10);
  expectWellFormed(drill, lesson);
  EXPECT_EQ(wordCounts(drill).size(), 4u);
}

TEST(Drill, NeverTheSameLineTwiceInARow) {
  const struct {
    std::vector<std::string> lesson;
    int lines;
    // clang-format off
  } cases[] = {
      {{"abc"}, 10},                            // one short word: lines of different lengths
      {{std::string(40, 'a')}, 1},              // one word that fills a line alone: only one line
      {{std::string(40, 'a') + " " + std::string(27, 'b')}, 10},  // two words that fill lines alone
      {{std::string(68, 'a')}, 0},              // a word longer than a drill line is left out
  };
  // clang-format on
  for (const auto& c : cases) {
    const Miss misses[] = {miss(c.lesson[0].c_str(), 2), miss("b", 1), miss("x", 1)};
    Drill drill;
    buildDrill(*lessonOf(c.lesson), misses, 3, drill);
    EXPECT_EQ(drill.lineCount, c.lines) << c.lesson[0];
    expectWellFormed(drill, c.lesson);
  }
}

TEST(Drill, AWordTheEndOfTheTypedPartCutsIsLeftOut) {
  const std::vector<std::string> lesson = {std::string(64, 'a') + " bbbbbbbbbb", "bb cc"};  // typed: "... bbb"
  const Miss misses[] = {miss("b", 2)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, drill);
  const std::map<std::string, int> counts = wordCounts(drill);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.begin()->first, "bb");
}

// A lesson with more distinct words holding a missed character than the drill keeps: once its pool
// is full, a heavier word takes the place of a lighter one and a word no heavier is left out.
TEST(Drill, AFullPoolOfWordsKeepsTheHeavierOnes) {
  std::vector<std::string> lesson(1);
  const auto add = [&lesson](const std::string& word) {
    if (lesson.back().size() + 1 + word.size() > 67) lesson.emplace_back();
    lesson.back() += (lesson.back().empty() ? "" : " ") + word;
  };
  std::vector<std::string> light;
  for (int i = 0; i < 70; ++i) light.push_back("a" + std::to_string(100 + i));  // one a each
  const std::vector<std::string> heavy = {"aaa1", "aaa2", "aaa3", "aaa4", "aaa5", "aaa6"};
  for (const std::string& word : light) add(word);
  for (const std::string& word : heavy) add(word);
  const Miss misses[] = {miss("a", 1)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, drill);
  EXPECT_EQ(drill.lineCount, 10);
  expectWellFormed(drill, lesson);
  const std::map<std::string, int> counts = wordCounts(drill);
  int lightestHeavy = 1000;
  for (const std::string& word : heavy) {
    EXPECT_GT(counts.count(word), 0u) << word << " came after the pool was full and is heavier";
    if (counts.count(word) != 0) lightestHeavy = std::min(lightestHeavy, counts.at(word));
  }
  for (int i = 64; i < 70; ++i) EXPECT_EQ(counts.count(light[i]), 0u) << light[i] << " found the pool full";
  int kept = 0;
  for (int i = 0; i < 64; ++i) {
    if (counts.count(light[i]) == 0) continue;
    ++kept;
    EXPECT_LT(counts.at(light[i]), lightestHeavy) << light[i];
  }
  EXPECT_EQ(kept, 64 - static_cast<int>(heavy.size())) << "each heavier word takes one light word's place";
}

}  // namespace
}  // namespace tukej
