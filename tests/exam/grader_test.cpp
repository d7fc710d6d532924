// The grader's rules, one case a row, on a small model of two paragraphs, and the rows of the copy
// the errors are reported on.
#include "exam/grader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exam/copy_rows.hpp"
#include "exam/exam_support.hpp"
#include "platform/scripted/scripted_platform.hpp"

namespace tukej {
namespace {

using fixtures::cp852;
using Kind = ExamErrorKind;

// Three lines in the first paragraph, one in the second.
constexpr const char* model =
    "Dnes ráno přijel vlak z Brna.\n"
    "Na nádraží čekali lidé s květinami.\n"
    "Bylo jich dvacet.\n"
    "\n"
    "Druhý den začal pršet déšť.";
// The model typed without a fault: the lines of a paragraph are joined by spaces, and a single
// Enter ends the paragraph although the model has an empty line there too.
constexpr const char* exact =
    "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinami. Bylo jich dvacet.\n"
    "Druhý den začal pršet déšť.";

// One error a case expects. Both texts stay in UTF-8, and an empty one means that side has no
// word, as with a missing or an extra word.
struct Expected {
  Kind kind;
  const char* model;  // UTF-8
  const char* copy;
};

// Renders the errors one a line as "kind [model] [copy]", turned back into UTF-8. Comparing this
// one string checks the kinds, the words, the number of errors and their order at once, and a
// failure prints readable Czech.
std::string shown(const std::vector<ExamError>& errors) {
  std::string text;
  for (const ExamError& error : errors) {
    text += std::string(kindName(error.kind)) + " [" + platform::ScriptedPlatform::toUtf8(error.model) + "] [" +
            platform::ScriptedPlatform::toUtf8(error.copy) + "]\n";
  }
  return text;
}

// The copy may stop anywhere, so model words after its end are no errors: "Dnes ráno přijl vlak z
// Brna." covers just the first model line and yields one wrong word, with no missing lines. A last
// word with nothing after it may be cut, so "při" passes for "přijel", but a space after it makes
// it complete and wrong.
TEST(Grader, EachRuleOfTheNorm) {
  const struct {
    const char* what;
    const char* copy;  // UTF-8
    // In the order the grader reports them, since the rendered texts are compared whole. An empty
    // list means the copy must be graded without any error.
    std::vector<Expected> errors;
  } cases[] = {
      {"an exact copy", exact, {}},
      {"a wrong letter",
       "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinami. Bylo jich dvacat.",
       {{Kind::wrongWord, "dvacet.", "dvacat."}}},
      {"a missing letter", "Dnes ráno přijl vlak z Brna.", {{Kind::wrongWord, "přijel", "přijl"}}},
      {"an extra letter", "Dnes ráno přijjel vlak z Brna.", {{Kind::wrongWord, "přijel", "přijjel"}}},
      {"a missing diacritic", "Dnes ráno prijel vlak z Brna.", {{Kind::wrongWord, "přijel", "prijel"}}},
      {"a wrong diacritic",
       "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinámi.",
       {{Kind::wrongWord, "květinami.", "květinámi."}}},
      {"a wrong capital", "dnes ráno přijel vlak z Brna.", {{Kind::wrongWord, "Dnes", "dnes"}}},
      {"a punctuation mark", "Dnes ráno přijel vlak z Brna, Na", {{Kind::wrongWord, "Brna.", "Brna,"}}},
      {"two neighbouring letters swapped", "Dnes ráno přjiel vlak z Brna.", {{Kind::wrongWord, "přijel", "přjiel"}}},
      {"several faults in one word", "Dnes ráno Prjil vlak z Brna.", {{Kind::wrongWord, "přijel", "Prjil"}}},
      {"a model word missing", "Dnes ráno přijel z Brna.", {{Kind::missingWord, "vlak", ""}}},
      {"a word the model does not have", "Dnes ráno přijel dlouhý vlak z Brna.", {{Kind::extraWord, "", "dlouhý"}}},
      {"two neighbouring words swapped",
       "Dnes přijel ráno vlak z Brna.",
       {{Kind::swappedWords, "ráno přijel", "přijel ráno"}}},
      {"two model words joined", "Dnes ránopřijel vlak z Brna.", {{Kind::joinedWords, "ráno přijel", "ránopřijel"}}},
      {"a model word split", "Dnes ráno při jel vlak z Brna.", {{Kind::splitWord, "přijel", "při jel"}}},
      {"a whole line missing",
       "Dnes ráno přijel vlak z Brna. Bylo jich dvacet.\nDruhý",
       {{Kind::missingLine, "Na nádraží čekali lidé s květinami.", ""}}},
      {"a whole line typed twice",
       "Dnes ráno přijel vlak z Brna. Dnes ráno přijel vlak z Brna. Na nádraží",
       {{Kind::doubledLine, "Dnes ráno přijel vlak z Brna.", "Dnes ráno přijel vlak z Brna."}}},
      {"two spaces", "Dnes ráno  přijel vlak", {{Kind::doubleSpace, "ráno přijel", "ráno  přijel"}}},
      {"a line break inside a paragraph",
       "Dnes ráno přijel vlak z Brna.\nNa nádraží čekali",
       {{Kind::lineBreakInParagraph, "Brna. Na", "Brna.\nNa"}}},
      {"a space where a paragraph ends",
       "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinami. Bylo jich dvacet. Druhý den",
       {{Kind::spaceAtParagraphEnd, "dvacet.\nDruhý", "dvacet. Druhý"}}},
      {"empty lines after a paragraph",
       "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinami. Bylo jich dvacet.\n\n\nDruhý den",
       {}},
      {"the last word cut by the time, rightly", "Dnes ráno při", {}},
      {"the last word cut by the time, wrongly", "Dnes ráno pri", {{Kind::wrongWord, "přijel", "pri"}}},
      {"a cut word that is not the last", "Dnes ráno při vlak", {{Kind::wrongWord, "přijel", "při"}}},
      {"the last word complete but short", "Dnes ráno při ", {{Kind::wrongWord, "přijel", "při"}}},
      {"an empty copy", "", {}},
      {"blanks only", "  \n \n", {}},
      {"capitals and diacritics only",
       "dnes rano prijel vlak z brna.",
       {{Kind::wrongWord, "Dnes", "dnes"},
        {Kind::wrongWord, "ráno", "rano"},
        {Kind::wrongWord, "přijel", "prijel"},
        {Kind::wrongWord, "Brna.", "brna."}}},
      {"garbage throughout",
       "qq ww ee",
       {{Kind::wrongWord, "Dnes", "qq"}, {Kind::wrongWord, "ráno", "ww"}, {Kind::wrongWord, "přijel", "ee"}}},
      {"a copy longer than the model",
       "Dnes ráno přijel vlak z Brna. Na nádraží čekali lidé s květinami. Bylo jich dvacet.\n"
       "Druhý den začal pršet déšť. A pak sníh.",
       {{Kind::extraWord, "", "A"}, {Kind::extraWord, "", "pak"}, {Kind::extraWord, "", "sníh."}}},
      {"a wrong word carries the error of its gap", "Dnes ráno  prijel vlak", {{Kind::wrongWord, "přijel", "prijel"}}},
      {"two spaces before a word typed after a skipped one",
       "Dnes ráno přijel  z Brna.",
       {{Kind::missingWord, "vlak", ""}, {Kind::doubleSpace, "vlak z", "přijel  z"}}},
  };
  for (const auto& c : cases) {
    // The grader compares code page bytes, so both sides are converted first. No row width is
    // given, as rows play no part in these cases.
    const GradedCopy graded = gradeCopy(cp852(model), cp852(c.copy));
    std::string expected;
    for (const Expected& error : c.errors) {
      // Must keep exactly the format of shown(). The texts need no conversion here because the
      // table already holds them in UTF-8.
      expected += std::string(kindName(error.kind)) + " [" + error.model + "] [" + error.copy + "]\n";
    }
    EXPECT_EQ(shown(graded.errors), expected) << c.what;
  }
}

TEST(Grader, SkipsAndDoublesOfSeveralLinesInALongCopy) {
  // Forty numbered lines of five words; the copy leaves out lines 5 to 7 (one error each), types
  // line 20 twice and misspells one word of line 30.
  std::string longModel;
  std::string copy;
  for (int line = 1; line <= 40; ++line) {
    std::string words;
    for (int word = 1; word <= 5; ++word) words += (word > 1 ? " w" : "w") + std::to_string(line * 10 + word);
    // The model gets the line before the copy's changes below, so it keeps the skipped lines and
    // the right spelling.
    longModel += words + "\n";
    if (line >= 5 && line <= 7) continue;
    // The digit 0 becomes the letter O, so the word differs from the model's by one character and
    // is still near enough to pair with it.
    if (line == 30) words.replace(words.find("w303"), 4, "w3O3");
    // Lines are joined by a space and not by a line end, which would count as a line break inside
    // the paragraph.
    copy += (copy.empty() ? "" : " ") + words;
    if (line == 20) copy += " " + words;
  }
  const GradedCopy graded = gradeCopy(longModel, copy);
  EXPECT_EQ(shown(graded.errors),
            "missing_line [w51 w52 w53 w54 w55] []\n"
            "missing_line [w61 w62 w63 w64 w65] []\n"
            "missing_line [w71 w72 w73 w74 w75] []\n"
            "doubled_line [w201 w202 w203 w204 w205] [w201 w202 w203 w204 w205]\n"
            "wrong_word [w303] [w3O3]\n");
  // All 40 * 5 model words count as reached, the 15 skipped ones included. The repeated line adds
  // nothing, although the copy itself has only 37 * 5 + 5 = 190 words.
  EXPECT_EQ(graded.modelWordsReached, 200);
}

// Rows count from 1 and run on through the whole copy. The first line takes rows 1 to 3; "Druhý
// den začal pršet" would need 21 columns, so the second line breaks before "pršet" and its last
// word stands on row 5.
TEST(Grader, ReportsTheRowOfTheCopyEachErrorStandsOn) {
  // Wrapped at 20 columns the copy's rows are "Dnes ráno přijel", "vlak z Brna. Na",
  // "nádraží čekali lidé" ...; unwrapped, its lines.
  const std::string copy = cp852("Dnes ráno přijel vlak z Brna. Na nádraží čekli lidé\nDruhý den začal pršet dešť.");
  const GradedCopy wrapped = gradeCopy(cp852(model), copy, 20);
  // An assertion and not an expectation, because the lines below index up to the fifth error.
  ASSERT_EQ(wrapped.errors.size(), 5u) << shown(wrapped.errors);
  EXPECT_EQ(wrapped.errors[0].copyRow, 3);               // čekli
  EXPECT_EQ(wrapped.errors[1].kind, Kind::missingWord);  // s, after lidé on row 3
  EXPECT_EQ(wrapped.errors[1].copyRow, 3);
  EXPECT_EQ(wrapped.errors[2].kind, Kind::missingWord);
  EXPECT_EQ(wrapped.errors[3].kind, Kind::missingLine);
  EXPECT_EQ(wrapped.errors[4].copyRow, 5);  // dešť. on the second line's second row
  // Without a width a row is a whole line of the copy, so the same errors move from rows 3 and 5
  // to 1 and 2.
  const GradedCopy lines = gradeCopy(cp852(model), copy);
  EXPECT_EQ(lines.errors[0].copyRow, 1);
  EXPECT_EQ(lines.errors[4].copyRow, 2);
}

// The space at a break belongs to neither row: at width 7 "abc def" fits exactly, and at width 8
// the space would fit as well but is still left out. A word wider than the row is cut at the
// width. A line end at the end of the text opens one more, empty row, an empty text has one row,
// and width 0 turns wrapping off.
TEST(CopyRows, BreakAfterTheLastSpaceThatFitsAndCutLongWords) {
  const struct {
    const char* text;
    std::size_t width;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 10, {""}},
      {"abc def ghi", 7, {"abc def", "ghi"}},
      {"abc def ghi", 8, {"abc def", "ghi"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"ab\n\ncd\n", 4, {"ab", "", "cd", ""}},
      {"abc def", 0, {"abc def"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    // A row is a half-open range of byte offsets into the text, so its length is end - begin,
    // which is 0 for an empty line.
    for (const CopyRow& row : copyRows(c.text, c.width))
      rows.emplace_back(std::string_view(c.text).substr(row.begin, row.end - row.begin));
    EXPECT_EQ(rows, c.rows) << c.text << " " << c.width;
  }
}

}  // namespace
}  // namespace tukej
