// What the menu tells from the history: the last lesson, the lesson suggested next, the days
// between two local dates.
#include <gtest/gtest.h>

#include "history/history_digest.hpp"

namespace tukej {
namespace {

HistoryRecord recordOf(HistoryKind kind, std::int16_t lesson, std::int32_t accuracy, std::int16_t day = 1) {
  HistoryRecord record;
  record.time = LocalDateTime{2026, 3, day, 18, 40, 0, 60};
  record.kind = kind;
  record.lesson = lesson;
  record.netPerMinute = 100 + lesson;
  record.accuracyHundredths = accuracy;
  return record;
}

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
  EXPECT_EQ(all.suggestedLesson(44), 0);
}

TEST(HistoryDigest, TheLastLessonIsTheLastLessonRecordNotTheLastRecord) {
  HistoryDigest digest;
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
