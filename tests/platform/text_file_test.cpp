// Text files: the lines delivered from real files and from bytes in memory, the end-of-file and
// error states, the names that must fail to open, and UTF-8 files converted to code page 852 as
// they are read.
#include "platform/text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/code_page.hpp"
#include "support/temporary_directory.hpp"

namespace tukej::platform {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so a file name may recur from test to
// test. Within one test the table loops write over a single name again and again, and every case
// must therefore have finished reading before the next one is written.
class TextFileTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // Binary mode keeps carriage returns, line feeds and Ctrl-Z as given. The stream is a
    // temporary: it truncates what an earlier case left under this name, and its destruction at
    // the end of the statement flushes and closes the file before a test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  tukej::fixtures::TemporaryDirectory directory_;
  // This reference is bound through directory_, so directory_ has to stay declared first: members
  // are initialised in the order of their declaration.
  const fs::path& dir_ = directory_.path();
};

// One read as the caller sees it: what the buffer holds afterwards and the two states.
struct Read {
  std::string buffer;
  bool atEnd;
  bool failed;
  // EXPECT_EQ on whole vectors of reads needs this comparison.
  friend bool operator==(const Read&, const Read&) = default;
};

// GoogleTest finds this operator when a comparison fails and prints the text with both states as 0
// or 1.
std::ostream& operator<<(std::ostream& out, const Read& read) {
  return out << '"' << read.buffer << "\" end=" << read.atEnd << " failed=" << read.failed;
}

// Reads until the end or an error plus one read more, into a buffer of size bytes that starts
// out holding "#" so that an untouched buffer shows.
std::vector<Read> readAll(TextFile& file, std::size_t size) {
  std::vector<Read> reads;
  // The spare byte lies beyond the size told to readLine, and it leaves room for "#" and its NUL
  // even when size is 1.
  std::vector<char> buffer(size + 1, '\0');
  std::strcpy(buffer.data(), "#");
  bool more = true;
  while (more && reads.size() < 100) {
    // The states are looked at before the read, so the read that reaches the end is followed by
    // exactly one more. For "ab\ncd" that makes three reads: "ab\n", then "cd" with the end set,
    // then the repeat that must change nothing. The limit of 100 stops a reader that never reports
    // its end.
    more = !file.atEnd() && !file.failed();
    file.readLine(buffer.data(), size);
    reads.push_back({buffer.data(), file.atEnd(), file.failed()});
  }
  return reads;
}

struct LinesCase {
  const char* name;
  std::string bytes;
  // Counts the terminating NUL, so a size of 4 delivers at most three characters a read.
  std::size_t size;
  std::vector<Read> reads;
};

// With size 4, "abcdefgh\nij" comes as "abc", "def", "gh\n" and "ij"; only the last read runs out
// of bytes before its buffer is full, so only it sets the end. Literals are split after \x1A
// because a hex escape would otherwise take in the letters c, d, e and f that follow it.
TEST_F(TextFileTest, LinesAndEndOfFile) {
  // clang-format off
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
  // clang-format on
  for (const LinesCase& test : cases) {
    SCOPED_TRACE(test.name);
    TextFile file;
    // An ASSERT, since the reads below would say nothing about a file that did not open.
    ASSERT_TRUE(file.open(write("lesson.txt", test.bytes).c_str()));
    EXPECT_EQ(readAll(file, test.size), test.reads);
    TextFile memory;
    // The same expectations hold for memory as for disk. The bytes belong to the table and outlive
    // the reader.
    memory.openBytes(test.bytes.data(), test.bytes.size());
    EXPECT_EQ(readAll(memory, test.size), test.reads) << "from memory";
  }
}

TEST_F(TextFileTest, LinesAcrossTheReadAhead) {
  // More than one read-ahead's worth, with a carriage return on every line.
  std::string bytes;
  std::vector<std::string> lines;
  // Going past two read-aheads makes the reader refill more than once, and the growing numbers
  // vary the line lengths, so the refills do not fall at one fixed place in a line.
  for (int i = 0; bytes.size() < 2 * TextFile::readAheadSize + 100; ++i) {
    lines.push_back("line " + std::to_string(i) + "\n");
    bytes += "line " + std::to_string(i) + "\r\n";
  }
  TextFile onDisk;
  ASSERT_TRUE(onDisk.open(write("long.txt", bytes).c_str()));
  TextFile inMemory;
  inMemory.openBytes(bytes.data(), bytes.size());
  for (TextFile* file : {&onDisk, &inMemory}) {
    char buffer[81];
    std::vector<std::string> read;
    // The guard allows ten reads more than there are lines; a reader that never ends then fails
    // the comparison instead of hanging the test.
    for (std::size_t guard = 0; guard < lines.size() + 10 && !file->atEnd(); ++guard) {
      buffer[0] = '\0';
      file->readLine(buffer, sizeof buffer);
      // The text ends in a line feed, so the end shows on a read that brings no line. Without this
      // check that read would add an empty string to the list.
      if (!file->atEnd()) read.emplace_back(buffer);
    }
    EXPECT_EQ(read, lines) << (file == &onDisk ? "on disk" : "in memory");
    EXPECT_FALSE(file->failed());
  }
}

