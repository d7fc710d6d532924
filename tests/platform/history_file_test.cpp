// The history file on disk: where it lives, the modes it is made with, a link or a stranger's
// file left alone, one whole line a record, a record after a torn line on a line of its own.
#include "platform/history_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"

namespace tukej::platform {
namespace {

namespace fs = std::filesystem;
using fixtures::modeOf;
using Status = HistoryFile::Status;

// Each test gets its own temporary directory and a HistoryFile whose folder does not exist yet;
// tests that need the folder beforehand create it themselves.
class HistoryFileTest : public ::testing::Test {
 protected:
  // The tail's parts joined, with its status.
  Status readTail(std::size_t bound, std::string& text, bool& fromStart) const {
    // The pieces are appended, so text from an earlier call has to go first; one test reads twice
    // into the same string.
    text.clear();
    return file_.readTail(bound, fromStart, [&](std::string_view piece) { text += piece; });
  }

  // The order of these three members matters: folder_ is built from temporary_ and file_ from
  // folder_, and members are initialised in the order they are declared.
  fixtures::TemporaryDirectory temporary_;
  const fs::path folder_ = temporary_.path() / "state" / "tukej";
  const HistoryFile file_{folder_.string()};
};

// "off" wins over everything. Otherwise an absolute state home is used, then an absolute home with
// .local/state below it. An empty result means there is no folder to keep a history in.
TEST(HistoryFolder, ComesFromTheStateHomeThenTheHomeAndNotWhenOff) {
  const struct {
    const char* setting;
    const char* stateHome;
    const char* home;
    const char* folder;
  } cases[] = {
      {nullptr, "/s", "/h", "/s/tukej"},
      {"on", "/s", "/h", "/s/tukej"},
      {nullptr, nullptr, "/h", "/h/.local/state/tukej"},
      {nullptr, "", "/h", "/h/.local/state/tukej"},
      {nullptr, "relative/state", "/h", "/h/.local/state/tukej"},  // not absolute: ignored
      {"off", "/s", "/h", ""},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "relative", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(historyFolder(c.setting, c.stateHome, c.home), c.folder)
        << (c.setting ? c.setting : "-") << " " << (c.stateHome ? c.stateHome : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST_F(HistoryFileTest, TheFirstRecordMakesTheFoldersAndTheFileWithPrivateModes) {
  // With a mask of 077 a file asked for with 0666 would come out as 0600 and pass by accident;
  // with 0 the mode on disk is the mode requested.
  const mode_t mask = umask(0);  // the modes asked for, not the test runner's mask
  const Status status = file_.append("# header\n", "one\n", false);
  // Restored before the first assertion, since a failing ASSERT returns and the mask applies to
  // the whole process.
  umask(mask);
  ASSERT_EQ(status, Status::ok);
  EXPECT_EQ(modeOf(folder_), 0700u);
  EXPECT_EQ(modeOf(folder_.parent_path()), 0700u);
  EXPECT_EQ(modeOf(folder_ / "history.tsv"), 0600u);
  EXPECT_EQ(fixtures::fileContents(folder_ / "history.tsv"), "# header\none\n");
}

TEST_F(HistoryFileTest, RecordsAreAppendedTheHeaderOnlyWhenNewOrAskedFor) {
  ASSERT_EQ(file_.append("# v2\n", "one\n", false), Status::ok);
  ASSERT_EQ(file_.append("# v2\n", "two\n", false), Status::ok);
  // The last argument asks for the header although the file has content, so a new header can stand
  // in the middle of the file.
  ASSERT_EQ(file_.append("# v3\n", "three\n", true), Status::ok);
  EXPECT_EQ(fixtures::fileContents(file_.path()), "# v2\none\ntwo\n# v3\nthree\n");
}

TEST_F(HistoryFileTest, ARecordAfterATornLineStartsALineOfItsOwn) {
  fs::create_directories(folder_);
  // The temporary stream is destroyed at the end of the statement, so the bytes are on disk before
  // append opens the file. The last line, "tw", has no line feed; append must add one first, and
  // no second header.
  std::ofstream(file_.path(), std::ios::binary) << "# v2\none\ntw";
  ASSERT_EQ(file_.append("# v2\n", "three\n", false), Status::ok);
  EXPECT_EQ(fixtures::fileContents(file_.path()), "# v2\none\ntw\nthree\n");
}

// The file holds 15 bytes, 4 of header and 11 of record. A bound of 100 covers them all; a bound
// of 5 gives "6789\n", which begins inside a line, and fromStart being false tells the caller so.
TEST_F(HistoryFileTest, TheTailIsTheLastBytesOrTheWholeFile) {
  ASSERT_EQ(file_.append("# h\n", "0123456789\n", false), Status::ok);
  std::string text;
  bool fromStart = false;
  ASSERT_EQ(readTail(100, text, fromStart), Status::ok);
  EXPECT_EQ(text, "# h\n0123456789\n");
  EXPECT_TRUE(fromStart);
  ASSERT_EQ(readTail(5, text, fromStart), Status::ok);
  EXPECT_EQ(text, "6789\n");
  EXPECT_FALSE(fromStart);
  std::string all;
  ASSERT_EQ(file_.readAll([&](std::string_view piece) { all += piece; }), Status::ok);
  EXPECT_EQ(all, "# h\n0123456789\n");
}

TEST_F(HistoryFileTest, NoFileIsMissingForReadingAndRemoving) {
  std::string text = "stale";
  bool fromStart = false;
  EXPECT_EQ(readTail(100, text, fromStart), Status::missing);
  // FAIL() only returns from the lambda, but it marks the test as failed if even one piece is
  // delivered.
  EXPECT_EQ(file_.readAll([](std::string_view) { FAIL(); }), Status::missing);
  EXPECT_EQ(file_.remove(), Status::missing);
  EXPECT_FALSE(fs::exists(folder_));  // reading makes nothing
}

TEST_F(HistoryFileTest, ALinkOrAStrangersFileOrAFolderInItsPlaceIsLeftAlone) {
  // Lies outside the history folder, so its contents show whether anything was written through the
  // link.
  const fs::path target = temporary_.path() / "target.tsv";
  // create_symlink returns nothing, hence the comma and true in the first two cases. The FIFO has
  // no process at its other end, so an ordinary blocking open would hang the test instead of
  // failing it.
  const struct {
    const char* what;
    std::function<bool()> prepare;  // false where the case cannot be made here
  } cases[] = {
      {"a link to a file", [&] { return fs::create_symlink(target, file_.path()), true; }},
      {"a dangling link", [&] { return fs::create_symlink(temporary_.path() / "nowhere", file_.path()), true; }},
      {"a folder", [&] { return fs::create_directory(file_.path()); }},
      {"a FIFO", [&] { return mkfifo(file_.path().c_str(), 0600) == 0; }},
      {"another user's file",
       [&] {
         std::ofstream(file_.path()) << "# v2\n";
         return chown(file_.path().c_str(), 4242, 4242) == 0;  // only root can give a file away
       }},
  };
  for (const auto& c : cases) {
    // Takes away what the previous case put in place; a link is removed itself, not what it points
    // to. The folder must exist again before prepare() runs, because the obstacle is placed inside
    // it.
    fs::remove_all(temporary_.path() / "state");
    fs::create_directories(folder_);
    std::ofstream(target, std::ios::binary) << "target\n";
    if (!c.prepare()) {
      // A case that cannot be set up, such as chown without root, is reported and passed over, not
      // failed.
      std::cout << "not made here: " << c.what << "\n";
      continue;
    }
    std::string text;
    bool fromStart = false;
    EXPECT_EQ(readTail(100, text, fromStart), Status::unusable) << c.what;
    EXPECT_EQ(file_.append("# h\n", "one\n", false), Status::unusable) << c.what;
    EXPECT_EQ(file_.remove(), Status::unusable) << c.what;
    EXPECT_EQ(fixtures::fileContents(target), "target\n") << c.what;
    // Creating the file through the dangling link would make "nowhere" appear.
    EXPECT_FALSE(fs::exists(temporary_.path() / "nowhere")) << c.what;
  }
}

TEST_F(HistoryFileTest, ALinkInPlaceOfTheFolderIsNotFollowed) {
  const fs::path elsewhere = temporary_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  // Only the parent is made, because the link has to take the folder's own name.
  fs::create_directories(folder_.parent_path());
  fs::create_directory_symlink(elsewhere, folder_);
  EXPECT_EQ(file_.append("# h\n", "one\n", false), Status::unusable);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(HistoryFileTest, AFolderThatCannotBeMadeFails) {
  // A regular file named "state" blocks the parent folder, so no folder can be made below it. The
  // result is failed, not the unusable that a link in the folder's place gives.
  temporary_.write("state", "a file where the folder should be");
  EXPECT_EQ(file_.append("# h\n", "one\n", false), Status::failed);
}

TEST_F(HistoryFileTest, RemoveDeletesTheFileOnly) {
  ASSERT_EQ(file_.append("# h\n", "one\n", false), Status::ok);
  EXPECT_EQ(file_.remove(), Status::ok);
  EXPECT_FALSE(fs::exists(file_.path()));
  // The folder outlives its file.
  EXPECT_TRUE(fs::is_directory(folder_));
}

}  // namespace
}  // namespace tukej::platform
