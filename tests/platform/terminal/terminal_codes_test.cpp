// Reading terminfo: every standard capability of several terminal types comes out as ncurses's own
// lookup by name gives it, and which of the output's cursor moves and repeats a terminal type gets,
// as its entry says.
#include "platform/terminal/terminal_codes.hpp"

#include <curses.h>
#include <term.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace tukej::platform {
namespace {

// TERM as the test sets it, put back as it was when the test ends.
class TermVariable {
 public:
  TermVariable() {
    const char* before = std::getenv("TERM");
    had_ = before != nullptr;
    if (had_) saved_ = before;
  }
  ~TermVariable() {
    if (had_) setenv("TERM", saved_.c_str(), 1);
    else unsetenv("TERM");
  }
  TermVariable(const TermVariable&) = delete;
  TermVariable& operator=(const TermVariable&) = delete;

  void set(const char* type) { setenv("TERM", type, 1); }

 private:
  bool had_ = false;
  std::string saved_;
};

// tigetstr's value as the program keeps it, where no padding is to be taken out; false for a
// value that holds padding or does not fit a code.
bool expectedCode(const char* name, std::string& expected) {
  const char* sequence = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the (char*)-1 is terminfo's own.
  if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) {
    expected.clear();
    return true;
  }
  expected = sequence;
  return expected.find("$<") == std::string::npos && expected.size() <= TerminalCode::capacity;
}

TEST(TerminfoCodes, EveryStandardCapabilityIsTheOneItsNameNames) {
  const char* const types[] = {"xterm-256color", "xterm",        "linux", "vt100", "screen-256color",
                               "tmux-256color",  "rxvt-unicode", "ansi",  "dumb"};
  TermVariable term;
  const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int loaded = 0;
  for (const char* type : types) {
    SCOPED_TRACE(type);
    term.set(type);
    if (!loadTerminfo(fd)) continue;
    ++loaded;
    int strings = 0;
    for (int i = 0; strnames[i] != nullptr; ++i) {
      std::string expected;
      if (!expectedCode(strnames[i], expected)) continue;
      const TerminalCode code = terminfoCode(strnames[i]);
      EXPECT_EQ(std::string_view(code.bytes, code.size), expected) << strnames[i];
      strings += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(strings, 0);
    for (int i = 0; numnames[i] != nullptr; ++i) {
      // The entry's numbers are kept in 16 bits.
      EXPECT_EQ(terminfoNumber(numnames[i]), std::min(tigetnum(numnames[i]), 32767)) << numnames[i];
    }
    // Capabilities with parameters, and names that are no standard capability.
    const TerminalCode moved = terminfoCode("cup", 4, 9);
    const char* cup = tigetstr("cup");
    const std::string expectedMove =
        cup != nullptr && cup != reinterpret_cast<const char*>(-1) ? tiparm(cup, 4, 9) : "";
    if (expectedMove.find("$<") == std::string::npos) {
      EXPECT_EQ(std::string_view(moved.bytes, moved.size), expectedMove);
    }
    EXPECT_EQ(terminfoCode("nosuchname").size, 0);
    EXPECT_EQ(terminfoNumber("nosuchname"), tigetnum("nosuchname"));
    unloadTerminfo();
  }
  close(fd);
  EXPECT_GE(loaded, 3);
}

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
  TermVariable term;
  term.set(c.term);
  ASSERT_TRUE(loadTerminfo(STDERR_FILENO)) << c.term;
  const TerminalCodes codes = readTerminalCodes(ColourSupport{8});
  unloadTerminfo();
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