// A file longer than the bound ends at it, byte for byte, as if it were cut there.
TEST_F(TextFileTest, AFileEndsAtTheReadBound) {
  const std::string line = "fff jjj dd\n";
  std::string bytes;
  while (bytes.size() <= TextFile::readBound + 1000) bytes += line;
  TextFile file;
  ASSERT_TRUE(file.open(write("huge.txt", bytes).c_str()));
  // Longer than the 11 bytes of a line, so a read gives a whole line except where the bound cuts
  // one.
  char buffer[255];
  std::uint64_t delivered = 0;
  std::string last;
  while (!file.atEnd() && !file.failed()) {
    // A read that delivers nothing leaves the buffer alone; without the clearing, the line before
    // it would be counted twice.
    buffer[0] = '\0';
    file.readLine(buffer, sizeof buffer);
    delivered += std::strlen(buffer);
    if (buffer[0] != '\0') last = buffer;
  }
  EXPECT_FALSE(file.failed());
  EXPECT_EQ(delivered, TextFile::readBound);
  // The division finds the start of the line that the bound cuts, the remainder how much of it is
  // left. With a bound of 25 and lines of 11 bytes, that would be 3 bytes from offset 22, "fff".
  // The check needs a bound that is no multiple of 11, because last never becomes empty.
  EXPECT_EQ(last, bytes.substr(TextFile::readBound / line.size() * line.size(), TextFile::readBound % line.size()));
}

