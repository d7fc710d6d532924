// Awkward files named at the prompt, run through the whole program: what the learner sees of each
// is the model line, the line counter and the report's length line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "program_fixture.hpp"
#include "support/web_article.hpp"

namespace tukej::testing {
namespace {

// Each test writes a file into the current directory, queues keystrokes and checks on the scripted
// platform, and only then calls run(), which plays the queue against the whole program. The
// parameterised test covers files that open as a lesson: its table pairs raw bytes with the model
// lines, line counter and report line expected from them. The last test covers files that are
// refused, overwriting one file name between answers within a single run. Since the queued steps
// fill local variables by reference, the comparisons on those variables come after run() has
// returned.
constexpr std::uintmax_t hundredMegabytes = 100u * 1024 * 1024;

struct LearnerFile {
  const char* name;
  std::string bytes;
  // Must not be smaller than bytes.size() when set, because resize_file would then cut the written
  // bytes off.
  std::uintmax_t size;             // the file is made this long with zeros (sparse), 0 to leave it as written
  // Also sets how many times down is pressed. It may list fewer lines than the lesson has, as for
  // the 600 lines, where two are enough.
  std::vector<std::string> shown;  // the first model lines, walked through with the down arrow
  // Compared untrimmed with a field 31 columns wide, so the trailing blank belongs to the expected
  // text.
  const char* counter;             // on the first line
  const char* lengthLine;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as a dump of raw bytes.
std::ostream& operator<<(std::ostream& out, const LearnerFile& file) { return out << file.name; }

std::string linesOf(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    // Adding 1000 and dropping the first digit pads to three places: 7 gives "1007", then "007".
    // Numbers repeat from a count above 1000 on. Each line therefore shows 9 characters, and 512
    // of them make the 4608 expected below.
    const std::string number = std::to_string(1000 + i).substr(1);
    lines += "řádek " + number + "\n";
  }
  return lines;
}

std::string trimmedRight(std::string text) {
  // For an empty or all-blank text find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// ProgramTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LearnerFiles : public ProgramTest, public ::testing::WithParamInterface<LearnerFile> {};

TEST_P(LearnerFiles, ShowWhatTheFileHolds) {
  const LearnerFile& file = GetParam();
  writeFile("soubor.txt", file.bytes);
  if (file.size > 0) std::filesystem::resize_file(directory() / "soubor.txt", file.size);

  std::vector<std::string> shown;
  std::string counterText;
  std::string lengthLine;
  platform.typeText("soubor.txt\r").then([&] { counterText = counter(); });
  // The line is read before down moves on. Where every line of the lesson is listed, the last down
  // merely starts the last line again, so the lesson stays open for Esc.
  for (std::size_t line = 0; line < file.shown.size(); ++line) {
    platform.then([&] { shown.push_back(trimmedRight(platform.text(7, 3, 68))); }).typeKey(keys::down);
  }
  platform.typeKey(keys::esc);
  // The first Enter leaves the report, the second is the empty answer that ends the program.
  platform.then([&] { lengthLine = platform.rowText(3); }).typeText("\r\r");

  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.pendingSteps(), 0u);
  EXPECT_EQ(shown, file.shown);
  EXPECT_EQ(counterText, file.counter);
  EXPECT_EQ(lengthLine, file.lengthLine);
  EXPECT_EQ(platform.errorText(), "");
}

// All nine lines of the article: the title, five of the first paragraph and three of the second.
// The last three hold 66 + 67 + 6 = 139 characters.
const std::vector<std::string> webArticleShown = {
    fixtures::webArticleTitle,
    fixtures::webArticleFirstParagraphLines[0],
    fixtures::webArticleFirstParagraphLines[1],
    fixtures::webArticleFirstParagraphLines[2],
    fixtures::webArticleFirstParagraphLines[3],
    fixtures::webArticleFirstParagraphLines[4],
    "Nejčastěji jde o pomoc dětem a mládeži: doučování, vedení kroužků,",
    "tábory. Je to práce i zábava; mnoho lidí v ní najde přátele na celý",
    "život.",
};

// The totals follow from the lines kept: CRLF gives 7 + 5 = 12 with the blank line left out, and
// 10,000 letters in lines of 67 give 149 full lines and one of 17. One invalid sequence turns the
// whole file to code page 852, so the two bytes of "ř" count as two characters: 5 + 2 = 7.
INSTANTIATE_TEST_SUITE_P(AtThePrompt, LearnerFiles,
                         // clang-format off
    ::testing::Values(
        // 22 + 274 + 139 characters shown: the four spaces where the first paragraph breaks and
        // the two of the second are not typed, the tab before the second is trimmed.
        LearnerFile{"a web article with long paragraphs and tabs", fixtures::webArticle, 0, webArticleShown,
                    "Cvičení:  0,   řádek:  1 z   9 ", "  Délka lekce   9 řádků, celkem  435 znaků"},
        LearnerFile{"CRLF line ends", "fff jjj\r\ndd kk\r\n\r\n", 0, {"fff jjj", "dd kk"},
                    "Cvičení:  0,   řádek:  1 z   2 ", "  Délka lekce   2 řádků, celkem   12 znaků"},
        LearnerFile{"a Ctrl-Z in the middle ends the file", "fff jjj\ndd\x1Akk\nfjfj\n", 0, {"fff jjj", "dd"},
                    "Cvičení:  0,   řádek:  1 z   2 ", "  Délka lekce   2 řádků, celkem    9 znaků"},
        LearnerFile{"a line of 10,000 letters is broken every 67", std::string(10000, 'a') + "\n", 0,
                    {std::string(67, 'a'), std::string(67, 'a')},
                    "Cvičení:  0,   řádek:  1 z 150 ", "  Délka lekce 150 řádků, celkem 10000 znaků"},
        LearnerFile{"600 lines: the first 512", linesOf(600), 0, {"řádek 000", "řádek 001"},
                    "Cvičení:  0,   řádek:  1 z 512 ", "  Délka lekce 512 řádků, celkem 4608 znaků"},
        LearnerFile{"100 MB: a line, empty lines past 64 KiB, then zeros",
                    "řeka\n" + std::string(70'000, '\n'), hundredMegabytes, {"řeka"},
                    "Cvičení:  0,   řádek:  1 z   1 ", "  Délka lekce   1 řádků, celkem    4 znaků"},
        LearnerFile{"invalid UTF-8 is read as code page 852", "řeka\n\xA0\x9F\n", 0, {"┼Öeka", "áč"},
                    "Cvičení:  0,   řádek:  1 z   2 ", "  Délka lekce   2 řádků, celkem    7 znaků"},
        LearnerFile{"a code page 852 file", "\x9F\xA0p \xFD" "eka\n", 0, {"čáp řeka"}, "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem    8 znaků"},
        LearnerFile{"a code page 852 drill that is valid UTF-8 byte for byte", "\xE7\x9C\xA0va v\xD8\xA7 \xD2\xA0" "bel\n",
                    0, {"šťáva věž Ďábel"}, "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem   15 znaků"},
        LearnerFile{"UTF-8 with Czech letters", "Příliš žluťoučký kůň\núpěl ďábelské ódy\n", 0,
                    {"Příliš žluťoučký kůň", "úpěl ďábelské ódy"}, "Cvičení:  0,   řádek:  1 z   2 ",
                    "  Délka lekce   2 řádků, celkem   37 znaků"},
        LearnerFile{"UTF-8 with a byte order mark and typographic marks", "\xEF\xBB\xBF„Ahoj“ – řekl…\n", 0,
                    {"\"Ahoj\" - řekl..."}, "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem   16 znaků"}),
                         // clang-format on
                         [](const ::testing::TestParamInfo<LearnerFile>& param) {
                           // The case's words run together, each capitalised: "CRLF line ends" is CRLFLineEnds.
                           std::string id;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, so two cases must not share their first
                           // 48 letters and digits.
                           bool wordStart = true;
                           for (const char* c = param.param.name; *c != '\0' && id.size() < 48; ++c) {
                             // isalnum is undefined for negative values, which a plain char may
                             // hold.
                             const auto byte = static_cast<unsigned char>(*c);
                             if (std::isalnum(byte)) id += static_cast<char>(wordStart ? std::toupper(byte) : byte);
                             wordStart = !std::isalnum(byte);
                           }
                           return id;
                         });

// Files that are no lesson are refused at the prompt with a message, the prompt follows at once,
// and the next answer is taken as ever; nothing of the lesson screen shows in between.
TEST_F(ProgramTest, FilesThatAreNoLessonAreRefusedAtThePrompt) {
  // Bytes that contain NUL are built with an explicit length, since a string made from a bare
  // literal would stop at the first NUL.
  const struct {
    const char* name;
    std::string bytes;
    std::uintmax_t size;
    const char* message;
  } cases[] = {
      {"an empty file", "", 0, " Soubor prazdny.txt je prázdný."},
      {"blank lines only", "\n   \n\t \t\n\r\n\n", 0, " Soubor prazdny.txt je prázdný."},
      {"a binary file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       0, " Soubor prazdny.txt není text."},
      {"a NUL byte among the text", std::string("fff\0jjj\n", 8), 0, " Soubor prazdny.txt není text."},
      {"control bytes above one in 32", "fff\x01\x02 jjj\x1B\x07\n", 0, " Soubor prazdny.txt není text."},
      {"100 MB of zeros after one line", "fff jjj\n", hundredMegabytes, " Soubor prazdny.txt není text."},
  };
  writeFile("dobry.txt", "fff jjj\n");
  std::vector<std::string> screens;
  for (const auto& c : cases) {
    // The file is written as a queued step because all cases share one name: written directly in
    // the loop, only the last content would exist once run() starts. The values are captured by
    // copy.
    platform.then([&, name = std::string(c.name), bytes = c.bytes, size = c.size] {
      writeFile("prazdny.txt", bytes);
      // With size 0 the file keeps the length it was written with.
      std::filesystem::resize_file(directory() / "prazdny.txt", size > 0 ? size : bytes.size());
    });
    platform.typeText("prazdny.txt\r").then([&] {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += platform.rowText(row) + "\n";
      screens.push_back(screen);
    });
  }
  platform.typeText("dobry.txt\r");
  std::string model;
  platform.then([&] { model = trimmedRight(platform.text(7, 3, 68)); }).typeKey(keys::esc).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.pendingSteps(), 0u);

  // Stops the test here, as the loop below uses the same index for screens and cases.
  ASSERT_EQ(screens.size(), std::size(cases));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The bottom of the screen: the answer, the message, the prompt again and its cursor row.
    const std::string tail = "?: prazdny.txt\n\n" + std::string(cases[i].message) +
                             "\n\n* Zadejte číslo požadované lekce (1..44)\n"
                             "  nebo jméno textového souboru (UTF-8, kód 852; dlouhé řádky se zalomí).\n"
                             "  Prázdná řádka = KONEC programu.\n"
                             "  F2 = opis na čas (zkouška), F3 = pokrok, F4 = procvičit chybné klávesy\n?:\n";
    // A shorter screen would make the subtraction below wrap round and substr throw.
    ASSERT_GE(screens[i].size(), tail.size());
    EXPECT_EQ(screens[i].substr(screens[i].size() - tail.size()), tail) << screens[i];
    // The line counter of a lesson screen begins with this word.
    EXPECT_EQ(screens[i].find("Cvičení"), std::string::npos) << "a lesson screen was drawn";
  }
  EXPECT_EQ(model, "fff jjj");
  EXPECT_EQ(platform.errorText(), "");
  EXPECT_EQ(tutor_->coach.summary.rowCount(), 0);
}

}  // namespace
}  // namespace tukej::testing
