// The Debian package that cpack builds from this build: its name, its files under /usr with their
// modes, its control fields and library dependencies, lintian's verdict, its changelog's version,
// and its program run from another directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "installed_program.hpp"
#include "support/exam_text_names.hpp"

namespace tukej::install {
namespace {

namespace fs = std::filesystem;

// Builds the package into directory and returns its path (empty, with a gtest failure, if cpack
// failed or made other than one package).
fs::path buildPackage(const fs::path& directory) {
  // cpack takes its settings from the build's CPackConfig.cmake and puts its results in directory.
  // Standard error is joined in so that a failure shows cpack's own messages.
  const CommandResult built =
      runCommand(std::string(TUKEJ_CPACK) + " -G DEB --config " +
                 quoted(fs::path(TUKEJ_BUILD_DIR) / "CPackConfig.cmake") + " -B " + quoted(directory) + " 2>&1");
  EXPECT_EQ(built.status, 0) << built.output;
  std::vector<fs::path> packages;
  for (const auto& entry : fs::directory_iterator(directory)) {
    // cpack can leave its working directory here as well, so packages are picked by extension.
    if (entry.path().extension() == ".deb") packages.push_back(entry.path());
  }
  EXPECT_EQ(packages.size(), 1u) << built.output;
  // The checks above do not stop the test, as EXPECT only records a failure. The empty path lets
  // each caller stop with its own ASSERT.
  return packages.size() == 1 ? packages.front() : fs::path();
}

std::string architecture() {
  // dpkg ends the name with a line feed, which would break the comparison with the package's file
  // name.
  std::string name = runCommand("dpkg --print-architecture").output;
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

struct PackagedFile {
  std::string path;
  // In the letters of the dpkg-deb listing, type first: -rwxr-xr-x is a plain file, mode 755.
  std::string mode;
};

TEST(DebianPackage, HoldsTheProgramTheLessonsTheManualPageAndTheDocumentsUnderUsr) {
  TemporaryDirectory out;
  const fs::path package = buildPackage(out.path());
  ASSERT_FALSE(package.empty());
  // Debian's pattern is name_version_architecture.deb, so on amd64 the name ends in _amd64.deb.
  EXPECT_EQ(package.filename().string(), std::string("tukej_") + TUKEJ_VERSION + "_" + architecture() + ".deb");

  std::vector<PackagedFile> expected = {
      {"./usr/bin/tukej", "-rwxr-xr-x"},
      {"./usr/share/tukej/CVIC1.TXT", "-rw-r--r--"},
      {"./usr/share/tukej/CVIC2Z.TXT", "-rw-r--r--"},
      {"./usr/share/tukej/CVIC2Y.TXT", "-rw-r--r--"},
      {"./usr/share/tukej/CVIC3.TXT", "-rw-r--r--"},
      {"./usr/share/man/man1/tukej.1.gz", "-rw-r--r--"},
      {"./usr/share/doc/tukej/copyright", "-rw-r--r--"},
      {"./usr/share/doc/tukej/changelog.gz", "-rw-r--r--"},
  };
  for (const std::string& name : fixtures::examTextNames(TUKEJ_SOURCE_DIR "/data"))
    expected.push_back({"./usr/share/tukej/" + name, "-rw-r--r--"});
  const CommandResult listing = runCommand("dpkg-deb -c " + quoted(package));
  ASSERT_EQ(listing.status, 0);
  // Lines as tar lists them: mode, owner/group, size, date, time, path.
  std::map<std::string, std::string> files;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string mode, owner, size, date, time, path;
    // Splitting at blanks works for the paths expected here, none of which holds a space.
    fields >> mode >> owner >> size >> date >> time >> path;
    SCOPED_TRACE(line);
    EXPECT_EQ(owner, "root/root");
    // The root entry "./" is listed too and is the one path allowed outside ./usr/.
    EXPECT_TRUE(path.rfind("./usr/", 0) == 0 || path == "./");
    EXPECT_EQ(path.find("/usr/local/"), std::string::npos);
    // Directories are checked on the spot and not stored, so files holds what the expected list
    // must match.
    if (mode.front() == 'd') EXPECT_EQ(mode, "drwxr-xr-x");
    else files[path] = mode;
  }
  // Equal sizes together with the lookups below mean that nothing is missing and nothing extra is
  // packed.
  EXPECT_EQ(files.size(), expected.size()) << listing.output;
  for (const PackagedFile& f : expected) {
    SCOPED_TRACE(f.path);
    // Must come before files[f.path], which would insert an empty mode for a missing path and hide
    // that it was not listed.
    ASSERT_TRUE(files.count(f.path)) << listing.output;
    EXPECT_EQ(files[f.path], f.mode);
  }
}

struct ControlField {
  const char* name;
  std::vector<std::string> holds;  // each must be part of the field's value
};

TEST(DebianPackage, NamesItselfAndTheLibrariesItNeeds) {
  TemporaryDirectory out;
  const fs::path package = buildPackage(out.path());
  ASSERT_FALSE(package.empty());
  // Values are matched by parts, because the library versions in Depends vary with the system that
  // builds the package. "libasound2" has no version part and also matches a longer name such as
  // libasound2t64.
  const ControlField fields[] = {
      {"Package", {"tukej"}},
      {"Version", {TUKEJ_VERSION}},
      {"Architecture", {architecture()}},
      {"Section", {"education"}},
      {"Maintainer", {"@"}},
      {"Depends", {"libc6 (>= ", "libtinfo6 (>= ", "libasound2", "libstdc++6 (>= "}},
  };
  for (const ControlField& f : fields) {
    SCOPED_TRACE(f.name);
    // Asked for a single field, dpkg-deb prints its value without the field's name.
    const CommandResult value = runCommand("dpkg-deb -f " + quoted(package) + " " + f.name);
    ASSERT_EQ(value.status, 0);
    ASSERT_FALSE(value.output.empty());
    for (const std::string& part : f.holds) EXPECT_NE(value.output.find(part), std::string::npos) << value.output;
  }
  // A one-line summary, then the long description on continuation lines that begin with a blank.
  const CommandResult description = runCommand("dpkg-deb -f " + quoted(package) + " Description");
  std::istringstream lines(description.output);
  std::string summary, line;
  std::getline(lines, summary);
  EXPECT_FALSE(summary.empty());
  int longLines = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.front(), ' ') << line;
    // The length is in bytes, with the leading blank, so a letter of two bytes in UTF-8 counts
    // twice.
    EXPECT_LE(line.size(), 80u) << line;
    ++longLines;
  }
  EXPECT_GE(longLines, 1) << description.output;
}

