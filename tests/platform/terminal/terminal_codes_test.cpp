// Which of the output's cursor moves and repeats a terminal type gets, as its terminfo entry says.
#include "platform/terminal/terminal_codes.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tukej::platform {
namespace {

struct FormsCase {
  const char* term;
  bool ownAddressing;  // every move through the entry's own cursor addressing
  bool lineFeedDown;
  bool columnAndRow;
  bool repeatGlyph;
};

class TerminalTypeForms : public testing::TestWithParam<FormsCase> {};

TEST_P(TerminalTypeForms, AreThoseItsEntryHas) {
  const FormsCase& c = GetParam();
  const char* before = std::getenv("TERM");
  const std::string saved = before != nullptr ? before : "";
  setenv("TERM", c.term, 1);
  ASSERT_TRUE(loadTerminfo(STDERR_FILENO)) << c.term;
  const TerminalCodes codes = readTerminalCodes(ColourSupport{8});
  unloadTerminfo();
  if (before != nullptr) setenv("TERM", saved.c_str(), 1);
  else unsetenv("TERM");
  EXPECT_EQ(codes.cursorAddress != nullptr, c.ownAddressing) << c.term;
  EXPECT_EQ(codes.lineFeedDown, c.lineFeedDown) << c.term;
  EXPECT_EQ(codes.columnAddress, c.columnAndRow) << c.term;
  EXPECT_EQ(codes.rowAddress, c.columnAndRow) << c.term;
  EXPECT_EQ(codes.repeatGlyph, c.repeatGlyph) << c.term;
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalTypeForms,
                         testing::Values(FormsCase{"xterm-256color", false, true, true, true},
                                         FormsCase{"screen", false, true, true, false},
                                         FormsCase{"vt100", false, true, false, false},
                                         FormsCase{"vt52", true, false, false, false}),
                         [](const testing::TestParamInfo<FormsCase>& param) {
                           std::string name = param.param.term;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tukej::platform
