// The texts of the exam copy: the built-in ones keep every rule and every word is a Czech form, and
// a small text made to break each rule gets a message that names the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/course_rules.hpp"
#include "data/exam_text_rules.hpp"
#include "data/word_forms.hpp"
#include "support/exam_text_names.hpp"

namespace tukej::course {
namespace {

namespace fs = std::filesystem;

// Checks the exam texts on disk and the rules that judge them, both through decodeExamText and
// examTextProblems. The built-in texts are read by name from the data folder and must give no
// messages, hold only known words and together cover the wanted letters. For the rules themselves,
// fixtureLines builds a text that passes, withLines or withBytes changes it, and the messages must
// match the row's list exactly. A change to the fixture's wording or line lengths therefore
// reaches many rows of the table.
constexpr std::size_t minTexts = 8;

std::vector<std::string> builtInNames() { return fixtures::examTextNames(TUKEJ_SOURCE_DIR "/data"); }

// Pads to two digits: 7 gives "opis-07.txt" and 12 gives "opis-12.txt".
std::string numberedName(std::size_t number) {
  return std::string("opis-") + (number < 10 ? "0" : "") + std::to_string(number) + ".txt";
}

TEST(BuiltInExamTexts, AreNumberedFromOneWithoutGaps) {
  const std::vector<std::string> names = builtInNames();
  // Also catches an empty list, with which the loops over the built-in names would run no check
  // and pass.
  EXPECT_GE(names.size(), minTexts);
  // Compares by position, so the names have to come in ascending order. If number 3 is missing,
  // "opis-04.txt" stands at index 2 and that name and all later ones fail.
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], numberedName(i + 1));
}

TEST(BuiltInExamTexts, KeepEveryRuleAndTogetherHoldEveryCzechLetter) {
  std::vector<ExamText> texts;
  for (const std::string& name : builtInNames()) {
    texts.push_back(decodeExamText(name, bytesOf((fs::path(TUKEJ_SOURCE_DIR "/data") / name).string())));
    const std::vector<std::string> problems = examTextProblems(texts.back());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joined(problems);
  }
  // Asked once after the loop, because no single text has to hold every letter.
  EXPECT_EQ(missingLetters(texts), U"");
}

TEST(BuiltInExamTexts, HoldOnlyWordsTheCzechDictionaryKnows) {
  std::vector<CourseFile> files;
  for (const std::string& name : builtInNames()) {
    // Takes the lines alone; the decoding problems are left to the test above, which gets them
    // through examTextProblems.
    files.push_back(decodeExamText(name, bytesOf((fs::path(TUKEJ_SOURCE_DIR "/data") / name).string())).file);
  }
  const Vocabulary words{knownForms(TUKEJ_CZECH_FORMS, spellingsToLookUp(files)),
                         trapWords(TUKEJ_SOURCE_DIR "/tools/lessons/trap_words.txt")};
  // Ends the test with the real cause when the dictionary is missing, before nearly every word is
  // reported.
  ASSERT_GT(words.knownForms.size(), 1000u) << "the expanded dictionary " << TUKEJ_CZECH_FORMS << " is missing";
  for (const CourseFile& file : files) {
    const std::vector<std::string> problems = unknownWordProblems(file, words);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joined(problems);
  }
}

TEST(UnknownWords, AreReportedWithTheirLineAndTrapsToo) {
  const CourseFile file{"opis-99.txt", "ZY", {U"Pes štěká.", U"", U"Kočka mňouká, skala stojí."}};
  const Vocabulary words{{"pes", "štěká", "kočka", "stojí", "skala"}, {"skala"}};
  EXPECT_EQ(unknownWordProblems(file, words),
            (std::vector<std::string>{"opis-99.txt, line 3: \"mňouká\" is not a form the Czech dictionary knows",
                                      "opis-99.txt, line 3: \"skala\" is on the list of traps"}));
}

