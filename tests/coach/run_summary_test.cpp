// The run's summary keeps the last ten lessons, oldest first.
#include "coach/run_summary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tukej {
namespace {

TEST(RunSummary, KeepsTheLastTenRowsOldestFirst) {
  RunSummary summary;
  for (std::int16_t lesson = 1; lesson <= 12; ++lesson) {
    summary.add(("lekce " + std::to_string(lesson)).c_str(), measureLesson(lesson, 0, 60, lesson));
  }
  ASSERT_EQ(summary.rowCount(), 10);
  EXPECT_STREQ(summary.row(0).label, "lekce 3");
  EXPECT_EQ(summary.row(0).figures.typedChars, 3);
  EXPECT_STREQ(summary.row(9).label, "lekce 12");
}

TEST(RunSummary, CutsALongLabel) {
  RunSummary summary;
  summary.add(std::string(40, 'x').c_str(), LessonFigures{});
  EXPECT_EQ(std::string(summary.row(0).label), std::string(RunSummary::labelWidth, 'x'));
}

}  // namespace
}  // namespace tukej
