// The drill of missed keys, checked against its rules on every built-in lesson and on learners'
// files with one missed character each: lines of the lesson's words in their drill form (no
// sentence mark or sentence capital that is not missed), every second word drilling a miss, at
// least four different words a line, none more than three times, ten lines that differ.
#include "coach/drill.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lessons/course.hpp"
#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "platform/text_file.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

std::string utf8(const std::string& cp852) { return platform::ScriptedPlatform::toUtf8(cp852); }

std::unique_ptr<LessonText> lessonOf(const std::vector<std::string>& lines) {
  auto text = std::make_unique<LessonText>();
  for (const std::string& line : lines) {
    char storage[256];
    text->addLine(TextBuffer(storage, 255, line.c_str()));
  }
  return text;
}

// A learner's file given as its bytes, loaded as the program loads one.
std::unique_ptr<LessonText> learnerFile(const std::string& bytes) {
  auto text = std::make_unique<LessonText>();
  platform::TextFile file;
  file.openBytes(bytes.data(), bytes.size(), platform::TextFile::Encoding::detect);
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  text->loadLesson(file, "", hint, "vlastni.txt");
  return text;
}

// The built-in lesson's text as the program loads it.
std::unique_ptr<LessonText> builtInLesson(int lesson, Layout layout) {
  const std::string name = lessonFile(static_cast<std::int16_t>(lesson), layout);
  auto text = std::make_unique<LessonText>();
  platform::TextFile file;
  EXPECT_TRUE(file.open((std::string(TUKEJ_SOURCE_DIR "/data/") + name).c_str())) << name;
  char marker[16];
  std::snprintf(marker, sizeof marker, "$LEKCE:%02d", lesson);
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  text->loadLesson(file, marker, hint, name.c_str());
  return text;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Miss miss(const char* character, std::int16_t count) { return Miss{static_cast<std::uint8_t>(character[0]), count, 0}; }

bool isSentenceMark(char c) { return std::string_view(".,?!:;").find(c) != std::string_view::npos; }

std::string smallFirst(std::string word) {
  word[0] = static_cast<char>(platform::smallLetterOf(static_cast<std::uint8_t>(word[0])));
  return word;
}

bool hasCapital(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return platform::isCapital(static_cast<std::uint8_t>(c)); });
}

// What the rules allow a drill of source for misses to hold, worked out from the source's words
// in their order.
struct DrillRules {
  std::set<std::uint8_t> missed;
  std::set<std::string> forms;       // the lesson's words as a drill may show them
  std::set<std::string> plainForms;  // those holding no missed character

  DrillRules(const LessonText& source, const std::vector<Miss>& misses) {
    for (const Miss& m : misses) missed.insert(m.character);
    // Each word with whether it starts a sentence; a capital also seen inside a sentence is a name's.
    std::vector<std::pair<std::string, bool>> words;
    std::set<std::string> named;
    bool sentenceStart = true;
    for (int line = 0; line < source.lineCount; ++line) {
      for (std::string word : wordsOf(std::string(source.line(line)).substr(0, LessonText::shownChars))) {
        const bool nextStartsSentence = std::string_view(".?!").find(word.back()) != std::string_view::npos;
        while (!word.empty() && isSentenceMark(word.back()) && !isMissed(word.back())) word.pop_back();
        if (!word.empty()) words.emplace_back(word, sentenceStart);
        if (!word.empty() && !sentenceStart) named.insert(word);
        sentenceStart = nextStartsSentence;
      }
    }
    for (auto [word, startsSentence] : words) {
      if (startsSentence && !named.contains(word) && !isMissed(word[0]) && !hasCapital(word.substr(1)))
        word = smallFirst(word);
      forms.insert(word);
      if (!holdsMiss(word)) plainForms.insert(word);
    }
  }

  bool isMissed(char c) const { return missed.contains(static_cast<std::uint8_t>(c)); }
  bool holdsMiss(const std::string& word) const {
    return std::any_of(word.begin(), word.end(), [&](char c) { return c != ' ' && isMissed(c); });
  }
  bool missedMark() const {
    return std::any_of(missed.begin(), missed.end(),
                       [](std::uint8_t c) { return isSentenceMark(static_cast<char>(c)); });
  }
  bool onlySpace() const { return missed == std::set<std::uint8_t>{' '}; }

  // The word a token shows: the token, or it without a missed mark put after it.
  std::string baseOf(const std::string& token) const {
    if (forms.contains(token) || token.size() < 2 || !isMissed(token.back())) return token;
    return token.substr(0, token.size() - 1);
  }

