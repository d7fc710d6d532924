// The run's summary keeps the last ten lessons, oldest first.
#include "coach/run_summary.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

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

// The label as the summary's row shows it: whole up to 31 characters (code page 852 bytes, one a
// character), its first 31 beyond.
TEST(RunSummary, ShowsALabelWholeUpTo31CharactersAndCutsALongerOne) {
  const struct {
    const char* label;
    const char* shown;
    // clang-format off
  } cases[] = {
      {"lekce 7", "lekce 7"},
      {"procvičení lekce 12"_cp, "procvičení lekce 12"_cp},
      {"procvičení moje-dlouhe-jmeno-so"_cp, "procvičení moje-dlouhe-jmeno-so"_cp},    // 31: whole
      {"procvičení moje-dlouhe-jmeno-sou"_cp, "procvičení moje-dlouhe-jmeno-so"_cp},   // 32: cut
      {"Příliš žluťoučký kůň úpěl ďábelské ódy"_cp, "Příliš žluťoučký kůň úpěl ďábel"_cp},
  };
  // clang-format on
  for (const auto& c : cases) {
    RunSummary summary;
    summary.add(c.label, LessonFigures{});
    EXPECT_STREQ(summary.row(0).label, c.shown);
  }
}

}  // namespace
}  // namespace tukej
