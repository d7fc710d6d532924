// The progress screen's figures from known records: the chart's days and scale, the lessons'
// states, the best exam copy, the week's figures, the miss rates' levels and the worst keys.
#include <gtest/gtest.h>

#include "history/history_digest.hpp"
#include "progress/progress_model.hpp"
#include "support/history_records.hpp"

namespace tukej {
namespace {

const LocalDateTime today{2026, 3, 10, 20, 0, 0, 60};

HistoryRecord run(int daysAgo, HistoryKind kind, std::int16_t lesson, std::int32_t net, std::int32_t accuracy = 9900) {
  return fixtures::runBefore(today, daysAgo, 18, kind, lesson, net, accuracy, {120, 200, 220, 0});
}

ProgressModel modelOf(const std::vector<HistoryRecord>& records, const CourseShares& shares = {}) {
  ProgressBuilder builder(today);
  for (const HistoryRecord& record : records) builder.add(record);
  return builder.build(shares);
}

TEST(ProgressChart, DaysAreTheLastThirtyCalendarDaysWithTheBestRunOfEach) {
  const ProgressModel model = modelOf({
      run(0, HistoryKind::lesson, 3, 120, 9700),
      run(0, HistoryKind::lesson, 4, 150, 9850),  // the day's best: its accuracy is the day's
      run(0, HistoryKind::drill, 4, 90), run(2, HistoryKind::exam, 0, 210, 9960),  // a gap on day 1
      run(29, HistoryKind::file, 0, 60),
      run(30, HistoryKind::lesson, 1, 500),  // a day too old: not on the chart, not its scale
  });
  EXPECT_FALSE(model.empty);
  EXPECT_EQ(model.days[29].date, (LocalDateTime{2026, 3, 10, 0, 0, 0, 60}));
  EXPECT_EQ(model.days[0].date, (LocalDateTime{2026, 2, 9, 0, 0, 0, 60}));  // across February's end
  EXPECT_EQ(model.days[29].bestNet, 150);
  EXPECT_EQ(model.days[29].accuracyHundredths, 9850);
  EXPECT_EQ(model.days[29].seconds, 360);
  EXPECT_EQ(model.days[28].bestNet, -1);
  EXPECT_EQ(model.days[28].seconds, 0);
  EXPECT_EQ(model.days[27].bestNet, 210);
  EXPECT_EQ(model.days[0].bestNet, 60);
  EXPECT_EQ(model.scaleTop, 250);
}

TEST(ProgressChart, ScaleAndBarsFromTheDaysFigures) {
  const struct {
    std::vector<HistoryRecord> records;
    std::int32_t top;
  } cases[] = {
      {{}, 50},
      {{run(0, HistoryKind::lesson, 1, 1)}, 50},  // one day only
      {{run(3, HistoryKind::lesson, 1, 300)}, 300},
      {{run(3, HistoryKind::exam, 0, 431), run(1, HistoryKind::lesson, 2, 100)}, 450},  // a day of 400+
  };
  for (const auto& c : cases) EXPECT_EQ(modelOf(c.records).scaleTop, c.top);

  // Two units a cell (the half blocks) and nine (the ASCII ramp), eight cells.
  EXPECT_EQ(barUnits(450, 450, 2), 16);
  EXPECT_EQ(barUnits(431, 450, 2), 15);
  EXPECT_EQ(barUnits(1, 450, 2), 1);  // a day of practice never shows as none
  EXPECT_EQ(barUnits(0, 450, 2), 0);
  EXPECT_EQ(barUnits(225, 450, 9), 36);
  EXPECT_EQ(levelRow(200, 450), 4);
  EXPECT_EQ(levelRow(400, 450), 8);
  EXPECT_EQ(levelRow(400, 400), 8);
  EXPECT_EQ(levelRow(300, 250), 0);  // above the scale: not marked
  EXPECT_EQ(levelRow(200, 200), 8);
}

TEST(ProgressLessons, EachLessonNotYetTypedOrFinishedWithItsBestNetFigure) {
  const ProgressModel model = modelOf({
      run(40, HistoryKind::lesson, 1, 80, 9800),
      run(1, HistoryKind::lesson, 1, 95, 9900),
      run(1, HistoryKind::lesson, 1, 120, 9500),  // faster, but not at 98 %
      run(1, HistoryKind::lesson, 2, 70, 9000),
      run(1, HistoryKind::drill, 7, 70, 10000),  // a drill finishes no lesson
      run(1, HistoryKind::lesson, 44, 200, 9990),
  });
  EXPECT_EQ(model.lessons[1].state, LessonState::finished);
  EXPECT_EQ(model.lessons[1].bestNet, 95);
  EXPECT_EQ(model.lessons[2].state, LessonState::typed);
  EXPECT_EQ(model.lessons[3].state, LessonState::notYet);
  EXPECT_EQ(model.lessons[7].state, LessonState::notYet);
  EXPECT_EQ(model.lessons[44].state, LessonState::finished);
  EXPECT_EQ(model.highestLesson, 44);
}

TEST(ProgressBestCopy, TheFastestExamCopyWithItsLevelAndGrade) {
  EXPECT_FALSE(modelOf({run(1, HistoryKind::lesson, 1, 300)}).bestCopy.any);

  HistoryRecord slow = run(20, HistoryKind::exam, 0, 230);
  HistoryRecord best = run(5, HistoryKind::exam, 0, 245);
  best.name = "opis-03";
  best.seconds = 600;
  best.grossStrokes = 3000;
  best.errors = 4;  // 0.13 %
  const ProgressModel model = modelOf({slow, best, run(1, HistoryKind::lesson, 1, 400)});
  ASSERT_TRUE(model.bestCopy.any);
  EXPECT_EQ(model.bestCopy.name, "opis-03");
  EXPECT_EQ(model.bestCopy.time, best.time);
  EXPECT_EQ(model.bestCopy.errorHundredths, 13);
  EXPECT_TRUE(model.bestCopy.judged);
  EXPECT_EQ(model.bestCopy.level, 200);
  EXPECT_EQ(model.bestCopy.grade, 1);

  best.seconds = 300;  // a five-minute copy gets no verdict
  EXPECT_FALSE(modelOf({best}).bestCopy.judged);

  const struct {
    std::int32_t net, errorHundredths, level, grade;
  } verdicts[] = {
      {199, 0, 0, 0},    {200, 50, 200, 3}, {200, 51, 0, 0},   {220, 30, 200, 2}, {220, 31, 200, 3},
      {240, 15, 200, 1}, {240, 16, 200, 2}, {300, 50, 300, 3}, {400, 10, 400, 1}, {450, 60, 0, 0},
  };
  for (const auto& v : verdicts) {
    EXPECT_EQ(examLevel(v.net, v.errorHundredths), v.level) << v.net << " " << v.errorHundredths;
    EXPECT_EQ(examGrade(v.net, v.errorHundredths), v.grade) << v.net << " " << v.errorHundredths;
  }
}

TEST(ProgressWeek, TheLastSevenDaysFigures) {
  HistoryRecord a = run(0, HistoryKind::lesson, 1, 100);
  a.typedChars = 900;
  a.errors = 9;
  HistoryRecord b = run(6, HistoryKind::exam, 0, 100);
  b.typedChars = 100;
  b.errors = 1;
  const HistoryRecord old = run(7, HistoryKind::lesson, 1, 100);
  const ProgressModel model = modelOf({a, b, old});
  EXPECT_EQ(model.week.lessons, 1);  // the copy is no lesson
  EXPECT_EQ(model.week.seconds, 240);
  EXPECT_EQ(model.week.typedChars, 1000);
  EXPECT_EQ(model.week.errors, 10);
  EXPECT_EQ(model.week.accuracyHundredths, 9900);
}

TEST(ProgressKeys, MissRatesOverSevenDaysTheirLevelsAndTheWorstKeys) {
  CourseShares shares;
  shares.ofLesson[3]['r'] = 0.10;  // 1000 characters of lesson 3: r came 100 times
  shares.ofLesson[3]['e'] = 0.20;  // e 200 times
  shares.ofLesson[3]['a'] = 0.05;  // a 50 times
  shares.ofLesson[3]['k'] = 0.05;
  shares.ofLesson[0][0xFD] = 0.5;  // ř: 100 of the 200 characters of a learner's file
  shares.ofLesson[3]['j'] = 0.30;
  HistoryRecord lesson = run(1, HistoryKind::lesson, 3, 100);
  lesson.typedChars = 1000;
  lesson.misses = {{U'r', 12, U't'}, {U'e', 6, U'w'}, {U'a', 1, U's'}, {U'k', 4, U'l'}};
  HistoryRecord file = run(2, HistoryKind::file, 0, 100);
  file.typedChars = 200;
  file.misses = {{U'ř', 4, U'r'}, {U'r', 2, U'e'}, {U'€', 5, U'e'}};  // € has no byte: left out
  HistoryRecord tooOld = run(8, HistoryKind::lesson, 3, 100);
  tooOld.typedChars = 1000;
  tooOld.misses = {{U'j', 50, U'h'}};
  const ProgressModel model = modelOf({lesson, file, tooOld}, shares);

  EXPECT_EQ(model.misses['r'], 14);
  EXPECT_EQ(model.misses['j'], 0);
  EXPECT_NEAR(model.occurrences['j'], 300, 1e-9);  // typed, never missed
  // r 14 in 100: the worst; k 4 in 50; ř 4 in 100; e 6 in 200; a 1 in 50.
  const struct {
    std::uint8_t character;
    int level;
  } levels[] = {{'r', 4}, {'k', 3}, {'e', 2}, {0xFD, 2}, {'a', 2}, {'j', 0}, {'q', -1}};
  for (const auto& l : levels) {
    EXPECT_EQ(heatLevel(model.misses[l.character], model.occurrences[l.character]), l.level) << l.character;
  }
  EXPECT_EQ(heatLevel(1, 100), 1);
  EXPECT_EQ(heatLevel(2, 100), 2);
  EXPECT_EQ(heatLevel(5, 100), 3);
  EXPECT_EQ(heatLevel(10, 100), 4);
  EXPECT_EQ(heatLevel(3, 0), 4);  // missed where the texts say it never came: as often as missed

  ASSERT_EQ(model.worstCount, 5);
  const std::uint8_t order[] = {'r', 'k', 0xFD, 'e', 'a'};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(model.worst[static_cast<std::size_t>(i)].character, order[i]) << i;
  EXPECT_DOUBLE_EQ(model.worst[0].rate, 14.0);
  EXPECT_EQ(model.worst[0].typedInstead, 't');  // 12 times t against 2 times e
  EXPECT_EQ(model.worst[2].typedInstead, 'r');
}

TEST(ProgressShares, CharactersCountedWithALineEndAsASpace) {
  std::array<double, 256> counts{};
  countCharacters("aab", counts);
  countCharacters("b", counts);
  const CharacterShares shares = sharesOf(counts);
  EXPECT_DOUBLE_EQ(shares['a'], 2.0 / 6);
  EXPECT_DOUBLE_EQ(shares['b'], 2.0 / 6);
  EXPECT_DOUBLE_EQ(shares[' '], 2.0 / 6);
  EXPECT_DOUBLE_EQ(sharesOf({})['a'], 0);
}

}  // namespace
}  // namespace tukej
