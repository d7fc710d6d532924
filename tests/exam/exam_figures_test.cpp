// The exam's figures at their boundaries: the truncated error per cent, net strokes never below
// zero, each level's and grade's edge, and the strokes of both layouts.
#include "exam/exam_figures.hpp"

#include <gtest/gtest.h>

#include "exam/exam_support.hpp"

namespace tukej {
namespace {

TEST(ExamFigures, NetStrokesAndTheTruncatedErrorPerCent) {
  const struct {
    std::int32_t strokes;
    std::int32_t errors;
    std::int32_t seconds;
    std::int32_t penalty;
    std::int32_t net;
    std::int32_t errorHundredths;
  } cases[] = {
      {198, 1, 60, 10, 188, 50},                                 // 0.505 % is 0.50 %, not 0.51 %
      {196, 1, 60, 10, 186, 51},                                 // 0.510 %
      {3000, 5, 600, 10, 295, 16},                               // (3000 - 50) / 10 minutes
      {3000, 5, 600, 100, 250, 16},                              // a competition's penalty
      {3000, 5, 600, 50, 275, 16},  {100, 10, 60, 10, 0, 1000},  // exactly zero
      {100, 11, 60, 10, 0, 1100},                                // below zero counts as zero
      {0, 0, 600, 10, 0, 0},                                     // no strokes: no error per cent
      {59, 0, 59, 10, 60, 0},                                    // a copy ended early counts its own seconds
      {10, 0, 0, 10, 600, 0},                                    // seconds below 1 count as 1
  };
  for (const auto& c : cases) {
    const ExamFigures figures = examFigures(c.strokes, c.errors, c.seconds, c.penalty, true);
    EXPECT_EQ(figures.netPerMinute, c.net) << c.strokes << " " << c.errors << " " << c.penalty;
    EXPECT_EQ(figures.errorHundredths, c.errorHundredths) << c.strokes << " " << c.errors;
    EXPECT_EQ(figures.accuracyHundredths(), 10000 - c.errorHundredths);
  }
}

TEST(ExamFigures, EachLevelAndGradeAtItsEdge) {
  // Ten minutes, penalty 10: net = (strokes - 10 * errors) / 10.
  const struct {
    std::int32_t strokes;
    std::int32_t errors;
    std::int32_t level;
    std::int32_t grade;
    std::int32_t missingNet;
    bool tooManyErrors;
  } cases[] = {
      {1990, 0, 0, 0, 1, false},     // 199 net
      {2000, 0, 200, 3, 0, false},   // 200 net, 0 %
      {2190, 0, 200, 3, 0, false},   // 219
      {2200, 0, 200, 2, 0, false},   // 220
      {2390, 0, 200, 2, 0, false},   // 239
      {2400, 0, 200, 1, 0, false},   // 240
      {2600, 4, 200, 1, 0, false},   // 256 net at 0.15 %: still 1
      {2600, 5, 200, 2, 0, false},   // 255 net at 0.19 %: 2
      {3000, 9, 200, 2, 0, false},   // 291 net at 0.30 %: 2
      {3000, 10, 200, 3, 0, false},  // 290 net at 0.33 %: 3
      {3000, 15, 200, 3, 0, false},  // 285 net at 0.50 %: 3
      {2985, 15, 200, 3, 0, false},  // 283 net at 0.502 %, truncated 0.50 %
      {3000, 16, 0, 0, 0, true},     // 284 net at 0.53 %: none
      {2990, 0, 200, 1, 0, false},   // 299
      {3000, 0, 300, 1, 0, false},   // 300
      {3990, 0, 300, 1, 0, false},   // 399
      {4190, 20, 300, 3, 0, false},  // 399 net at 0.47 %
      {4000, 0, 400, 1, 0, false},   // 400
      {4200, 20, 400, 3, 0, false},  // 400 net at 0.47 %
  };
  for (const auto& c : cases) {
    const ExamFigures figures = examFigures(c.strokes, c.errors, 600, 10, true);
    EXPECT_EQ(figures.level, c.level) << c.strokes << " " << c.errors << " net " << figures.netPerMinute;
    EXPECT_EQ(figures.grade, c.grade) << c.strokes << " " << c.errors << " net " << figures.netPerMinute;
    EXPECT_EQ(figures.missingNet, c.missingNet) << c.strokes << " " << c.errors;
    EXPECT_EQ(figures.tooManyErrors, c.tooManyErrors) << c.strokes << " " << c.errors;
  }
}

TEST(ExamFigures, NoVerdictWhereNoneIsDue) {
  const ExamFigures figures = examFigures(5000, 0, 300, 10, false);
  EXPECT_EQ(figures.netPerMinute, 1000);
  EXPECT_EQ(figures.level, 0);
  EXPECT_EQ(figures.grade, 0);
  for (const std::int32_t minutes : examMinutes) EXPECT_EQ(lengthEarnsVerdict(minutes), minutes >= 10) << minutes;
}

TEST(ExamFigures, StrokesByTheLearnersLayout) {
  const struct {
    const char* copy;
    std::int32_t qwertz;
    std::int32_t qwerty;
  } cases[] = {
      {"a b\nc", 5, 5},                               // a space and a line end count 1 each
      {"Ř", 4, 4},                                    // the caron's dead key with Shift, then R with Shift
      {"ó", 2, 2},      {"(", 2, 2}, {"zyZY", 6, 6},  // the two layouts swap the keys, not the strokes
      {"×", 3, 1},  // AltGr with Shift on QWERTZ; QWERTY has no key for it and counts 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(copyStrokes(Layout::qwertz, fixtures::cp852(c.copy)), c.qwertz) << c.copy;
    EXPECT_EQ(copyStrokes(Layout::qwerty, fixtures::cp852(c.copy)), c.qwerty) << c.copy;
  }
}

}  // namespace
}  // namespace tukej
