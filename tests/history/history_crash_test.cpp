// The history survives its writers: a child appending records is killed at random moments, and
// two children append at once; every line left is a whole record but for a torn last one, and
// the next record starts cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "history/history_format.hpp"
#include "history/history_reader.hpp"
#include "platform/history_file.hpp"
#include "support/temporary_directory.hpp"

namespace tukej {
namespace {

using Status = platform::HistoryFile::Status;

// The number is stored in typedChars, where the tests find it again after reading. It also sets
// the length of the name, with 0 to 199 letters of padding, so that the lines differ in length.
HistoryRecord recordNumbered(int number) {
  HistoryRecord record;
  record.time = LocalDateTime{2026, 12, 24, 18, 40, 5, 60};
  record.kind = HistoryKind::file;
  record.name = "zápis " + std::to_string(number) + std::string(static_cast<std::size_t>(number % 200), 'x');
  record.seconds = 60;
  record.typedChars = number;
  record.misses = {{U'ř', 5, U'r'}};
  return record;
}

// Appends count records (or without end when count is 0) and ends the process.
[[noreturn]] void appendInChild(const platform::HistoryFile& file, int first, int count) {
  // With count 0 the loop has no end of its own: the child writes until it is killed or an append
  // fails.
  for (int i = 0; count == 0 || i < count; ++i) {
    std::string line;
    appendRecordLine(recordNumbered(first + i), line);
    // _exit ends the child without running the exit handlers or flushing the stream buffers it
    // inherited from the test process. Status 1 tells the parent that an append failed.
    if (file.append(historyHeader(), line, false) != Status::ok) _exit(1);
  }
  _exit(0);
}

// What one pass over the whole file finds, from the reader's records and counts and from the raw
// bytes.
struct Reading {
  long records = 0;
  long badLines = 0;
  long emptyLines = 0;  // a line end written where none belongs
  bool torn = false;
  std::vector<int> numbers;
};

// Feeds each piece to the reader and also scans it for empty lines.
Reading readAll(const platform::HistoryFile& file) {
  Reading reading;
  HistoryReader reader([&](const HistoryRecord& record) {
    ++reading.records;
    reading.numbers.push_back(record.typedChars);
  });
  // Starting as if after a line end makes an empty first line count. The value outlives each
  // piece, so two line ends split between pieces are still seen as a pair.
  char previous = '\n';
  EXPECT_EQ(file.readAll([&](std::string_view piece) {
    reader.feed(piece);
    for (const char c : piece) {
      reading.emptyLines += c == '\n' && previous == '\n';
      previous = c;
    }
  }),
            Status::ok);
  // The reader must know that no more bytes follow before it can judge a last line without its
  // line end.
  reader.finish();
  reading.badLines = reader.badLines();
  reading.torn = reader.tornLastLine();
  return reading;
}

TEST(HistoryCrash, AChildKilledWhileAppendingLeavesOnlyWholeLinesButTheLast) {
  fixtures::TemporaryDirectory temporary;
  const platform::HistoryFile file((temporary.path() / "tukej").string());
  // The fixed seed repeats the same delays on each run, but where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  long before = 0;
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The call never returns, so only the parent goes on with the round.
    if (child == 0) appendInChild(file, round * 100000, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting first makes sure the writer is gone before the file is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself had a failed append, as its loop has no other way out.
    EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;

    const Reading reading = readAll(file);
    EXPECT_EQ(reading.badLines, 0) << "round " << round;
    EXPECT_EQ(reading.emptyLines, 0) << "round " << round;
    // Records read in earlier rounds must survive the later kills.
    EXPECT_GE(reading.records, before) << "round " << round;
    before = reading.records;
  }
  // Guards against a test that passes because no child ever got to write.
  EXPECT_GT(before, 0);

  // The next program's record is whole and read, whatever the last kill left.
  std::string line;
  appendRecordLine(recordNumbered(7), line);
  ASSERT_EQ(file.append(historyHeader(), line, false), Status::ok);
  const Reading after = readAll(file);
  EXPECT_EQ(after.records, before + 1);
  EXPECT_FALSE(after.torn);
  EXPECT_EQ(after.numbers.back(), 7);
}

// The children number their records 0 to 999 and 1000 to 1999, so each record can be told apart.
// Both are started before either is waited for, which lets their appends overlap.
TEST(HistoryCrash, TwoProgramsAppendingAtOnceLeaveEveryLineWhole) {
  fixtures::TemporaryDirectory temporary;
  const platform::HistoryFile file((temporary.path() / "tukej").string());
  constexpr int perChild = 1000;
  pid_t children[2];
  for (int i = 0; i < 2; ++i) {
    children[i] = fork();
    ASSERT_GE(children[i], 0);
    if (children[i] == 0) appendInChild(file, i * perChild, perChild);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Status 0 means that all of the child's appends reported success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Reading reading = readAll(file);
  EXPECT_EQ(reading.records, 2 * perChild);
  EXPECT_EQ(reading.badLines, 0);
  EXPECT_EQ(reading.emptyLines, 0);
  EXPECT_FALSE(reading.torn);
  std::vector<int> numbers = reading.numbers;
  // The order in which the two mix is open. Once sorted, number i at place i proves that none was
  // lost or doubled.
  std::sort(numbers.begin(), numbers.end());
  for (int i = 0; i < 2 * perChild; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace tukej
