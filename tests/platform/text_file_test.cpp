// Text files: the lines delivered from real files, the end-of-file and error states, and the
// names that must fail to open.
#include "platform/text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tukej::platform {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tukej-text-file-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir_;
};

// One read as the caller sees it: what the buffer holds afterwards and the two states.
struct Read {
  std::string buffer;
  bool atEnd;
  bool failed;
  friend bool operator==(const Read&, const Read&) = default;
};

std::ostream& operator<<(std::ostream& out, const Read& read) {
  return out << '"' << read.buffer << "\" end=" << read.atEnd << " failed=" << read.failed;
}

// Reads until the end or an error plus one read more, into a buffer of size bytes that starts
// out holding "#" so that an untouched buffer shows.
std::vector<Read> readAll(TextFile& file, std::size_t size) {
  std::vector<Read> reads;
  std::vector<char> buffer(size + 1, '\0');
  std::strcpy(buffer.data(), "#");
  bool more = true;
  while (more && reads.size() < 100) {
    more = !file.atEnd() && !file.failed();
    file.readLine(buffer.data(), size);
    reads.push_back({buffer.data(), file.atEnd(), file.failed()});
  }
  return reads;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  std::size_t size;
  std::vector<Read> reads;
};

TEST_F(TextFileTest, LinesAndEndOfFile) {
  const LinesCase cases[] = {
      {"lines with line feeds: the end shows on the read after the last line",
       "ab\ncd\n", 81, {{"ab\n", false, false}, {"cd\n", false, false}, {"cd\n", true, false}, {"cd\n", true, false}}},
      {"a last line without a line feed sets the end on its own read",
       "ab\ncd", 81, {{"ab\n", false, false}, {"cd", true, false}, {"cd", true, false}}},
      {"carriage returns are dropped",
       "a\r\rb\r\n\rc\r", 81, {{"ab\n", false, false}, {"c", true, false}, {"c", true, false}}},
      {"Ctrl-Z ends the file",
       "ab\ncd\x1A" "ef\ngh\n", 81, {{"ab\n", false, false}, {"cd", true, false}, {"cd", true, false}}},
      {"Ctrl-Z at a line's start leaves the buffer untouched",
       "ab\n\x1A" "cd\n", 81, {{"ab\n", false, false}, {"ab\n", true, false}, {"ab\n", true, false}}},
      {"an empty file delivers nothing", "", 81, {{"#", true, false}, {"#", true, false}}},
      {"a long line comes in pieces of size - 1",
       "abcdefgh\nij", 4, {{"abc", false, false}, {"def", false, false}, {"gh\n", false, false}, {"ij", true, false},
                           {"ij", true, false}}},
      {"a piece that ends exactly at the end of the file leaves the end to the next read",
       "abc", 4, {{"abc", false, false}, {"abc", true, false}, {"abc", true, false}}},
  };
  for (const LinesCase& test : cases) {
    SCOPED_TRACE(test.name);
    TextFile file;
    ASSERT_TRUE(file.open(write("lesson.txt", test.bytes).c_str()));
    EXPECT_EQ(readAll(file, test.size), test.reads);
  }
}

TEST_F(TextFileTest, LinesAcrossTheReadAhead) {
  // More than one read-ahead's worth, with a carriage return on every line.
  std::string bytes;
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    lines.push_back("line " + std::to_string(i) + "\n");
    bytes += "line " + std::to_string(i) + "\r\n";
  }
  TextFile file;
  ASSERT_TRUE(file.open(write("long.txt", bytes).c_str()));
  char buffer[81];
  std::vector<std::string> read;
  for (int guard = 0; guard < 4000 && !file.atEnd(); ++guard) {
    buffer[0] = '\0';
    file.readLine(buffer, sizeof buffer);
    if (!file.atEnd()) read.emplace_back(buffer);
  }
  EXPECT_EQ(read, lines);
  EXPECT_FALSE(file.failed());
}

TEST_F(TextFileTest, OnlyRegularReadableFilesOpen) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"a directory", dir_.string()},
      {"a FIFO", fifo},
      {"a device", "/dev/null"},
      {"a missing file", (dir_ / "missing.txt").string()},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TextFile file;
    EXPECT_FALSE(file.open(test.path.c_str()));
    EXPECT_FALSE(file.isOpen());
  }
  TextFile file;
  EXPECT_TRUE(file.open(write("real.txt", "x\n").c_str()));
  // A failed open closes what was open before.
  EXPECT_FALSE(file.open(fifo.c_str()));
  EXPECT_FALSE(file.isOpen());
}

TEST_F(TextFileTest, UnreadableFileFailsToOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads any file whatever its permissions";
  const std::string path = write("secret.txt", "x\n");
  fs::permissions(path, fs::perms::none);
  TextFile file;
  EXPECT_FALSE(file.open(path.c_str()));
}

TEST_F(TextFileTest, ReadErrorIsNotTheEndOfTheFile) {
  // A regular file whose reads fail: the process's own memory at address 0 is never mapped.
  TextFile file;
  ASSERT_TRUE(file.open("/proc/self/mem"));
  char buffer[81] = "#";
  file.readLine(buffer, sizeof buffer);
  EXPECT_TRUE(file.failed());
  EXPECT_FALSE(file.atEnd());
  EXPECT_STREQ(buffer, "#");
}

TEST_F(TextFileTest, ReopeningStartsAfresh) {
  TextFile file;
  char buffer[81];
  ASSERT_TRUE(file.open(write("one.txt", "a").c_str()));
  file.readLine(buffer, sizeof buffer);
  ASSERT_TRUE(file.atEnd());
  ASSERT_TRUE(file.open(write("two.txt", "b\n").c_str()));
  EXPECT_FALSE(file.atEnd());
  file.readLine(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "b\n");
}

}  // namespace
}  // namespace tukej::platform