  void check(const Drill& drill, int expectedLines) const {
    EXPECT_EQ(drill.lineCount, expectedLines);
    const int wanted = std::min<int>(4, static_cast<int>(forms.size()));
    for (int i = 0; i < drill.lineCount; ++i) {
      const std::string line = drill.lines[i];
      SCOPED_TRACE(utf8(line));
      ASSERT_FALSE(line.empty());
      EXPECT_LE(line.size(), 67u);
      EXPECT_EQ(line.find("  "), std::string::npos);
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
      for (int j = 0; j < i; ++j) EXPECT_NE(line, drill.lines[j]) << "the same as line " << j + 1;

      const std::vector<std::string> tokens = wordsOf(line);
      std::map<std::string, int> uses;
      bool plainSeen = false;
      bool drilledSeen = false;
      for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string& token = tokens[t];
        const std::string base = baseOf(token);
        EXPECT_TRUE(forms.contains(base)) << utf8(token) << " is no drill form of a word of the lesson";
        if (!isMissed(token.back())) {
          EXPECT_FALSE(isSentenceMark(token.back())) << utf8(token);
        }
        ++uses[base];
        const bool drilled = holdsMiss(token);
        plainSeen |= !drilled;
        drilledSeen |= drilled;
        // A missed space is drilled in every gap, so any word may stand next to any other.
        if (t > 0 && !isMissed(' ') && !drilled) {
          EXPECT_TRUE(holdsMiss(tokens[t - 1]))
              << "two words in a row drill nothing: " << utf8(tokens[t - 1]) << " " << utf8(token);
        }
      }
      // Four different words, unless the lesson has fewer or the next one would not fit.
      std::size_t shortestOther = Drill::lineWidth;
      for (const std::string& form : forms) {
        if (!uses.contains(form)) shortestOther = std::min(shortestOther, form.size());
      }
      if (line.size() + 1 + shortestOther <= Drill::lineWidth) {
        EXPECT_GE(static_cast<int>(uses.size()), wanted) << "too few different words";
      }
      for (const auto& [word, count] : uses) EXPECT_LE(count, 3) << utf8(word);
      if (!onlySpace()) {
        EXPECT_TRUE(drilledSeen) << "no word drills a miss";
      }
      if (!plainForms.empty() && !onlySpace() && tokens.size() >= 2) {
        EXPECT_TRUE(plainSeen) << "no other word";
      }
      if (missedMark() && tokens.size() >= 2) {
        const bool between = std::any_of(tokens.begin(), tokens.end() - 1, [&](const std::string& token) {
          return isSentenceMark(token.back()) && isMissed(token.back());
        });
        EXPECT_TRUE(between) << "the missed mark stands between no words";
      }
    }
  }
};

void expectDrillRules(const LessonText& source, const std::vector<Miss>& misses, int lines = Drill::maxLines,
                      Layout layout = Layout::qwertz) {
  Drill drill;
  buildDrill(source, misses.data(), static_cast<int>(misses.size()), layout, drill);
  DrillRules(source, misses).check(drill, lines);
}

// The lesson's first character of each kind: a small letter, a capital, a sentence mark.
std::vector<std::uint8_t> charactersToMiss(const LessonText& lesson) {
  std::vector<std::uint8_t> found;
  found.reserve(3);  // one of each kind; also spares GCC 12 a false -Wstringop-overflow on growth
  const auto first = [&](auto kind) {
    for (int line = 0; line < lesson.lineCount; ++line) {
      for (const char* c = lesson.line(line); *c != 0; ++c) {
        const auto byte = static_cast<std::uint8_t>(*c);
        if (kind(byte)) {
          found.push_back(byte);
          return;
        }
      }
    }
  };
  first([](std::uint8_t c) { return c > ' ' && !platform::isCapital(c) && !isSentenceMark(static_cast<char>(c)); });
  first([](std::uint8_t c) { return platform::isCapital(c); });
  first([](std::uint8_t c) { return isSentenceMark(static_cast<char>(c)); });
  return found;
}