TEST(DebianPackage, LintianFindsNoErrorAndNoWarning) {
  TemporaryDirectory out;
  const fs::path package = buildPackage(out.path());
  ASSERT_FALSE(package.empty());
  // lintian leaves its caches in the temporary directory: this test's own, removed with it.
  TemporaryDirectory scratch;
  // --fail-on makes warnings as well as errors give a nonzero status, so the status alone is the
  // verdict and the output serves the failure message.
  const CommandResult lintian =
      runCommand("TMPDIR=" + quoted(scratch.path()) + " lintian --fail-on error,warning " + quoted(package) + " 2>&1");
  EXPECT_EQ(lintian.status, 0) << lintian.output;
}

TEST(DebianPackage, ItsChangelogBeginsWithItsVersion) {
  TemporaryDirectory out;
  const fs::path package = buildPackage(out.path());
  ASSERT_FALSE(package.empty());
  // The changelog is streamed out of the package without unpacking it to disk. The status of the
  // pipeline is that of gzip, its last command.
  const CommandResult changelog = runCommand("dpkg-deb --fsys-tarfile " + quoted(package) +
                                             " | tar -xOf - ./usr/share/doc/tukej/changelog.gz | gzip -dc");
  ASSERT_EQ(changelog.status, 0);
  // Just the first line is compared; it names the newest entry, so a version raised in the build
  // without a changelog entry fails here.
  EXPECT_EQ(changelog.output.substr(0, changelog.output.find('\n')),
            std::string("tukej (") + TUKEJ_VERSION + ") unstable; urgency=medium");
}

TEST(DebianPackage, ItsProgramOpensLessonOneFromAnotherDirectory) {
  TemporaryDirectory out;
  const fs::path package = buildPackage(out.path());
  ASSERT_FALSE(package.empty());
  // Unpacked with -x, the package is not installed: no root rights are needed, and the system's
  // own packages stay as they are.
  TemporaryDirectory root;
  // An empty directory to start in, so that the lesson cannot come from a CVIC1.TXT in the current
  // directory.
  TemporaryDirectory elsewhere;
  const CommandResult unpacked = runCommand("dpkg-deb -x " + quoted(package) + " " + quoted(root.path()) + " 2>&1");
  ASSERT_EQ(unpacked.status, 0) << unpacked.output;
  expectOpensLessonOne(root.path() / "usr/bin/tukej", elsewhere.path(), lessonOneHint);
}

}  // namespace
}  // namespace tukej::install