// A text that keeps every rule: a title, then paragraphs of three lines (lines 3-5, 7-9, ...) of
// 185 characters in all, 24 of them by default: 4,440 characters.
std::vector<std::string> fixtureLines(int paragraphs = 24) {
  std::vector<std::string> lines{"Zkušební opis", ""};
  for (int i = 0; i < paragraphs; ++i) {
    // The empty line goes before each paragraph but the first, which already has the one after the
    // title, and so none is left at the end. Paragraph i starts at index 2 + 4 * i, and 24
    // paragraphs make 2 + 72 + 23 = 97 lines.
    if (i > 0) lines.push_back("");
    // Has 62 characters, so the row that adds " xxxxx" gets 68, one over the limit. The three
    // lines together hold every kind of sign the rules ask for, so a change to one paragraph
    // leaves the others to satisfy checkKinds.
    lines.push_back("Dne 3. 5. 2025 stál lístek 1 250 Kč, tedy o 15 % víc než loni.");
    // Holds four quotation marks; rows that touch them must leave an even number or expect the
    // message about pairs.
    lines.push_back("\"Proč tolik?\" divila se Šárka. Úředník řekl jen: \"Ceny rostou.\"");
    lines.push_back("Žádná odpověď - ani ta nejlepší - nikoho z nás neuspokojila.");
  }
  return lines;
}

std::string bytesOfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  // Every line gets its line feed, the last one too, as the decoder reports a text that ends
  // without it.
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Goes on behind the inserted text, so a replacement that contains the searched text is not
  // replaced again. The searched text must not be empty, or the loop would find a match at every
  // step.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  // The searched text has to be there: with npos as the position, replace throws std::out_of_range
  // and the row fails.
  text.replace(text.find(from), from.size(), to);
}

struct BrokenText {
  const char* name;
  // A function, so the text is built when the test runs and not while the table is being
  // initialized.
  std::function<std::string()> bytes;
  std::vector<std::string> expected;  // without the file's name in front
};

void PrintTo(const BrokenText& c, std::ostream* os) { *os << c.name; }

std::string withLines(const std::function<void(std::vector<std::string>&)>& change) {
  std::vector<std::string> lines = fixtureLines();
  change(lines);
  return bytesOfLines(lines);
}

// For changes in every paragraph at once, which the rules on the whole body need, and for the
// final line feed, which withLines cannot reach.
std::string withBytes(const std::function<void(std::string&)>& change) {
  std::string bytes = bytesOfLines(fixtureLines());
  change(bytes);
  return bytes;
}