TEST(Drill, EveryBuiltInLessonKeepsTheRulesForEachKindOfMiss) {
  for (const Layout layout : {Layout::qwertz, Layout::qwerty}) {
    for (int lesson = 1; lesson <= lastLesson; ++lesson) {
      // Only lessons whose file differs between the layouts are drilled again on QWERTY.
      const auto number = static_cast<std::int16_t>(lesson);
      if (layout == Layout::qwerty && std::string(lessonFile(number, layout)) == lessonFile(number, Layout::qwertz)) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << "lesson " << lesson << layoutLetter(layout));
      const std::unique_ptr<LessonText> text = builtInLesson(lesson, layout);
      ASSERT_GT(text->lineCount, 0);
      std::vector<Miss> all;
      std::int16_t count = 5;
      for (const std::uint8_t c : charactersToMiss(*text)) {
        SCOPED_TRACE(utf8(std::string(1, static_cast<char>(c))));
        const Miss one{c, 2, 0};
        expectDrillRules(*text, {one}, Drill::maxLines, layout);
        all.push_back(Miss{c, count--, 0});
      }
      {
        SCOPED_TRACE("a space");
        expectDrillRules(*text, {miss(" ", 3)}, Drill::maxLines, layout);
      }
      all.push_back(miss(" ", count));
      SCOPED_TRACE("all of them");
      expectDrillRules(*text, all, Drill::maxLines, layout);
    }
  }
}

const std::string webArticle =
    "Dobrovolnictví v Česku\n"
    "Dobrovolníci pomáhají v nemocnicích, v domovech pro seniory, v útulcích pro zvířata i při "
    "povodních; bez nich by se mnohé neobešlo. Podle průzkumu z loňského roku se do dobrovolnické "
    "práce zapojuje zhruba každý pátý dospělý a 12. nejvíce lidí pomáhá v rámci školních, církevních "
    "a sportovních organizací a firem.\n"
    "\tNejčastěji jde o pomoc dětem a mládeži: doučování, vedení kroužků, tábory. Je to práce i "
    "zábava; mnoho lidí v ní najde přátele na celý život.\n";

TEST(Drill, LearnersFilesWithOneMissedCharacterKeepTheRules) {
  const struct {
    const char* name;
    std::string file;
    const char* missed;  // code page 852
  } cases[] = {
      {"a letter", webArticle, "ř"_cp},
      {"a sentence's capital", webArticle, "P"},
      {"a space", webArticle, " "},
      {"a semicolon", webArticle, ";"},
      {"a letter in a short poem", "Prší, prší, jen se leje.\nKam koníčku poběžíš?\n", "ž"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectDrillRules(*learnerFile(c.file), {miss(c.missed, 1)});
  }
}

// Every token of the drill, however often.
std::set<std::string> tokensOf(const Drill& drill) {
  std::set<std::string> tokens;
  for (int i = 0; i < drill.lineCount; ++i) {
    for (const std::string& token : wordsOf(drill.lines[i])) tokens.insert(token);
  }
  return tokens;
}

TEST(Drill, WordsLoseTheSentenceMarksAndCapitalsThatAreNotMissed) {
  const std::vector<std::string> lesson = {"Řeka teče. Táta spí, máma vaří; Praha je město. Eva jí."_cp, "Jde i Eva."};
  const struct {
    const char* missed;
    std::vector<std::string> shown;
    std::vector<std::string> notShown;
  } cases[] = {
      {"a",
       {"řeka"_cp, "táta"_cp, "máma"_cp, "Praha", "teče"_cp},
       {"Řeka"_cp, "Táta"_cp, "teče."_cp, "spí,"_cp, "město."_cp}},
      {"T", {"Táta"_cp, "řeka"_cp}, {"táta"_cp, "Řeka"_cp}},
      {"v", {"Eva"}, {"eva"}},  // a name: its capital stands inside a sentence too
      {"Ř"_cp, {"Řeka"_cp, "táta"_cp}, {"řeka"_cp}},
      {";", {"vaří;"_cp, "máma;"_cp, "Praha;"}, {"spí,"_cp, "teče."_cp}},
      {".", {"teče."_cp, "řeka."_cp}, {"spí,"_cp, "vaří;"_cp}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.missed));
    Drill drill;
    const Miss misses[] = {miss(c.missed, 2)};
    buildDrill(*lessonOf(lesson), misses, 1, Layout::qwertz, drill);
    const std::set<std::string> tokens = tokensOf(drill);
    for (const std::string& word : c.shown) EXPECT_TRUE(tokens.contains(word)) << utf8(word);
    for (const std::string& word : c.notShown) EXPECT_FALSE(tokens.contains(word)) << utf8(word);
    DrillRules(*lessonOf(lesson), {misses[0]}).check(drill, Drill::maxLines);
  }
}

TEST(Drill, ACharacterMissedMoreOftenIsDrilledMoreOften) {
  const std::vector<std::string> lesson = {"ka la ma na pa ta", "bo bu be bi by", "do ko lo mo no po"};
  const Miss misses[] = {miss("a", 3), miss("b", 1)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 2, Layout::qwertz, drill);
  DrillRules(*lessonOf(lesson), {misses[0], misses[1]}).check(drill, Drill::maxLines);
  int withA = 0;
  int withB = 0;
  for (int i = 0; i < drill.lineCount; ++i) {
    for (const std::string& word : wordsOf(drill.lines[i])) {
      withA += word.find('a') != std::string::npos ? 1 : 0;
      withB += word.find('b') != std::string::npos ? 1 : 0;
    }
  }
  EXPECT_GT(withB, 0);
  EXPECT_GE(withA, 2 * withB) << withA << " " << withB;
}

