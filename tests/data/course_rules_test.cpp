// The course rules: the four built-in files keep them all, and a small fixture breaks each one with
// a message that names the file, the lesson and the line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/course_rules.hpp"
#include "data/key_order.hpp"
#include "data/word_forms.hpp"

namespace tukej::course {
namespace {

// Puts courseProblems to work on two kinds of input and compares its answer. The real lesson files
// are decoded first, their words decide which spellings are looked up in the dictionary, and the
// resulting vocabulary must leave no problem. The fixtures skip the decoding: each gives its lines
// as Unicode text with a short word list of its own, and must get exactly the messages listed
// beside it. The two runs support each other, since silence on the real files means something only
// when the fixtures show that the rules do speak up.
TEST(CourseRules, BuiltInFilesKeepEveryRule) {
  std::vector<CourseFile> files;
  for (const course::LessonFile& file : course::lessonFiles()) {
    files.push_back(
        decodeCourseFile(file.name, file.variants, bytesOf(std::string(TUKEJ_SOURCE_DIR "/data/") + file.name)));
  }
  // The files must be decoded before this, because spellingsToLookUp takes from their words what
  // knownForms is asked for.
  const Vocabulary words{knownForms(TUKEJ_CZECH_FORMS, spellingsToLookUp(files)),
                         trapWords(TUKEJ_SOURCE_DIR "/tools/lessons/trap_words.txt")};
  // Stops here when the dictionary gave too few forms. Going on would report nearly every word of
  // the lessons as unknown and bury the real cause.
  ASSERT_GT(words.knownForms.size(), 1000u) << "the expanded dictionary " << TUKEJ_CZECH_FORMS << " is missing";
  // An entry that has to be there shows that the trap list was read. An empty list would fail
  // nothing by itself; traps in the lessons would just go unnoticed.
  ASSERT_TRUE(words.traps.contains("skala"));
  ASSERT_TRUE(words.traps.contains("moje jméno je")) << "a trap of several words is read as one phrase";
  const std::vector<std::string> problems = courseProblems(files, words);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joined(problems);
}

// A text repeated n times, to give a fixture's new keys their strokes.
std::u32string times(const std::u32string& text, int n) {
  // With n = 12 the text "p" becomes a line of twelve p, just enough for a new key, while the row
  // with "ppp ůpů ůpů" reaches only 3 + 1 + 1 = 5 and gets the message.
  std::u32string repeated;
  for (int i = 0; i < n; ++i) repeated += text;
  return repeated;
}

// The rows below fill these members by position, so a member added or moved here changes the
// meaning of every row.
struct Fixture {
  const char* name;
  const char* file;
  const char* variants;
  std::vector<std::u32string> lines;
  // Spelled as the dictionary has them: "jede" also covers "Jede" at a sentence's start and
  // "Praha" covers "PRAHA", but "Prahy" does not cover "prahy".
  std::vector<std::string> known;
  // Compared as a whole, so the order of the messages counts. An empty list means that the lines
  // must pass every rule.
  std::vector<std::string> expected;
};

// GoogleTest finds this function through the namespace of Fixture, so it has to stay beside the
// struct. Without it a failure would show the parameter as raw bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Stands above the table because objects of one source file are initialized from top to bottom and
// the rows copy this list. It holds "skala" too, so the trap row shows that a trap is reported
// even when the dictionary knows the word.
const std::vector<std::string> homeWords{"kde", "je", "klid", "les", "jak", "dal", "a", "skala"};

// clang-format off
const Fixture fixtures[] = {
    {"clean: capitals at a sentence's start and in capitals, names with their capital, a closing text",
     "CVIC3.TXT", "ZY",
     {U"$LEKCE:33", U"Opakování.", U"Petr jede do Prahy. Jede tam domů. PRAHA JE DALEKO."},
     {"Petr", "jede", "do", "Prahy", "tam", "domů", "Praha", "je", "daleko"},
     {}},
    {"a hint over the hint field", "CVIC1.TXT", "ZY",
     {U"$LEKCE:09", times(U"x", 70), U"kde je klid", times(U"p", 12)},
     homeWords,
     {"CVIC1.TXT, lesson 9, line 2: the hint has 70 characters, more than 69: " + std::string(70, 'x')}},
    {"capital Z in the lesson of the left Shift", "CVIC3.TXT", "ZY",
     {U"$LEKCE:27", U"Pravá ruka.", times(U"UIOPHJKLNM", 12), U"Zuzana je doma."},
     {"Zuzana", "je", "doma"},
     {"CVIC3.TXT, lesson 27, line 4: 'Z' is not taught yet on QWERTZ",
      "CVIC3.TXT, lesson 27, line 4: 'Z' is not taught yet on QWERTY"}},
    {"capital Y in the lesson of the right Shift", "CVIC3.TXT", "ZY",
     {U"$LEKCE:26", U"Levá ruka.", times(U"QWERTASDFGXCVB", 12), U"Yvona je doma."},
     {"Yvona", "je", "doma"},
     {"CVIC3.TXT, lesson 26, line 4: 'Y' is not taught yet on QWERTZ",
      "CVIC3.TXT, lesson 26, line 4: 'Y' is not taught yet on QWERTY"}},
    {"a row drill of one layout in a shared file", "CVIC3.TXT", "ZY",
     {U"$LEKCE:24", U"n.", U"asdfg hjklů qwert zuiop yxcvb nm", times(U"n", 12)},
     {},
     {"CVIC3.TXT, lesson 24, line 3: \"zuiop\" drills the row order of one layout only",
      "CVIC3.TXT, lesson 24, line 3: \"yxcvb\" drills the row order of one layout only"}},
    {"a new key fewer than twelve times", "CVIC1.TXT", "ZY",
     {U"$LEKCE:09", U"p pravým malíčkem.", U"ppp ůpů ůpů"},
     {},
     {"CVIC1.TXT, lesson 9, line 2: the new key 'p' comes 5 times, fewer than 12"}},
    {"a new key of the last lessons fewer than twenty times", "CVIC3.TXT", "ZY",
     {U"$LEKCE:43", U"Znaky.", times(U"?:!/(", 20) + times(U")", 19)},
     {},
     {"CVIC3.TXT, lesson 43, line 2: the new key ')' comes 19 times, fewer than 20"}},
    {"a sentence in two lessons", "CVIC1.TXT", "ZY",
     {U"$LEKCE:09", U"p.", U"kde je klid, kde je les", times(U"p", 12), U"$LEKCE:11", U"t.", U"jak dal les",
      U"kde je klid, kde je les", times(U"t", 12)},
     homeWords,
     {"CVIC1.TXT, lesson 11, line 8: the sentence \"kde je klid, kde je les\" is also in CVIC1.TXT, lesson 9, line 3"}},
    {"a phrase in four lessons, though each sentence in one", "CVIC3.TXT", "ZY",
     {U"$LEKCE:34", U"š.", U"Petr jede do Prahy.", times(U"š", 12), U"$LEKCE:35", U"é.", U"Jana jede do Prahy.",
      times(U"é", 12), U"$LEKCE:36", U"ě.", U"Eva jede do Prahy.", times(U"ě", 12), U"$LEKCE:39", U"ž.",
      U"Dnes jede do Prahy.", times(U"ž", 12)},
     {"Petr", "Jana", "Eva", "dnes", "jede", "do", "Prahy"},
     {"CVIC3.TXT, lesson 39, line 15: the phrase \"jede do prahy\" is in more than 3 lessons: "
      "CVIC3.TXT 34, CVIC3.TXT 35, CVIC3.TXT 36, CVIC3.TXT 39"}},
    {"a small letter after a full stop before capitals, not in a drill", "CVIC1.TXT", "ZY",
     {U"$LEKCE:09", U"p.", U"kde je klid. jak dal les.", U"l.l l. l. ko. do.", times(U"p", 12)},
     homeWords,
     {"CVIC1.TXT, lesson 9, line 3: a small letter follows a full stop in \"kde je klid. jak dal les.\": "
      "before capitals are taught a full stop ends the line"}},
    {"a review that ends in two sentences; one before the full stop ends in three lines", "CVIC1.TXT", "ZY",
     {U"$LEKCE:07", U"Opakování.", U"kde je klid", U"jak dal les", U"kde je les a klid", U"$LEKCE:10",
      U"Opakování.", U"les, klid, jak", U"kde je les.", U"jak dal klid."},
     {"kde", "je", "klid", "jak", "dal", "les", "a"},
     {"CVIC1.TXT, lesson 10, line 10: the review ends in 2 sentences of connected text, fewer than 3"}},
    {"a word the dictionary does not know", "CVIC2Z.TXT", "Z",
     {U"$LEKCE:21", U"y.", U"kde je motyl", times(U"y", 12)},
     homeWords,
     {"CVIC2Z.TXT, lesson 21, line 3: \"motyl\" is not a form the Czech dictionary knows"}},
    {"a name in small letters", "CVIC2Y.TXT", "Y",
     {U"$LEKCE:21", U"z.", U"jedu do prahy", times(U"z", 12)},
     {"jedu", "do", "Prahy"},
     {"CVIC2Y.TXT, lesson 21, line 3: \"prahy\" is not a form the Czech dictionary knows"}},
    {"a trap the dictionary accepts, in a drill line too", "CVIC1.TXT", "ZY",
     {U"$LEKCE:09", U"p.", U"jak dal a skala", U"sss lll skala", times(U"p", 12)},
     homeWords,
     {"CVIC1.TXT, lesson 9, line 3: \"skala\" is on the list of traps",
      "CVIC1.TXT, lesson 9, line 4: \"skala\" is on the list of traps"}},
    {"a trap of more than one word, only as whole words", "CVIC3.TXT", "ZY",
     {U"$LEKCE:43", U"Znaky.", U"Vezmi psa a/nebo kocoura! Vezmi psa a/neboť kocoura.", times(U"?:!/()", 20)},
     {"Vezmi", "psa", "a", "nebo", "kocoura", "neboť"},
     {"CVIC3.TXT, lesson 43, line 3: \"a/nebo\" is on the list of traps"}},
    {"a sentence in small letters once capitals are taught", "CVIC3.TXT", "ZY",
     {U"$LEKCE:34", U"š.", U"Petr jede do Prahy. jede domů.", times(U"š", 12)},
     {"Petr", "jede", "do", "Prahy", "domů"},
     {"CVIC3.TXT, lesson 34, line 3: the sentence \"jede domů.\" begins with a small letter"}},
};
// clang-format on

class CourseRuleFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(CourseRuleFixture, BreaksOnlyItsRuleWithAMessage) {
  const Fixture& f = GetParam();
  // The same traps apply to every row, so a new row that uses one of them gets a trap message
  // besides its own.
  const Vocabulary words{{f.known.begin(), f.known.end()}, {"skala", "las", "a/nebo"}};
  // Equality of the whole list is what keeps a row to its own rule: a message from any other rule
  // fails it, as a missing one does.
  EXPECT_EQ(courseProblems({CourseFile{f.file, f.variants, f.lines}}, words), f.expected);
}

// No name generator is given, so the tests are numbered by their place in the table, and a row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Fixtures, CourseRuleFixture, ::testing::ValuesIn(fixtures));

}  // namespace
}  // namespace tukej::course
