// The history's lines written and read back, the lines of the format's first version, and the
// lines the reader skips: garbage, hand edits, a later version, a torn last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_format.hpp"
#include "history/history_reader.hpp"
#include "support/history_records.hpp"

namespace tukej {
namespace {

// Every record read from text, with the reader's counts.
struct Reading {
  std::vector<HistoryRecord> records;
  long badLines = 0;
  bool torn = false;
  // Stays 0 for an empty text; a ten-field line with no version comment before it gives 1.
  int version = 0;
};

// Feeds the text in pieces of pieceSize bytes and collects the records through the reader's
// callback. With the default npos the first step takes the whole text and at becomes npos, which
// ends the loop. The counts are taken after finish(), when the reader knows that no more text
// follows and can tell a torn last line.
Reading readText(const std::string& text, bool insideLine = false, std::size_t pieceSize = std::string::npos) {
  Reading reading;
  HistoryReader reader([&](const HistoryRecord& record) { reading.records.push_back(record); });
  if (insideLine) reader.startInsideLine();
  for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.feed(std::string_view(text).substr(at, pieceSize));
  reader.finish();
  reading.badLines = reader.badLines();
  reading.torn = reader.tornLastLine();
  reading.version = reader.version();
  return reading;
}

// The line includes its line feed, which the tests below rely on when they join lines or cut off
// the last byte.
std::string lineOf(const HistoryRecord& record) {
  std::string line;
  appendRecordLine(record, line);
  return line;
}

TEST(HistoryFormat, ALineHoldsEveryFieldInItsPlace) {
  EXPECT_EQ(lineOf(fixtures::sampleLesson()),
            "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\tř:5:r,ů:3:u\n");
  EXPECT_EQ(historyHeader(), "# tukej historie, verze 2\n");
  // headerVersion takes the comment without its line feed; a comment that names no version gives
  // 0.
  EXPECT_EQ(headerVersion("# tukej historie, verze 2"), 2);
  EXPECT_EQ(headerVersion("# poznámka"), 0);
}

TEST(HistoryFormat, EveryFieldIsReadBackAsWritten) {
  std::vector<HistoryRecord> records;
  records.push_back(fixtures::sampleLesson());

  HistoryRecord drill = fixtures::sampleLesson();
  drill.kind = HistoryKind::drill;
  drill.layout = Layout::qwerty;
  // The offset of -330 minutes is -05:30.
  drill.time = LocalDateTime{1999, 1, 1, 0, 0, 0, -330};  // a negative offset with minutes
  drill.misses.clear();
  records.push_back(drill);

  HistoryRecord file = fixtures::sampleLesson();
  file.kind = HistoryKind::file;
  file.lesson = 0;
  file.name = "moje\tpísmo\\nic\na\rb.txt";  // a tab, a backslash before n, a line feed, a return
  // Characters that are the separators or need escapes, and the space.
  file.misses = {{U':', 7, U','}, {U',', 2, U':'}, {U'\t', 1, U'\\'}, {U' ', 32767, U'x'}, {U'\\', 1, U'\n'}};
  records.push_back(file);

  HistoryRecord exam = fixtures::sampleLesson();
  exam.kind = HistoryKind::exam;
  exam.lesson = 0;
  exam.name = "12";  // a name of digits stays a name
  exam.seconds = 600;
  exam.accuracyHundredths = 10000;
  records.push_back(exam);

  std::string text = historyHeader();
  for (const HistoryRecord& record : records) text += lineOf(record);
  // One text holds all four kinds of record, so an unescaped tab or line feed in one would also
  // upset the lines after it.
  const Reading reading = readText(text);
  EXPECT_EQ(reading.badLines, 0);
  EXPECT_FALSE(reading.torn);
  EXPECT_EQ(reading.version, historyVersion);
  EXPECT_EQ(reading.records, records);
  // The tab, line feed and return become \t, \n and \r. The real backslash is doubled, so the
  // backslash and n of the name are written \\n and cannot be read back as a line feed.
  EXPECT_NE(lineOf(file).find("\tfile\tmoje\\tpísmo\\\\nic\\na\\rb.txt\t"), std::string::npos) << lineOf(file);
  // Each miss is the expected character, a count and the typed character. Colons and commas stand
  // unescaped and are told from separators by their place: "::7:," is a colon missed 7 times with
  // a comma typed. Tab, backslash and line feed are escaped.
  EXPECT_NE(lineOf(file).find("\t::7:,,,:2::,\\t:1:\\\\, :32767:x,\\\\:1:\\n\n"), std::string::npos) << lineOf(file);
}

TEST(HistoryFormat, PiecesOfAnySizeReadAsTheWhole) {
  std::string text = historyHeader();
  for (int i = 0; i < 5; ++i) text += lineOf(fixtures::sampleLesson());
  const Reading whole = readText(text);
  // Size 1 cuts every escape-free line between all its bytes, including inside the two-byte ř and
  // ů of the sample; the larger sizes put the cuts at changing places in the lines.
  for (const std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
    EXPECT_EQ(readText(text, false, size).records, whole.records) << size;
  }
  // Without this count the comparisons above would also pass if nothing were read at all.
  EXPECT_EQ(whole.records.size(), 5u);
}

TEST(HistoryFormat, TheFirstVersionsLinesAreReadWithoutMisses) {
  // Ten fields, ending with the accuracy; the eleventh, for the misses, came with version 2.
  const std::string version1 = "2025-09-01T08:15:00+02:00\tqwerty\tlesson\t3\t120\t400\t410\t2\t195\t9951";
  // Read once under a version 1 comment and once with no comment at all, where the ten fields
  // alone must do.
  for (const std::string& text : {"# tukej historie, verze 1\n" + version1 + "\n", version1 + "\n"}) {
    const Reading reading = readText(text);
    ASSERT_EQ(reading.records.size(), 1u) << text;
    const HistoryRecord& record = reading.records[0];
    EXPECT_EQ(record.time, (LocalDateTime{2025, 9, 1, 8, 15, 0, 120}));
    EXPECT_EQ(record.layout, Layout::qwerty);
    EXPECT_EQ(record.lesson, 3);
    EXPECT_EQ(record.accuracyHundredths, 9951);
    EXPECT_TRUE(record.misses.empty());
    EXPECT_EQ(reading.version, 1);  // the next record goes after a comment naming version 2
  }
  // Under the comment of version 2, a line of ten fields is no record of it.
  EXPECT_EQ(readText(historyHeader() + version1 + "\n").badLines, 1);
}

TEST(HistoryFormat, LinesThatAreNoRecordAreSkippedAndCountedTheRestRead) {
  const std::string good = lineOf(fixtures::sampleLesson());
  const std::string body = good.substr(0, good.size() - 1);
  // Entries without a remark are wrong in one field: an unknown layout or kind, a negative number,
  // an accuracy of 10001 where 10000 is the full 100 %, or a miss with a missing typed character,
  // a count of 0 or a trailing comma. The last has one field too many.
  const char* const bad[] = {
      "garbage",
      "\t\t\t\t\t\t\t\t\t\t",
      "2026-12-24 18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\t",  // no T
      "2026-13-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\t",  // month 13
      "2026-12-24T18:40:05+01:00\tdvorak\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\t",
      "2026-12-24T18:40:05+01:00\tqwertz\tgame\t12\t312\t1500\t1620\t33\t182\t9780\t",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\tmy.txt\t312\t1500\t1620\t33\t182\t9780\t",  // lesson by name
      "2026-12-24T18:40:05+01:00\tqwertz\tfile\t\t312\t1500\t1620\t33\t182\t9780\t",          // no name
      "2026-12-24T18:40:05+01:00\tqwertz\tfile\ta\\x\t312\t1500\t1620\t33\t182\t9780\t",      // unknown escape
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t0\t1500\t1620\t33\t182\t9780\t",        // no seconds
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t-5\t1620\t33\t182\t9780\t",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t10001\t",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\tř:5",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\tř:0:r",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\tř:5:r,",
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\t\xC5:5:r",  // cut UTF-8
      "2026-12-24T18:40:05+01:00\tqwertz\tlesson\t12\t312\t1500\t1620\t33\t182\t9780\t\textra",
  };
  for (const char* line : bad) {
    // The bad line stands between two good ones, so two records and one bad line show that the
    // reader drops that line alone and goes on with the next.
    const Reading reading = readText(good + line + "\n" + good);
    EXPECT_EQ(reading.badLines, 1) << line;
    EXPECT_EQ(reading.records.size(), 2u) << line;
  }
  // Comments and empty lines are neither records nor bad.
  EXPECT_EQ(readText("# poznámka\n\n" + good).badLines, 0);
  EXPECT_EQ(readText(body + "\n").records.size(), 1u);
}

TEST(HistoryFormat, ALaterVersionsLinesAreSkippedUntilAKnownVersionComesBack) {
  const std::string good = lineOf(fixtures::sampleLesson());
  const Reading reading =
      readText(historyHeader() + good + "# tukej historie, verze 3\n" + good + good + historyHeader() + good);
  // Read are the record before the version 3 comment and the one after version 2 returns. The two
  // between count as bad, although their text would be valid under version 2.
  EXPECT_EQ(reading.records.size(), 2u);
  EXPECT_EQ(reading.badLines, 2);
}

TEST(HistoryFormat, ATornLastLineIsDroppedNotCounted) {
  const std::string good = lineOf(fixtures::sampleLesson());
  // The last cut leaves off just the line feed: even a line with all its fields is torn until its
  // end is written.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{30}, good.size() - 1}) {
    const Reading reading = readText(historyHeader() + good + good.substr(0, cut));
    EXPECT_EQ(reading.records.size(), 1u) << cut;
    EXPECT_TRUE(reading.torn) << cut;
    EXPECT_EQ(reading.badLines, 0) << cut;
  }
  // A torn line followed by a record on a line of its own (the next program's append).
  const Reading mended = readText(good.substr(0, 30) + "\n" + good);
  EXPECT_EQ(mended.records.size(), 1u);
  EXPECT_EQ(mended.badLines, 1);
}

TEST(HistoryFormat, ATailThatStartsInsideALineDropsItsFirstPart) {
  const std::string good = lineOf(fixtures::sampleLesson());
  const std::string text = historyHeader() + good + good;
  // Start 3 falls inside the version comment, so both records remain and are read without it. The
  // other start falls 10 bytes into the first record, which is lost, leaving one. The dropped part
  // is not counted as bad.
  for (const std::size_t start : {std::size_t{3}, historyHeader().size() + 10}) {
    const Reading reading = readText(text.substr(start), true);
    EXPECT_EQ(reading.badLines, 0) << start;
    EXPECT_EQ(reading.records.size(), start < historyHeader().size() ? 2u : 1u) << start;
  }
}

TEST(HistoryFormat, AnEmptyFileHoldsNothing) {
  for (const std::string& text : {std::string(), std::string("\n"), historyHeader()}) {
    const Reading reading = readText(text);
    EXPECT_TRUE(reading.records.empty());
    EXPECT_EQ(reading.badLines, 0);
    EXPECT_FALSE(reading.torn);
  }
  EXPECT_EQ(readText("").version, 0);
}

}  // namespace
}  // namespace tukej