// clang-format off
const BrokenText brokenTexts[] = {
    {"the fixture as it is", [] { return bytesOfLines(fixtureLines()); }, {}},
    {"a line of 68 characters", [] { return withLines([](auto& l) { l[2] += " xxxxx"; }); },
     {"line 3: 68 characters, more than 67"}},
    {"a space at a line's end", [] { return withLines([](auto& l) { l[3] += " "; }); },
     {"line 4: a space or tab at an end of the line"}},
    {"two spaces between words", [] { return withLines([](auto& l) { replaceFirst(l[4], " ", "  "); }); },
     {"line 5: two spaces in a row"}},
    {"a tab between words", [] { return withLines([](auto& l) { replaceFirst(l[4], " ", "\t"); }); },
     {"line 5: a tab"}},
    {"a carriage return before a line feed", [] { return withLines([](auto& l) { l[2] += "\r"; }); },
     {"line 3: a carriage return"}},
    {"no empty line after the title", [] { return withLines([](auto& l) { l.erase(l.begin() + 1); }); },
     {"line 2: the title is not followed by an empty line"}},
    {"two empty lines between paragraphs", [] { return withLines([](auto& l) { l.insert(l.begin() + 5, ""); }); },
     {"line 7: two empty lines in a row"}},
    {"an empty line at the end", [] { return withLines([](auto& l) { l.push_back(""); }); },
     {"line 98: an empty line at the end"}},
    {"no line feed at the end", [] { return withBytes([](auto& b) { b.pop_back(); }); },
     {"the last line has no line feed"}},
    {"a byte that is not UTF-8", [] { return withLines([](auto& l) { replaceFirst(l[3], "Šárka", "\xC3rka"); }); },
     {"line 4: a byte sequence that is not UTF-8"}},
    {"typographic quotation marks", [] { return withLines([](auto& l) {
       // The first call removes the opening mark, so the second finds the closing one. Two of the
       // line's four plain marks remain, and the pair rule stays quiet.
       replaceFirst(l[3], "\"", "„"); replaceFirst(l[3], "\"", "“"); }); },
     {"line 4: '„' is not typed on QWERTZ", "line 4: '„' is not typed on QWERTY",
      "line 4: '“' is not typed on QWERTZ", "line 4: '“' is not typed on QWERTY"}},
    {"a sign that QWERTZ types and QWERTY does not", [] { return withLines([](auto& l) {
       // Three letters give way to one sign, so neither the line nor the body leaves its limits.
       replaceFirst(l[2], "víc", "×"); }); },
     {"line 3: '×' is not typed on QWERTY"}},
    {"too short a body", [] { return bytesOfLines(fixtureLines(21)); },
     {"the body has 3885 characters, fewer than 4000"}},
    {"too long a body", [] { return bytesOfLines(fixtureLines(33)); },
     {"the body has 6105 characters, more than 6000"}},
    {"a per cent sign glued to its number", [] { return withLines([](auto& l) { replaceFirst(l[6], "15 %", "15%"); }); },
     {"line 7: a per cent sign not after a number and a space"}},
    {"a per cent sign at a line's start", [] { return withLines([](auto& l) {
       l[6] = "Dne 3. 5. 2025 stál lístek 1 250 Kč, tedy o 15"; l[7] = "%. " + l[7]; }); },
     {"line 8: a dash or a per cent sign at the start of the line"}},
    {"a dash at a line's start", [] { return withLines([](auto& l) {
       // Shorter than the line it replaces, but the dash in its middle and the other paragraphs
       // still supply the dash between spaces.
       l[4] = "- ani ta nejlepší - nikoho z nás neuspokojila."; }); },
     {"line 5: a dash or a per cent sign at the start of the line"}},
    {"a one-letter preposition at a line's end", [] { return withLines([](auto& l) {
       // The per cent sign goes with the cut end of the line; the other 23 paragraphs still have
       // theirs, so no message about a missing kind joins in.
       l[2] = "Dne 3. 5. 2025 stál lístek 1 250 Kč, tedy o"; }); },
     {"line 3: a one-letter word at the end of the line"}},
    {"a one-letter word closing a paragraph", [] { return withLines([](auto& l) { l[4] += " A"; }); }, {}},
    {"a quotation mark without its pair", [] { return withLines([](auto& l) { l[3].pop_back(); }); },
     {"line 3: a paragraph with an odd number of quotation marks"}},
    {"no capital in the body", [] { return withBytes([](auto& b) {
       // These seven words are all the capitalized ones in a paragraph. The title keeps its
       // capital, which shows that only the body is searched.
       for (const auto& [from, to] : {std::pair{"Dne", "dne"}, {"Kč", "kč"}, {"Proč", "proč"}, {"Šárka", "šárka"},
                                      {"Úředník", "úředník"}, {"Ceny", "ceny"}, {"Žádná", "žádná"}})
         replaceAll(b, from, to); }); },
     {"no capital letter"}},
    {"no digit", [] { return withBytes([](auto& b) {
       // "15 %" has to go as a whole, since a sign left without its number would bring its own
       // message. That is why two kinds are missing here.
       replaceAll(b, "3. 5. 2025", "včera"); replaceAll(b, "1 250", "tisíc"); replaceAll(b, "15 %", "pětinu"); }); },
     {"no digit", "no per cent sign"}},
    {"no colon", [] { return withBytes([](auto& b) { replaceAll(b, ":", ","); }); }, {"no colon"}},
    {"no question mark", [] { return withBytes([](auto& b) { replaceAll(b, "?", "."); }); },
     {"no question or exclamation mark"}},
    {"an exclamation mark in its place", [] { return withBytes([](auto& b) { replaceAll(b, "?", "!"); }); }, {}},
    {"hyphens without spaces", [] { return withBytes([](auto& b) { replaceAll(b, " - ", "-"); }); },
     {"no dash between spaces"}},
    {"no quotation marks", [] { return withBytes([](auto& b) { replaceAll(b, "\"", ""); }); },
     {"no quotation marks"}},
};
// clang-format on

class BrokenExamText : public ::testing::TestWithParam<BrokenText> {};

TEST_P(BrokenExamText, GetsItsMessageAndNoOther) {
  std::vector<std::string> expected;
  for (const std::string& problem : GetParam().expected) expected.push_back("opis-99.txt: " + problem);
  // The name is only a label for the messages; no file is read. The whole lists are compared, so
  // an unexpected message fails the row as well.
  EXPECT_EQ(examTextProblems(decodeExamText("opis-99.txt", GetParam().bytes())), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenExamText, ::testing::ValuesIn(brokenTexts));

// Each text is a single line, its title, and still counts. The result follows the order of the
// wanted letters, with the small ones before the capitals.
TEST(ExamTextLetters, NamesTheLettersNoTextHolds) {
  const std::vector<ExamText> texts{decodeExamText("a", "áčďéěíňóřšťúůý\n"), decodeExamText("b", "Č Ř Š Ú\n")};
  EXPECT_EQ(missingLetters(texts), U"žŽ");
}

}  // namespace
}  // namespace tukej::course
