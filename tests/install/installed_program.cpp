// Scratch directories, shell commands and the installed program's first lesson, for the install tests.
#include "installed_program.hpp"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tmux_session.hpp"

namespace tukej::install {

// Runs shell commands and gathers their output, quotes paths for them, reads files whole, and
// plays the program's first lesson in a tmux session. Commands go through popen, so standard error
// is captured just where the command line redirects it. Output is read to its end before pclose,
// since closing early could cut the command off; if popen fails, the result keeps status -1.
CommandResult runCommand(const std::string& commandLine) {
  CommandResult result;
  FILE* pipe = popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string quoted(const std::filesystem::path& path) {
  std::string text = "'";
  // A quote cannot stand inside single quotes, so the string is closed, an escaped quote added and
  // the string reopened: a'b becomes 'a'\''b'.
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each key is sent after the screen it answers has appeared. A failed ASSERT leaves this function
// but not the calling test.
void expectOpensLessonOne(const std::filesystem::path& program, const std::filesystem::path& directory,
                          const std::string& hint) {
  e2e::TmuxSession session(
      {.command = quoted(program), .environment = {{"TUKEJ_SOUND", "off"}}, .workingDirectory = directory.string()});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:")) << session.lastScreen().text(1);
  session.sendText("1");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText(hint)) << session.lastScreen().text(1) << "\n" << session.lastScreen().text(23);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("KONEC LEKCE 1")) << session.lastScreen().text(1);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:")) << session.lastScreen().text(1);
  session.sendKeys({"Enter"});
  EXPECT_EQ(session.waitForExit(), 0);
}

}  // namespace tukej::install
