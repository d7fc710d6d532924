// cmake --install into a fresh prefix: the files it puts there (the program, the lessons and the
// exam texts, the manual page, the copyright file and the changelog), the program run from another
// directory finding its lessons, and the manual page found by name and rendered without warnings.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installed_program.hpp"
#include "support/exam_text_names.hpp"
#include "tmux_session.hpp"

namespace tukej::install {
namespace {

namespace fs = std::filesystem;

// Installs the build into prefix; a gtest check of the install's status.
void installInto(const fs::path& prefix) {
  const CommandResult installed = runCommand(std::string(TUKEJ_CMAKE) + " --install " + quoted(TUKEJ_BUILD_DIR) +
                                             " --prefix " + quoted(prefix) + " 2>&1");
  ASSERT_EQ(installed.status, 0) << installed.output;
}

struct InstalledFile {
  std::string path;    // under the prefix
  std::string source;  // under the source tree, the same bytes; empty: not compared
  bool gzipped;        // source is the file's content once uncompressed
  bool executable;
};

TEST(InstalledFiles, AreTheProgramTheLessonsTheManualPageAndTheDocuments) {
  TemporaryDirectory prefix;
  installInto(prefix.path());
  std::vector<InstalledFile> files = {
      {"bin/tukej", "", false, true},
      {"share/tukej/CVIC1.TXT", "data/CVIC1.TXT", false, false},
      {"share/tukej/CVIC2Z.TXT", "data/CVIC2Z.TXT", false, false},
      {"share/tukej/CVIC2Y.TXT", "data/CVIC2Y.TXT", false, false},
      {"share/tukej/CVIC3.TXT", "data/CVIC3.TXT", false, false},
      {"share/man/man1/tukej.1.gz", "man/tukej.1", true, false},
      {"share/doc/tukej/copyright", "package/copyright", false, false},
      {"share/doc/tukej/changelog.gz", "package/changelog", true, false},
  };
  for (const std::string& name : fixtures::examTextNames(TUKEJ_SOURCE_DIR "/data"))
    files.push_back({"share/tukej/" + name, "data/" + name, false, false});
  for (const InstalledFile& f : files) {
    SCOPED_TRACE(f.path);
    const fs::path path = prefix.path() / f.path;
    ASSERT_TRUE(fs::is_regular_file(path));
    const fs::perms perms = fs::status(path).permissions();
    EXPECT_EQ((perms & fs::perms::owner_exec) != fs::perms::none, f.executable);
    EXPECT_EQ((perms & fs::perms::others_exec) != fs::perms::none, f.executable);
    EXPECT_NE(perms & fs::perms::others_read, fs::perms::none);
    if (f.source.empty()) continue;
    const std::string expected = readBytes(fs::path(TUKEJ_SOURCE_DIR) / f.source);
    ASSERT_FALSE(expected.empty());
    if (f.gzipped) {
      const CommandResult unpacked = runCommand("gzip -dc " + quoted(path));
      EXPECT_EQ(unpacked.status, 0);
      EXPECT_EQ(unpacked.output, expected);
    } else {
      EXPECT_EQ(readBytes(path), expected);
    }
  }
  // Nothing else: no headers, libraries or test programs in the prefix.
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix.path())) {
    if (!entry.is_directory()) ++count;
  }
  EXPECT_EQ(count, static_cast<int>(files.size()));
}

struct LessonSource {
  const char* name;
  const char* ownLessonFile;  // CVIC1.TXT written into the current directory, or nullptr
  const char* hint;
};

// The installed program finds its lessons beside itself wherever it is started, and a lesson file
// in the current directory comes before them.
TEST(InstalledProgram, OpensLessonOneFromAnotherDirectory) {
  TemporaryDirectory prefix;
  installInto(prefix.path());
  const LessonSource cases[] = {
      {"installed lessons", nullptr, lessonOneHint},
      {"current directory first", "$LEKCE:01\nVlastni lekce z tohoto adresare.\nfff jjj\n",
       "Vlastni lekce z tohoto adresare."},
  };
  for (const LessonSource& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory elsewhere;
    if (c.ownLessonFile != nullptr) elsewhere.write("CVIC1.TXT", c.ownLessonFile);
    expectOpensLessonOne(prefix.path() / "bin/tukej", elsewhere.path(), c.hint);
  }
}

// A program with no share/tukej beside it (copied on its own) looks for its lessons where the build
// was configured to install them, after the current directory; lessons found in neither give the
// missing file's message and the menu again. strace shows the places it tried.
TEST(InstalledProgram, WithoutLessonsBesideItLooksWhereTheBuildWouldInstallThem) {
  TemporaryDirectory prefix;
  fs::create_directories(prefix.path() / "bin");
  fs::copy_file(fs::path(TUKEJ_BUILD_DIR) / "bin/tukej", prefix.path() / "bin/tukej");
  TemporaryDirectory elsewhere;
  const fs::path trace = elsewhere.path() / "trace";
  e2e::TmuxSession session(
      {.command = "strace -f -e trace=open,openat -o " + quoted(trace) + " " + quoted(prefix.path() / "bin/tukej"),
       // The sanitizers' leak check cannot run under strace's ptrace.
       .environment = {{"TUKEJ_SOUND", "off"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
       .workingDirectory = elsewhere.path().string()});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:")) << session.lastScreen().text(1);
  session.sendText("1");
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("CHYBA: Nemohu najit soubor: CVIC1.TXT")) << session.lastScreen().text(1);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:")) << session.lastScreen().text(1);
  session.sendKeys({"Enter"});
  EXPECT_EQ(session.waitForExit(), 0);

  const std::string opened = readBytes(trace);
  const std::size_t own = opened.find("\"CVIC1.TXT\"");
  const std::size_t configured = opened.find("\"" + std::string(TUKEJ_DATA_DIR) + "/CVIC1.TXT\"");
  ASSERT_NE(own, std::string::npos) << opened;
  ASSERT_NE(configured, std::string::npos) << opened;
  EXPECT_LT(own, configured) << "the current directory comes first";
  EXPECT_EQ(opened.find((prefix.path() / "share").string()), std::string::npos) << "no share/tukej beside it";
}

TEST(InstalledManualPage, IsFoundByNameAndRendersWithoutWarnings) {
  TemporaryDirectory prefix;
  installInto(prefix.path());
  const fs::path manuals = prefix.path() / "share/man";
  const std::string environment = "LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80 ";
  const CommandResult found = runCommand(environment + "man -M " + quoted(manuals) + " -w tukej");
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.output, (manuals / "man1/tukej.1.gz").string() + "\n");

  // groff's every warning category; only the warnings reach the pipe.
  const CommandResult warnings =
      runCommand(environment + "man --warnings=w -l " + quoted(manuals / "man1/tukej.1.gz") + " 2>&1 >/dev/null");
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.output, "");

  const CommandResult page = runCommand(environment + "man -l " + quoted(manuals / "man1/tukej.1.gz"));
  EXPECT_EQ(page.status, 0);
  for (const char* heading :
       {"JMÉNO", "POUŽITÍ", "KLÁVESY V LEKCI", "VLASTNÍ TEXT", "PROSTŘEDÍ", "TUKEJ_SOUND", "SOUBORY"}) {
    EXPECT_NE(page.output.find(heading), std::string::npos) << heading << "\n" << page.output;
  }
}

}  // namespace
}  // namespace tukej::install
