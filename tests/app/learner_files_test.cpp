// Awkward files named at the prompt, run through the whole program: what the learner sees of each
// is the model line, the line counter and the report's length line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "program_fixture.hpp"

namespace tukej::testing {
namespace {

constexpr std::uintmax_t hundredMegabytes = 100u * 1024 * 1024;

struct LearnerFile {
  const char* name;
  std::string bytes;
  std::uintmax_t size;  // the file is made this long with zeros (sparse), 0 to leave it as written
  const char* model;    // the first model line; nullptr for a lesson without lines, which ends at once
  const char* counter;
  const char* lengthLine;
};

std::ostream& operator<<(std::ostream& out, const LearnerFile& file) { return out << file.name; }

std::string linesOf(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(1000 + i).substr(1);
    lines += "řádek " + number + "\n";
  }
  return lines;
}

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class LearnerFiles : public ProgramTest, public ::testing::WithParamInterface<LearnerFile> {};

TEST_P(LearnerFiles, ShowWhatTheFileHolds) {
  const LearnerFile& file = GetParam();
  writeFile("soubor.txt", file.bytes);
  if (file.size > 0) std::filesystem::resize_file(directory() / "soubor.txt", file.size);

  std::string model;
  std::string counterText;
  std::string lengthLine;
  platform.typeText("soubor.txt\r");
  if (file.model != nullptr) {
    platform.then([&] {
      model = trimmedRight(platform.text(7, 3, 68));
      counterText = counter();
    });
    platform.typeKey(keys::esc);
  }
  platform.then([&] { lengthLine = platform.rowText(3); }).typeText("\r\r");

  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.pendingSteps(), 0u);
  if (file.model != nullptr) {
    EXPECT_EQ(model, file.model);
    EXPECT_EQ(counterText, file.counter);
  }
  EXPECT_EQ(lengthLine, file.lengthLine);
  EXPECT_EQ(platform.errorText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    AtThePrompt, LearnerFiles,
    // clang-format off
    ::testing::Values(
        LearnerFile{"NUL bytes: a line's text ends at one",
                    std::string("fff\0jjj\n\0skryto\ndd kk\n", 22), 0, "fff", "Cvičení:  0,   řádek:  1 z   2 ",
                    "  Délka lekce   2 řádků, celkem    8 znaků"},
        LearnerFile{"CRLF line ends", "fff jjj\r\ndd kk\r\n\r\n", 0, "fff jjj", "Cvičení:  0,   řádek:  1 z   2 ",
                    "  Délka lekce   2 řádků, celkem   12 znaků"},
        LearnerFile{"a Ctrl-Z in the middle ends the file", "fff jjj\ndd\x1Akk\nfjfj\n", 0, "fff jjj",
                    "Cvičení:  0,   řádek:  1 z   2 ", "  Délka lekce   2 řádků, celkem    9 znaků"},
        LearnerFile{"a line of 10,000 characters comes in pieces of 254", std::string(10000, 'a') + "\n", 0,
                    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                    "Cvičení:  0,   řádek:  1 z  40 ", "  Délka lekce  40 řádků, celkem 10000 znaků"},
        LearnerFile{"100 MB of UTF-8 lines and zeros: the first 512 lines", linesOf(600), hundredMegabytes,
                    "řádek 000", "Cvičení:  0,   řádek:  1 z 512 ", "  Délka lekce 512 řádků, celkem 4608 znaků"},
        LearnerFile{"100 MB of zeros after one line", "fff jjj\n", hundredMegabytes, "fff jjj",
                    "Cvičení:  0,   řádek:  1 z   1 ", "  Délka lekce   1 řádků, celkem    7 znaků"},
        LearnerFile{"100 MB of zeros after a UTF-8 line", "řeka\n", hundredMegabytes, "řeka",
                    "Cvičení:  0,   řádek:  1 z   1 ", "  Délka lekce   1 řádků, celkem    4 znaků"},
        LearnerFile{"invalid UTF-8 is read as code page 852", "řeka\n\xA0\x9F\n", 0, "┼Öeka",
                    "Cvičení:  0,   řádek:  1 z   2 ", "  Délka lekce   2 řádků, celkem    7 znaků"},
        LearnerFile{"a code page 852 file", "\x9F\xA0p \xFD" "eka\n", 0, "čáp řeka", "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem    8 znaků"},
        LearnerFile{"a code page 852 drill that is valid UTF-8 byte for byte", "\xE7\x9C\xA0va v\xD8\xA7 \xD2\xA0" "bel\n",
                    0, "šťáva věž Ďábel", "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem   15 znaků"},
        LearnerFile{"UTF-8 with Czech letters", "Příliš žluťoučký kůň\núpěl ďábelské ódy\n", 0,
                    "Příliš žluťoučký kůň", "Cvičení:  0,   řádek:  1 z   2 ",
                    "  Délka lekce   2 řádků, celkem   37 znaků"},
        LearnerFile{"UTF-8 with a byte order mark and typographic marks", "\xEF\xBB\xBF„Ahoj“ – řekl…\n", 0,
                    "\"Ahoj\" - řekl...", "Cvičení:  0,   řádek:  1 z   1 ",
                    "  Délka lekce   1 řádků, celkem   16 znaků"},
        LearnerFile{"an empty file", "", 0, nullptr, nullptr, "  Délka lekce   0 řádků, celkem    0 znaků"},
        LearnerFile{"blank lines only", "\n   \n\t \t\n\r\n\n", 0, nullptr, nullptr,
                    "  Délka lekce   0 řádků, celkem    0 znaků"}),
    // clang-format on
    [](const ::testing::TestParamInfo<LearnerFile>& param) {
      // The case's words run together, each capitalised: "CRLF line ends" is CRLFLineEnds.
      std::string id;
      bool wordStart = true;
      for (const char* c = param.param.name; *c != '\0' && id.size() < 48; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (std::isalnum(byte)) id += static_cast<char>(wordStart ? std::toupper(byte) : byte);
        wordStart = !std::isalnum(byte);
      }
      return id;
    });

}  // namespace
}  // namespace tukej::testing