TEST_F(TextFileTest, EmptyLinesArePassedOverInOneCall) {
  // Passing over this run takes several refills, and the 5 extra bytes make it end inside a
  // read-ahead, not at its edge.
  const std::string runOfLineFeeds(3 * TextFile::readAheadSize + 5, '\n');
  const struct {
    const char* name;
    std::string bytes;
    TextFile::Encoding encoding;
    std::vector<Read> reads;  // each read after a pass over empty lines
  } cases[] = {
      {"line feeds and carriage returns before a line",
       "\n\r\n\n\rab\n\n\ncd",
       TextFile::Encoding::cp852,
       {{"ab\n", false, false}, {"cd", true, false}, {"cd", true, false}}},
      {"a line of blanks is not empty",
       "\n  \n\nx\n",
       TextFile::Encoding::cp852,
       {{"  \n", false, false}, {"x\n", false, false}, {"x\n", true, false}}},
      {"nothing but empty lines reaches the end", "\n\r\n\n", TextFile::Encoding::cp852, {{"#", true, false}}},
      {"a run longer than the read-ahead",
       runOfLineFeeds + "ab\n" + runOfLineFeeds,
       TextFile::Encoding::cp852,
       {{"ab\n", false, false}, {"ab\n", true, false}}},
      {"in a UTF-8 file",
       "\n\n\xC5\x99\n\n",
       TextFile::Encoding::detect,
       {{"\xFD\n", false, false}, {"\xFD\n", true, false}}},
      {"Ctrl-Z after empty lines ends the file",
       "\n\n\x1A"
       "ab\n",
       TextFile::Encoding::cp852,
       {{"#", true, false}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TextFile onDisk;
    TextFile inMemory;
    ASSERT_TRUE(onDisk.open(write("empty.txt", test.bytes).c_str(), test.encoding));
    inMemory.openBytes(test.bytes.data(), test.bytes.size(), test.encoding);
    for (TextFile* file : {&onDisk, &inMemory}) {
      // Set once for all reads of a case, so a read that delivers nothing shows the previous line,
      // or "#" if there was none.
      char buffer[81] = "#";
      std::vector<Read> reads;
      // The expected list sets the number of reads, not the end of the file. In "\n  \n\nx\n" the
      // first pass skips one line feed and the read gives "  \n", the second gives "x\n", and the
      // third finds only the end and leaves "x\n" standing.
      while (reads.size() < test.reads.size()) {
        file->skipEmptyLines();
        file->readLine(buffer, sizeof buffer);
        reads.push_back({buffer, file->atEnd(), file->failed()});
      }
      EXPECT_EQ(reads, test.reads) << (file == &onDisk ? "on disk" : "in memory");
    }
  }
}

TEST_F(TextFileTest, OnlyRegularReadableFilesOpen) {
  const std::string fifo = (dir_ / "fifo").string();
  // No process opens the other end of this FIFO. An ordinary blocking open for reading would wait
  // for a writer and hang the test, so open has to refuse it without waiting.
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

TEST_F(TextFileTest, NamesWithCzechLettersOpenByTheirUtf8SpellingOrTheirOwnBytes) {
  const struct {
    std::string nameOnDisk;
    const char* nameTyped;  // code page 852, as the prompt gives it
    // clang-format off
  } cases[] = {
      {"čeština.txt", "čeština.txt"_cp},
      {"\x9F" "esky.txt", "česky.txt"_cp},  // a file named in code page 852 bytes itself
      {"plain.txt", "plain.txt"},
  };
  // clang-format on
  for (const auto& c : cases) {
    write(c.nameOnDisk, "řádek\n");
    // In the first case only the UTF-8 spelling exists on disk, in the second only the code page
    // 852 bytes, so each needs a different way of finding the file. The plain ASCII name is the
    // same in both.
    const std::string typed = (dir_ / c.nameTyped).string();
    TextFile file;
    EXPECT_TRUE(file.open(typed.c_str())) << c.nameOnDisk;
  }
  TextFile file;
  // Neither spelling of this name was written, so trying both must still end in failure.
  EXPECT_FALSE(file.open((dir_ / "žádný.txt"_cp).string().c_str()));
}

TEST_F(TextFileTest, UnreadableFileFailsToOpen) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads any file whatever its permissions";
  const std::string path = write("secret.txt", "x\n");
  // Replaces all permission bits, which shuts out the file's owner as well.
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
  // The two states must stay apart: a caller that took an error for the end would accept a partly
  // read file as complete.
  EXPECT_FALSE(file.atEnd());
  EXPECT_STREQ(buffer, "#");
}

TEST_F(TextFileTest, ReopeningStartsAfresh) {
  TextFile file;
  char buffer[81];
  // One letter without a line feed, so a single read sets the end and the second open has a state
  // to clear.
  ASSERT_TRUE(file.open(write("one.txt", "a").c_str()));
  file.readLine(buffer, sizeof buffer);
  ASSERT_TRUE(file.atEnd());
  ASSERT_TRUE(file.open(write("two.txt", "b\n").c_str()));
  EXPECT_FALSE(file.atEnd());
  file.readLine(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "b\n");
}

// The pieces a file gives in a buffer of size bytes, read until the end or an error.
std::vector<std::string> pieces(const std::string& path, TextFile::Encoding encoding, std::size_t size) {
  TextFile file;
  // EXPECT, because the ASSERT macros return without a value and cannot be used in a function that
  // returns one.
  EXPECT_TRUE(file.open(path.c_str(), encoding));
  std::vector<std::string> read;
  std::vector<char> buffer(size);
  while (!file.atEnd() && !file.failed() && read.size() < 1000000) {
    // Lets a read that delivered nothing be told apart and left out, so the result holds only
    // pieces with text.
    buffer[0] = '\0';
    file.readLine(buffer.data(), size);
    if (buffer[0] != '\0') read.emplace_back(buffer.data());
  }
  EXPECT_FALSE(file.failed());
  return read;
}

// Joins the pieces, so that tests of the conversion do not depend on where the buffer size cuts
// the text.
std::string whole(const std::vector<std::string>& read) {
  std::string text;
  for (const std::string& piece : read) text += piece;
  return text;
}

// A byte order mark settles the question even for broken input: after it, \xA0 is a stray byte and
// gives '?', ř converts, and the final \xC5 lacks its second byte and gives another '?'. Without a
// mark, the characters themselves decide. Of the combining marks, the caron turns c into č, while
// the grave on a has no letter in the code page and is dropped.
TEST_F(TextFileTest, DetectedFilesAreConvertedFromUtf8OthersStayAsTheyAre) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;  // code page 852
    // clang-format off
  } cases[] = {
      {"Czech letters", "Žluťoučký kůň\nÚPĚL ďábelské ódy\n", "Žluťoučký kůň\nÚPĚL ďábelské ódy\n"_cp},
      {"typographic quotes, dashes and the ellipsis", "„Ano“ – řekl — ‚tak‘…\n", "\"Ano\" - řekl - 'tak'...\n"_cp},
      {"characters without a counterpart, after a byte order mark", "\xEF\xBB\xBF" "cena 5 € α\n", "cena 5 ? ?\n"},
      {"characters no Czech text holds: read as code page 852", "cena 5 € α\n", "cena 5 € α\n"},
      {"letters the code page lacks, and « »", "«à ñ ø»\n", "«a n o»\n"_cp},
      {"a byte order mark is dropped", "\xEF\xBB\xBF" "první\n", "první\n"_cp},
      {"combining marks join their letters", "c\u030Cerve\u0301 u\u030A a\u0300", "červé ů a"_cp},
      {"code page 852 bytes stay untouched", "\xA0\x9F\n\xFD" "eka\n", "\xA0\x9F\n\xFD" "eka\n"},
      {"ASCII only", "fff jjj\n\tdd kk\n", "fff jjj\n\tdd kk\n"},
      {"carriage returns go in UTF-8 files too", "ř\r\nš\r", "ř\nš"_cp},
      {"Ctrl-Z ends a UTF-8 file", "ř\x1Aš\n", "ř"_cp},
      {"what follows a Ctrl-Z does not decide", "ř\n\x1A\xA0\x9F", "ř\n"_cp},
      {"before a Ctrl-Z there is only ASCII", "abc\x1Ař\n", "abc"},
      {"a byte order mark makes broken bytes '?'", "\xEF\xBB\xBF" "\xA0ř\xC5", "?ř?"_cp},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(whole(pieces(write("learner.txt", c.bytes), TextFile::Encoding::detect, 256)), c.text);
  }
}

