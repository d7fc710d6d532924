// What the menu tells from the history: the last lesson, the lesson suggested next, the days
// between two local dates.
#include <gtest/gtest.h>

#include "history/history_digest.hpp"

#include <string>

namespace tukej {
namespace {

// Accuracy is in hundredths of a per cent, so 9800 is 98 %. The net strokes follow from the
// lesson, 112 for lesson 12, which lets a test see which record a value came from.
HistoryRecord recordOf(HistoryKind kind, std::int16_t lesson, std::int32_t accuracy, std::int16_t day = 1) {
  HistoryRecord record;
  record.time = LocalDateTime{2026, 3, day, 18, 40, 0, 60};
  record.kind = kind;
  record.lesson = lesson;
  record.netPerMinute = 100 + lesson;
  record.accuracyHundredths = accuracy;
  return record;
}

// The limit itself passes: 9800 moves on to lesson 2 and 9799 stays at 1. One pass is enough,
// whatever later attempts give, and a gap is filled first: with lessons 1 and 3 passed the
// suggestion is 2.
TEST(HistoryDigest, TheSuggestionIsTheFirstLessonNotYetFinishedAtNinetyEightPerCent) {
  const struct {
    const char* what;
    std::vector<HistoryRecord> records;
    std::int16_t suggested;
  } cases[] = {
      {"nothing yet", {}, 1},
      {"lesson 1 passed", {recordOf(HistoryKind::lesson, 1, 9800)}, 2},
      {"lesson 1 just short", {recordOf(HistoryKind::lesson, 1, 9799)}, 1},
      {"passed once, failed later",
       {recordOf(HistoryKind::lesson, 1, 9900), recordOf(HistoryKind::lesson, 1, 5000)},
       2},
      {"a gap in the course", {recordOf(HistoryKind::lesson, 1, 9900), recordOf(HistoryKind::lesson, 3, 9900)}, 2},
      {"drills, files and exams do not count",
       {recordOf(HistoryKind::drill, 1, 10000), recordOf(HistoryKind::file, 0, 10000),
        recordOf(HistoryKind::exam, 0, 10000)},
       1},
  };
  for (const auto& c : cases) {
    HistoryDigest digest;
    for (const HistoryRecord& record : c.records) digest.add(record);
    EXPECT_EQ(digest.suggestedLesson(44), c.suggested) << c.what;
  }
  HistoryDigest all;
  for (std::int16_t lesson = 1; lesson <= 44; ++lesson) all.add(recordOf(HistoryKind::lesson, lesson, 9800));
  // With every lesson of the course passed there is nothing left to suggest, which is told by 0.
  EXPECT_EQ(all.suggestedLesson(44), 0);
}

// The drill comes last, has the same lesson number and a better accuracy, so day 2 and 9780 show
// that it did not replace the lesson's record.
TEST(HistoryDigest, TheLastLessonIsTheLastLessonRecordNotTheLastRecord) {
  HistoryDigest digest;
  // Lesson 0 stands for no lesson so far.
  EXPECT_EQ(digest.lastLesson().lesson, 0);
  digest.add(recordOf(HistoryKind::lesson, 5, 9100, 1));
  digest.add(recordOf(HistoryKind::lesson, 12, 9780, 2));
  digest.add(recordOf(HistoryKind::drill, 12, 10000, 3));
  const LastLesson& last = digest.lastLesson();
  EXPECT_EQ(last.lesson, 12);
  EXPECT_EQ(last.time.day, 2);
  EXPECT_EQ(last.netPerMinute, 112);
  EXPECT_EQ(last.accuracyHundredths, 9780);
}

// The digest a digester gives of text fed in pieces of pieceSize; finished tells whether it sufficed.
HistoryDigest digestOf(const std::string& text, bool quick, bool& finished, std::size_t pieceSize = 7) {
  // The second argument chooses between the quick look and reading every record.
  TailDigester digester(true, quick);
  // Small pieces cut the lines at arbitrary places, so the digester has to carry an unfinished
  // line over to the next piece.
  for (std::size_t at = 0; at < text.size(); at += pieceSize)
    digester.feed(std::string_view(text).substr(at, pieceSize));
  // Comes after the last piece and before the digest is taken.
  finished = digester.finish();
  return digester.digest();
}

// Runs each text through both modes and requires equal answers wherever the quick look says it
// sufficed.
TEST(HistoryDigest, TheQuickLookTellsWhatReadingEveryRecordTells) {
  const std::string header = "# tukej historie, verze 2\n";
  // Builds one tab-separated record line. The field before the accuracy is ten times the lesson,
  // so that lines of different lessons differ there too. Callers damage a line by replacing its
  // first four characters, the year.
  const auto line = [](int lesson, int accuracy, const char* kind = "lesson", const char* day = "01") {
    return std::string("2026-03-") + day + "T18:40:00+01:00\tqwertz\t" + kind + "\t" + std::to_string(lesson) +
           "\t60\t100\t100\t0\t" + std::to_string(lesson * 10) + "\t" + std::to_string(accuracy) + "\t\n";
  };
  const struct {
    const char* what;
    std::string text;
    // False where the quick look must admit that it cannot answer, as when the last lesson's line
    // turns out to be bad.
    bool quickSuffices;
  } cases[] = {
      {"lessons passed and not", header + line(1, 9900) + line(2, 9000) + line(2, 9850) + line(3, 5000), true},
      {"a drill last", header + line(1, 9900) + line(1, 10000, "drill"), true},
      {"a passing line that is bad elsewhere", header + line(1, 9900).replace(0, 4, "20x6") + line(2, 9000), true},
      {"a bad last lesson line", header + line(1, 9900) + line(2, 9000).replace(0, 4, "20x6"), false},
      {"a later version's lines", header + line(1, 9900) + "# tukej historie, verze 3\n" + line(2, 9900), true},
      {"no lesson", header + line(4, 9900, "drill"), true},
  };
  for (const auto& c : cases) {
    bool quickFinished = false;
    bool wholeFinished = false;
    const HistoryDigest quick = digestOf(c.text, true, quickFinished);
    const HistoryDigest whole = digestOf(c.text, false, wholeFinished);
    EXPECT_EQ(quickFinished, c.quickSuffices) << c.what;
    EXPECT_TRUE(wholeFinished) << c.what;
    // An unfinished quick look promises no answers, so there is nothing to compare.
    if (!quickFinished) continue;
    EXPECT_EQ(quick.suggestedLesson(44), whole.suggestedLesson(44)) << c.what;
    EXPECT_EQ(quick.lastLesson().lesson, whole.lastLesson().lesson) << c.what;
    EXPECT_EQ(quick.lastLesson().netPerMinute, whole.lastLesson().netPerMinute) << c.what;
    EXPECT_EQ(quick.lastLesson().accuracyHundredths, whole.lastLesson().accuracyHundredths) << c.what;
  }
  bool finished = false;
  // Equal answers could both be wrong, so two cases are also checked against fixed values; the
  // indices depend on the order of the table. Here lesson 2 passes at its second attempt with 9850
  // and lesson 3 fails with 5000, so 3 is both the suggestion and the last lesson.
  const HistoryDigest passedFirst = digestOf(cases[0].text, true, finished);
  EXPECT_EQ(passedFirst.suggestedLesson(44), 3);
  EXPECT_EQ(passedFirst.lastLesson().lesson, 3);
  // The record under the version 3 header is left out although it would pass lesson 2, so the
  // suggestion stays 2 and the last lesson 1.
  const HistoryDigest laterVersion = digestOf(cases[4].text, true, finished);
  EXPECT_EQ(laterVersion.suggestedLesson(44), 2);
  EXPECT_EQ(laterVersion.lastLesson().lesson, 1);
}

// The time of day plays no part: two minutes across midnight are 1 day, and almost 24 hours within
// one date are 0. The result is negative when the later date comes first. From 2000 to 2026 there
// are 26 * 365 = 9490 days and 7 leap days, 9497 in all.
TEST(HistoryDigest, DaysBetweenCountsCalendarDays) {
  const struct {
    LocalDateTime earlier;
    LocalDateTime later;
    int days;
  } cases[] = {
      {{2026, 12, 24, 23, 59, 0, 60}, {2026, 12, 25, 0, 1, 0, 60}, 1},
      {{2026, 12, 25, 0, 0, 0, 60}, {2026, 12, 25, 23, 59, 0, 60}, 0},
      {{2026, 12, 31, 12, 0, 0, 60}, {2027, 1, 1, 12, 0, 0, 60}, 1},
      {{2024, 2, 28, 12, 0, 0, 60}, {2024, 3, 1, 12, 0, 0, 60}, 2},  // a leap year
      {{2026, 2, 28, 12, 0, 0, 60}, {2026, 3, 1, 12, 0, 0, 60}, 1},
      {{2026, 3, 2, 12, 0, 0, 60}, {2026, 3, 1, 12, 0, 0, 60}, -1},
      {{2000, 1, 1, 0, 0, 0, 0}, {2026, 1, 1, 0, 0, 0, 0}, 9497},
  };
  for (const auto& c : cases)
    EXPECT_EQ(daysBetween(c.earlier, c.later), c.days) << c.later.year << "-" << c.later.month;
}

}  // namespace
}  // namespace tukej