// Lessons of few words give as many different lines as the rules allow, and no more.
TEST(Drill, FewWordsGiveFewerLines) {
  const struct {
    std::vector<std::string> lesson;
    const char* missed;
    int lines;
    // clang-format off
  } cases[] = {
      {{"abc"}, "a", 1},                                     // "abc abc abc", once
      {{std::string(40, 'a')}, "a", 1},                      // a word that fills a line alone
      {{std::string(40, 'a') + " " + std::string(27, 'b')}, "a", 1},  // two words that never share a line
      {{std::string(68, 'a')}, "a", 0},                      // a word longer than a drill line
      {{"fff jjj"}, "f", 2},                                 // each word may open the line
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lesson[0]);
    expectDrillRules(*lessonOf(c.lesson), {miss(c.missed, 2)}, c.lines);
  }
}

// A long lesson has more words than the drill keeps; the words that drill a miss are kept first.
TEST(Drill, AMissedWordLateInALongLessonIsDrilled) {
  std::vector<std::string> lesson;
  for (int line = 0; line < 60; ++line) {
    std::string text;
    for (int word = 0; word < 6; ++word) text += "slovo" + std::to_string(line * 6 + word) + " ";
    lesson.push_back(text);
  }
  lesson.push_back("řeka"_cp);
  const Miss misses[] = {miss("ř"_cp, 1)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, Layout::qwertz, drill);
  EXPECT_TRUE(tokensOf(drill).contains("řeka"_cp));
  DrillRules(*lessonOf(lesson), {misses[0]}).check(drill, Drill::maxLines);
}

// A character missed only where no word is drilled (here in a word the 68th character cuts)
// still gives a drill, of the lesson's other words.
TEST(Drill, AMissThatNoWordHoldsGivesLinesOfTheLessonsWords) {
  const std::vector<std::string> lesson = {std::string(64, 'a') + " bbbbbxyz", "bb cc dd ee"};
  const Miss misses[] = {miss("x", 2)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, Layout::qwertz, drill);
  ASSERT_GT(drill.lineCount, 0);
  for (const std::string& token : tokensOf(drill)) {
    EXPECT_TRUE(token == "bb" || token == "cc" || token == "dd" || token == "ee" || token == std::string(64, 'a'))
        << token;
  }
}

TEST(Drill, AWordTheEndOfTheTypedPartCutsIsLeftOut) {
  const std::vector<std::string> lesson = {std::string(64, 'a') + " bbbbbbbbbb", "bb cc"};  // typed: "... bbb"
  const Miss misses[] = {miss("b", 2)};
  Drill drill;
  buildDrill(*lessonOf(lesson), misses, 1, Layout::qwertz, drill);
  const std::set<std::string> tokens = tokensOf(drill);
  EXPECT_TRUE(tokens.contains("bb"));
  EXPECT_FALSE(tokens.contains("bbbbbbbbbb"));
  EXPECT_FALSE(tokens.contains("bbb"));
}

// A lesson with more distinct words than the drill keeps: once its pool is full, a word that drills
// a miss takes the place of one that drills none, so the misses met late in a long file are drilled.
TEST(Drill, AFullPoolOfWordsMakesRoomForTheWordsThatDrillAMiss) {
  std::vector<std::string> lesson(1);
  const auto add = [&lesson](const std::string& word) {
    if (lesson.back().size() + 1 + word.size() > 67) lesson.emplace_back();
    lesson.back() += (lesson.back().empty() ? "" : " ") + word;
  };
  for (int i = 0; i < 300; ++i) add("k" + std::to_string(100 + i));  // no a in any of them
  const std::vector<std::string> late = {"ka1", "ka2", "ka3", "ka4", "ka5", "ka6"};
  for (const std::string& word : late) add(word);
  const std::unique_ptr<LessonText> source = lessonOf(lesson);
  const Miss misses[] = {miss("a", 1)};
  Drill drill;
  buildDrill(*source, misses, 1, Layout::qwertz, drill);
  DrillRules(*source, {misses[0]}).check(drill, Drill::maxLines);
  const std::set<std::string> tokens = tokensOf(drill);
  for (const std::string& word : late) EXPECT_TRUE(tokens.contains(word)) << word << " came after the pool was full";
}

}  // namespace
}  // namespace tukej
