// Net strokes, accuracy and the exam verdict at their boundaries.
#include "coach/lesson_figures.hpp"

#include <gtest/gtest.h>

namespace tukej {
namespace {

TEST(LessonFigures, NetStrokesAndAccuracyByTheNorm) {
  const struct {
    std::int32_t gross;
    std::int16_t errors;
    std::int32_t seconds;
    std::int32_t net;
    std::int32_t accuracy;  // hundredths
    // clang-format off
  } cases[] = {
      {200, 0, 60, 200, 10000},
      {400, 2, 60, 380, 9950},
      {395, 2, 60, 375, 9949},
      {199, 1, 60, 189, 9950},  // 99.497 % is shown, and judged, as 99.50
      {198, 1, 60, 188, 9949},
      {100, 10, 60, 0, 9000},   // exactly zero
      {100, 20, 60, 0, 8000},   // below zero counts as zero
      {61, 0, 0, 3660, 10000},  // seconds below 1 count as 1
      {61, 0, -30, 3660, 10000},
      {7, 1, 3, 0, 8571},
      {0, 0, 5, 0, 0},
      // Quotients that do not come out even: the net figure truncated, the accuracy rounded.
      {211, 3, 97, 111, 9858},    // 181 × 60 / 97 = 111.96; 208 / 211 = 98.578 %
      {1000, 7, 59, 945, 9930},   // 930 × 60 / 59 = 945.76
      {3, 1, 7, 0, 6667},         // 2 / 3 = 66.667 %
      {250, 0, 7, 2142, 10000},   // 250 × 60 / 7 = 2142.86, not 250 / 7 × 60 = 2100
      {1001, 5, 61, 935, 9950},   // 951 × 60 / 61 = 935.41; 996 / 1001 = 99.500 %
  };
  // clang-format on
  for (const auto& c : cases) {
    const LessonFigures figures = measureLesson(5, c.errors, c.seconds, c.gross);
    EXPECT_EQ(figures.netPerMinute, c.net) << c.gross << " " << c.errors << " " << c.seconds;
    EXPECT_EQ(figures.accuracyHundredths, c.accuracy) << c.gross << " " << c.errors;
  }
}

TEST(LessonFigures, TheVerdictAtEachBoundary) {
  const struct {
    std::int32_t gross;
    std::int16_t errors;
    std::int32_t seconds;
    ExamLevel level;
    bool accuracyShort;
    std::int32_t missingNet;
    // clang-format off
  } cases[] = {
      {199, 0, 60, ExamLevel::none, false, 1},
      {200, 0, 60, ExamLevel::basic, false, 0},
      {299, 0, 60, ExamLevel::basic, false, 0},
      {300, 0, 60, ExamLevel::higher, false, 0},
      {399, 0, 60, ExamLevel::higher, false, 0},
      {400, 0, 60, ExamLevel::master, false, 0},
      {400, 2, 60, ExamLevel::higher, false, 0},   // 99.50 %: 380 net
      {395, 2, 60, ExamLevel::none, true, 0},      // 99.49 %: 375 net, the accuracy is missing
      {395, 2, 120, ExamLevel::none, true, 13},    // 187 net at 99.49 %
      {50, 0, 60, ExamLevel::none, false, 150},
  };
  // clang-format on
  for (const auto& c : cases) {
    const ExamVerdict verdict = examVerdict(measureLesson(5, c.errors, c.seconds, c.gross));
    EXPECT_EQ(verdict.level, c.level) << c.gross << " " << c.errors;
    EXPECT_EQ(verdict.accuracyShort, c.accuracyShort) << c.gross << " " << c.errors;
    EXPECT_EQ(verdict.missingNet, c.missingNet) << c.gross << " " << c.errors;
  }
}

TEST(LessonFigures, TheErrorRateOfTheKeysTyped) {
  EXPECT_DOUBLE_EQ(measureLesson(200, 5, 100, 250).errorRate(), 2.5);
  EXPECT_DOUBLE_EQ(measureLesson(7, 3, 13, 7).errorRate(), 300.0 / 7);
  EXPECT_DOUBLE_EQ(measureLesson(211, 3, 97, 211).errorRate(), 300.0 / 211);
  EXPECT_DOUBLE_EQ(measureLesson(0, 0, 1, 0).errorRate(), 0.0);
}

}  // namespace
}  // namespace tukej
