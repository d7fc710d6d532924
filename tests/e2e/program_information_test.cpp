// The built program asked for its help or its version: both on standard output as UTF-8, with no
// terminal at all (input from /dev/null, output into a pipe) and in a terminal left untouched.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "program_session.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

// The characters of a UTF-8 line: every byte but the continuation bytes.
std::size_t characters(const std::string& line) {
  std::size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(ProgramInformation, HelpIsCzechUtf8OnStandardOutputInAnyLocaleWithoutATerminal) {
  const std::string first = runWithoutTerminal("--help", "C.UTF-8").out;
  ASSERT_EQ(first.rfind("tukej: výuka psaní na stroji všemi deseti v textovém terminálu.\n", 0), 0u) << first;
  for (const char* expected :
       {"Použití: tukej [Z|Y]\n", "  tukej --help, -h ", "  tukej --version, -V ", "Klávesy v lekci:\n", "  F6 ",
        "  F7, F8 ", "  F9 ", "  PgUp, PgDn ", "  Esc, Ctrl-C, Ctrl-Q, Ctrl-X", "  F5 v hodnocení ",
        "soubor 12-text.txt\notevřete jako ./12-text.txt.", "alespoň 80 × 25 znaků",
        "v adresáři, ve kterém jste program spustili", "/usr/share/tukej", "TUKEJ_SOUND",
        "\nPodrobný návod: man tukej\n"}) {
    EXPECT_NE(first.find(expected), std::string::npos) << expected;
  }
  std::istringstream lines(first);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(characters(line), 80u) << line;

  // The same bytes whichever way it is asked, in a locale without UTF-8 too, and whatever follows.
  const struct {
    const char* arguments;
    const char* locale;
  } cases[] = {{"--help", "C.UTF-8"}, {"-h", "C.UTF-8"}, {"--help", "C"}, {"-h Y", "C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " in " + c.locale);
    const Outcome outcome = runWithoutTerminal(c.arguments, c.locale);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, first);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(ProgramInformation, VersionIsOneLineWithoutATerminal) {
  for (const char* arguments : {"--version", "-V", "-V x"}) {
    SCOPED_TRACE(arguments);
    const Outcome outcome = runWithoutTerminal(arguments, "C");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string("tukej ") + TUKEJ_VERSION + "\n");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(ProgramInformation, HelpInATerminalIsPrintedWithoutTakingTheTerminalOver) {
  TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, "--help"));
  EXPECT_EQ(session.waitForExit(), 0);
  const PaneScreen screen = session.capture();
  EXPECT_TRUE(screen.contains("Podrobný návod: man tukej")) << screen.text(1);
  EXPECT_FALSE(screen.contains("OBSAH"));
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
}

}  // namespace
}  // namespace tukej::e2e