// A file opened with detection is judged text or not by its first 64 KiB: no NUL byte, and at
// most one control byte in 32 besides a tab, the line ends, a form feed and Ctrl-Z.
TEST_F(TextFileTest, DetectionTellsTextFromFilesThatAreNone) {
  // Exactly as long as the part that is judged. Dropping one 'a' and adding a NUL puts the NUL on
  // the last judged byte; adding it to the full string puts it on the first byte that no longer
  // counts.
  const std::string kib64(TextFile::readAheadSize, 'a');
  const struct {
    const char* name;
    std::string bytes;
    bool text;
    // clang-format off
  } cases[] = {
      {"an empty file", "", true},
      {"a NUL byte", std::string("abc\0def", 7), false},
      {"a NUL byte as the 65,536th byte", kib64.substr(1) + std::string(1, '\0'), false},
      {"a NUL byte after the first 64 KiB", kib64 + std::string(1, '\0'), true},
      {"one control byte in 32", std::string(31, 'a') + "\x01", true},
      {"two control bytes in 32", std::string(30, 'a') + "\x01\x1B", false},
      {"DEL is a control byte", std::string(30, 'a') + "\x7F\x7F", false},
      {"tabs, line ends, form feeds and Ctrl-Z are text", "\t\r\n\f\x1A\t\r\n\f\x1A", true},
      {"code page 852 letters are text", "\x9F\xA0\xFD\xE7\x9C\xD8", true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile detected;
    detected.openBytes(c.bytes.data(), c.bytes.size(), TextFile::Encoding::detect);
    // Asked before any readLine: the verdict has to be there as soon as the bytes are opened.
    EXPECT_EQ(detected.holdsText(), c.text);
    TextFile builtIn;
    builtIn.openBytes(c.bytes.data(), c.bytes.size(), TextFile::Encoding::cp852);
    // Holds for the cases with NUL bytes too, since only detection brings in the judgement.
    EXPECT_TRUE(builtIn.holdsText()) << "a built-in file is not judged";
  }
}

TEST_F(TextFileTest, WithoutDetectionUtf8BytesStayAsTheyAre) {
  const std::string path = write("CVIC1.TXT",
                                 "\xEF\xBB\xBF"
                                 "Žluťoučký „kůň“\r\n");
  // Only the carriage return goes; the byte order mark and the UTF-8 letters come through byte for
  // byte.
  EXPECT_EQ(whole(pieces(path, TextFile::Encoding::cp852, 256)),
            "\xEF\xBB\xBF"
            "Žluťoučký „kůň“\n");
}

// Pieces hold at most size - 1 code page 852 bytes, however many bytes of UTF-8 they came from.
TEST_F(TextFileTest, ConvertedPiecesCountCodePageBytes) {
  const struct {
    std::string bytes;
    // With size 3, "a…b…\n" becomes "a...b...\n" and is cut in twos, so the dots that do not fit
    // must wait for the next read. With size 2 the letter c already fills the piece, yet the marks
    // after it still have to be taken in: the first makes it č, the second is dropped, and x
    // starts the next piece.
    std::size_t size;
    std::vector<std::string> pieces;
  } cases[] = {
      {"řřřřř\n", 3, {"řř"_cp, "řř"_cp, "ř\n"_cp}},
      {"a…b…\n", 3, {"a.", "..", "b.", "..", "\n"}},
      {"ř\n", 2, {"ř"_cp, "\n"}},
      {"c\u030C\u030Cx", 2, {"č"_cp, "x"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pieces(write("learner.txt", c.bytes), TextFile::Encoding::detect, c.size), c.pieces) << c.bytes;
  }
}

// The first readAheadSize bytes decide, and a character may straddle the end of the read-ahead.
class LongTextFileTest : public TextFileTest {
 protected:
  static constexpr std::size_t prefix = TextFile::readAheadSize;

  // head, then a line of 'a' that ends so that tail starts at offset from the end of the prefix.
  static std::string file(const std::string& head, std::size_t offset, const std::string& tail) {
    // Head, filler and line feed together take prefix - offset bytes. For "ž\n" (3 bytes) and
    // offset 1 the filler is 65,531 letters, the tail starts at 65,535, and the lead byte of ř is
    // the last one inside the prefix. The head's length plus 1 plus offset must not exceed prefix,
    // or the unsigned subtraction wraps round.
    return head + std::string(prefix - head.size() - 1 - offset, 'a') + "\n" + tail;
  }
  std::string readTail(const std::string& bytes, std::size_t tailLength) {
    const std::string text = whole(pieces(write("long.txt", bytes), TextFile::Encoding::detect, 300));
    // Lengths count converted bytes, not UTF-8. A text shorter than expected is returned whole,
    // which keeps the subtraction from wrapping and shows in the failure message what was read.
    return text.size() < tailLength ? text : text.substr(text.size() - tailLength);
  }
};

TEST_F(LongTextFileTest, CharactersAcrossTheEndOfTheReadAhead) {
  const struct {
    const char* name;
    std::size_t before;  // bytes of the tail inside the prefix
    std::string tail;
    std::string text;
  } cases[] = {
      {"a letter cut after its lead byte", 1, "ř\n", "ř\n"_cp},
      {"an ellipsis cut after one byte", 1, "…\n", "...\n"},
      {"an ellipsis cut after two bytes", 2, "…\n", "...\n"},
      {"a combining mark just after the prefix", 1, "c\u030C\n", "č\n"_cp},
      {"a combining mark cut", 2, "c\u030C\n", "č\n"_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ž in the head makes the file UTF-8 whatever the cut at the end of the prefix looks like.
    // Where only c lies inside, it may not be delivered before the next bytes have been searched
    // for a mark.
    EXPECT_EQ(readTail(file("ž\n", c.before, c.tail), c.text.size()), c.text);
  }
}

TEST_F(LongTextFileTest, BytesAfterThePrefixNeitherDecideNorStopTheReading) {
  const struct {
    const char* name;
    std::string head;
    std::string tail;
    std::string text;  // the tail as read
    // clang-format off
  } cases[] = {
      {"a stray byte in UTF-8 becomes '?'", "ž\n", "\xA0" "b\n", "?b\n"},
      {"a broken sequence becomes one '?'", "ž\n", "\xE2\x80" "b\n", "?b\n"},
      {"each broken piece its own '?'", "ž\n", "\xED\xA0\x80\n", "???\n"},
      {"a sequence cut by the end of the file", "ž\n", "x\xE2\x80", "x?"},
      {"a file of ASCII first stays code page 852", "a\n", "ř\xA0\n", "ř\xA0\n"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Offset 0 puts the whole tail behind the prefix, so the head alone decides: ž means UTF-8,
    // "a\n" means code page 852. In UTF-8, \xE2\x80 is a proper beginning and gives one '?', but
    // \xED cannot be followed by \xA0, so \xED\xA0\x80 falls into three single bytes and gives
    // three.
    EXPECT_EQ(readTail(file(c.head, 0, c.tail), c.text.size()), c.text);
  }
}

}  // namespace
}  // namespace tukej::platform
