// One run of the program through lesson 1, the drill of its missed key, lesson 2 and a learner's
// file, each typed with the same keys at the same pace but at a later time of day: each one's clock,
// error figures and report read as if it were the first thing typed in the run.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "program_fixture.hpp"

namespace tukej::testing {
namespace {

// What a learner reads while typing one part of the run and in its report.
struct Seen {
  std::string model;              // the model line's first seven characters at the start
  std::string clockAtFirstKey;    // the clock field after the first key
  std::string clockAtLastKey;     // the time elapsed after the last key
  std::string figuresAtWrongKey;  // the status, the line's errors and the error figures
  std::string report;             // the report's rows from "Skutečně napsáno" to the strokes
};

class RunOfLessons : public ProgramTest {
 protected:
  // At start the first model character; a second later a wrong key (x); then five more model
  // characters a second apart; Esc eight seconds after the first key. Keys are taken from the
  // model line as the screen shows it, so a drill's own text is typed the same way.
  void typePart(TimeOfDay start, Seen& seen, std::function<void()> next) {
    platform.then([this, start, &seen, next] {
      seen.model = platform.text(7, 3, 7);
      const auto at = [start](int second) {
        return TimeOfDay{start.hours, start.minutes, static_cast<std::int16_t>(start.seconds + second), 0};
      };
      platform.typeKeyAt(static_cast<std::uint8_t>(seen.model[0]), at(0));
      platform.then([this, &seen] { seen.clockAtFirstKey = platform.text(55, 21, 20); });
      platform.typeKeyAt('x', at(1));
      platform.then([this, &seen] { seen.figuresAtWrongKey = platform.rowText(9) + "|" + platform.rowText(13); });
      for (int i = 1; i <= 5; ++i) platform.typeKeyAt(static_cast<std::uint8_t>(seen.model[i]), at(1 + i));
      platform.then([this, &seen] { seen.clockAtLastKey = platform.text(66, 21, 8); });
      platform.typeKeyAt(keys::esc, at(8));
      platform.then([this, &seen, next] {
        for (int row = 4; row <= 9; ++row) seen.report += platform.rowText(row) + "\n";
        next();
      });
    });
  }

  std::array<Seen, 4> parts;
};

TEST_F(RunOfLessons, EachLessonDrillAndFileCountsFromItsOwnFirstKey) {
  writeFile("text.txt", "fff jjj\ndd kk\nfjfj\n");
  platform.typeText("1\r");
  typePart({9, 0, 0, 0}, parts[0], [this] {
    platform.typeKey(keys::f5);  // the drill of the f missed in lesson 1
    typePart({9, 0, 30, 0}, parts[1], [this] {
      platform.typeText("\r2\r");
      typePart({9, 10, 0, 0}, parts[2], [this] {
        platform.typeText("\rtext.txt\r");
        typePart({10, 0, 0, 0}, parts[3], [this] { platform.typeText("\r\r"); });
      });
    });
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(platform.pendingSteps(), 0u);

  // The first part as the figures define them: 7 keys, 1 wrong, in 8 seconds.
  EXPECT_EQ(parts[0].model, "fff jjj");
  EXPECT_EQ(parts[0].clockAtFirstKey, "09:00:00  (00:00:00)");
  EXPECT_EQ(parts[0].clockAtLastKey, "00:00:06");
  EXPECT_EQ(parts[0].report,
            "  Skutečně napsáno    7 znaků.\n"
            "  Počet chyb   1 = 14.29% chyb.\n"
            "\n"
            "  Rychlost psaní = 52 znaků/minutu\n"  // 7 × 60 / 8 = 52.5, truncated
            "\n"
            "  Hrubé úhozy 7, chyb 1, čistých úhozů 0 za minutu, přesnost 85.72 %\n");
  const std::string times[] = {"09:00:00", "09:00:30", "09:10:00", "10:00:00"};
  for (std::size_t part = 1; part < parts.size(); ++part) {
    SCOPED_TRACE(part);
    EXPECT_EQ(parts[part].clockAtFirstKey, times[part] + "  (00:00:00)");
    EXPECT_EQ(parts[part].clockAtLastKey, parts[0].clockAtLastKey);
    EXPECT_EQ(parts[part].figuresAtWrongKey, parts[0].figuresAtWrongKey);
    EXPECT_EQ(parts[part].report, parts[0].report);
  }
  // The summary has a row for each part, all with the first one's figures.
  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  EXPECT_EQ(platform.rowText(15), "  lekce 1                              7  14.29 %               0   85.72 %");
  EXPECT_EQ(platform.rowText(16), "  procvičení lekce 1                   7  14.29 %               0   85.72 %");
  EXPECT_EQ(platform.rowText(17), "  lekce 2                              7  14.29 %               0   85.72 %");
  EXPECT_EQ(platform.rowText(18), "  text.txt                             7  14.29 %               0   85.72 %");
}

}  // namespace
}  // namespace tukej::testing
