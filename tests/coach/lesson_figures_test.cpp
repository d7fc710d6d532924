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
      {395, 2, 60, 375, 9950},  // 0.506 % of errors is 0.50 %: truncated, not rounded
      {199, 1, 60, 189, 9950},
      {198, 1, 60, 188, 9950},  // 0.505 %
      {197, 1, 60, 187, 9950},  // 0.507 %
      {196, 1, 60, 186, 9949},  // 0.510 %
      {100, 10, 60, 0, 9000},   // exactly zero
      {100, 20, 60, 0, 8000},   // below zero counts as zero
      {61, 0, 0, 3660, 10000},  // seconds below 1 count as 1
      {61, 0, -30, 3660, 10000},
      {7, 1, 3, 0, 8572},
      {0, 0, 5, 0, 0},
      // Quotients that do not come out even: the net figure and the error per cent truncated.
      {211, 3, 97, 111, 9858},    // 181 × 60 / 97 = 111.96; 3 / 211 = 1.4218 % of errors
      {1000, 7, 59, 945, 9930},   // 930 × 60 / 59 = 945.76
      {3, 1, 7, 0, 6667},         // 1 / 3 = 33.333 % of errors
      {250, 0, 7, 2142, 10000},   // 250 × 60 / 7 = 2142.86, not 250 / 7 × 60 = 2100
      {1001, 5, 61, 935, 9951},   // 951 × 60 / 61 = 935.41; 5 / 1001 = 0.4995 % of errors is 0.49 %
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
      {395, 2, 60, ExamLevel::higher, false, 0},   // 0.50 % truncated: 375 net
      {392, 2, 60, ExamLevel::none, true, 0},      // 0.51 %: 372 net, the accuracy is missing
      {392, 2, 120, ExamLevel::none, true, 14},    // 186 net at 0.51 %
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

TEST(LessonFigures, TheErrorPerCentIsTruncatedToHundredths) {
  const struct {
    std::int32_t errors;
    std::int32_t strokes;
    std::int32_t hundredths;
  } cases[] = {
      {1, 198, 50}, {1, 196, 51}, {1, 3, 3333}, {2, 3, 6666}, {0, 100, 0}, {5, 0, 0}, {7, 5, 10000}, {1, 1, 10000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errorHundredths(c.errors, c.strokes), c.hundredths) << c.errors << "/" << c.strokes;
}

TEST(LessonFigures, TheErrorRateOfTheKeysTyped) {
  EXPECT_DOUBLE_EQ(measureLesson(200, 5, 100, 250).errorRate(), 2.5);
  EXPECT_DOUBLE_EQ(measureLesson(7, 3, 13, 7).errorRate(), 300.0 / 7);
  EXPECT_DOUBLE_EQ(measureLesson(211, 3, 97, 211).errorRate(), 300.0 / 211);
  EXPECT_DOUBLE_EQ(measureLesson(0, 0, 1, 0).errorRate(), 0.0);
}

}  // namespace
}  // namespace tukej
