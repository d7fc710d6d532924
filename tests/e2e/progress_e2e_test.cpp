// The progress screen with the built program in tmux over a prepared history: at 80 x 25 the heat
// map on a page of its own behind K, at 80 x 33 below the screen; in colour with UTF-8 and under
// LANG=C on an 8-colour terminal, where the chart takes its ASCII levels and each key its digit.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "program_session.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

namespace fs = std::filesystem;

// A history line of a run daysAgo days before today, at noon local time.
std::string historyLine(int daysAgo, const char* kind, const char* lesson, int net, int accuracy, const char* misses) {
  std::time_t when = std::time(nullptr);
  std::tm local{};
  localtime_r(&when, &local);
  local.tm_hour = 12;
  local.tm_mday -= daysAgo;
  when = std::mktime(&local);
  localtime_r(&when, &local);
  char line[256];
  std::snprintf(line, sizeof line, "%04d-%02d-%02dT12:00:00+01:00\tqwertz\t%s\t%s\t600\t1900\t2000\t24\t%d\t%d\t%s\n",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, kind, lesson, net, accuracy, misses);
  return line;
}

struct Terminal {
  const char* term;
  const char* lang;
  int rows;
};

class ProgressE2e : public ::testing::TestWithParam<Terminal> {
 protected:
  void SetUp() override {
    const fs::path folder = state_.path() / "tukej";
    fs::create_directories(folder);
    std::ofstream history(folder / "history.tsv", std::ios::binary);
    // Today 431 at 99 %: the scale to 450; two days ago 100 at 96 %; ř missed in lesson 1, which
    // never has it, so its key is the worst.
    history << "# tukej historie, verze 2\n"
            << historyLine(2, "lesson", "1", 100, 9600, "") << historyLine(0, "lesson", "1", 431, 9900, "ř:24:r");
  }

  TmuxSession::Options terminal() const {
    TmuxSession::Options options = tukejProgram({{"TUKEJ_SOUND", "off"}, {"XDG_STATE_HOME", state_.path().string()}});
    options.term = GetParam().term;
    options.lang = GetParam().lang;
    options.rows = GetParam().rows;
    return options;
  }

  bool utf8() const { return std::string(GetParam().lang) == "C.UTF-8"; }

  fixtures::TemporaryDirectory state_;
};

TEST_P(ProgressE2e, TheChartTheLessonsAndTheHeatMapInColourOrInTheirPlainLook) {
  TmuxSession session(terminal());
  ASSERT_TRUE(session.waitForText("F3 = pokrok")) << session.lastScreen().text(20);
  session.sendKeys({"F3"});
  // Today's column: 431 of 450, seven whole cells and the top one part filled, green for 99 %.
  const int today = 7 + 2 * 29;
  const auto todaysColumn = [today](const PaneScreen& s) {
    std::string column;
    for (int row = 3; row <= 10; ++row) column += s.text(today, row, 1);
    return column;
  };
  const std::string title = utf8() ? "POKROK za posledních 30 dní" : "POKROK za poslednich 30 dni";
  const std::string expectedColumn = utf8() ? "▄███████" : "*@@@@@@@";
  const bool mapPage = GetParam().rows < 33;
  const std::string mapHelp = utf8() ? "K = mapa chyb kláves" : "K = mapa chyb klaves";
  // The title row is drawn before the chart, the lessons' rows and the help below it.
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.contains(title) && todaysColumn(s) == expectedColumn && s.text(1, 17, 8) == "  1 431 " &&
           (!mapPage || s.text(24).find(mapHelp) != std::string::npos);
  })) << session.lastScreen().text(1);
  PaneScreen screen = session.lastScreen();
  EXPECT_EQ(todaysColumn(screen), expectedColumn);
  EXPECT_EQ(screen.cell(today, 10).foreground % 8, 2) << "green";
  EXPECT_EQ(screen.cell(today - 4, 10).foreground % 8, 3) << "two days ago, 96 %: yellow";
  EXPECT_EQ(screen.text(1, 3, 4), " 400");
  EXPECT_EQ(screen.text(1, 7, 4), " 200");
  EXPECT_EQ(screen.text(1, 17, 8), "  1 431 ");
  for (int row = 1; row <= 25; ++row) {
    for (int c = 1; c <= 80 && !utf8(); ++c) {
      const char32_t character = screen.cell(c, row).character;
      ASSERT_TRUE(character >= 0x20 && character < 0x7F) << "column " << c << ", row " << row;
    }
  }

  int mapTop = 26;  // the heat map's first row: below the screen, or on its own page
  if (mapPage) {
    EXPECT_NE(screen.text(24).find(mapHelp), std::string::npos) << screen.text(24);
    session.sendText("k");
    ASSERT_TRUE(session.waitForText(utf8() ? "MAPA CHYB KLÁVES" : "MAPA CHYB KLAVES")) << session.lastScreen().text(1);
    mapTop = 3;
  }
  // The keys' rows and the list of misses below them, drawn after the page's title.
  const std::string misses = utf8() ? "ř 100,0 (r)" : "r 100,0 (r)";
  waitUntil(session, [&](const PaneScreen& s) { return s.text(mapTop + 6).find(misses) != std::string::npos; });
  screen = session.lastScreen();
  // The ř key (number row, sixth) at level 4, white on red; q never typed, dark grey on black.
  // Enter or Esc leave either page for the menu.
  const std::string rKey = screen.text(31, mapTop, 4);
  EXPECT_EQ(rKey, utf8() ? " ř5 " : " r54");  // the digit only in the plain look
  EXPECT_EQ(screen.cell(32, mapTop).background, pane::red);
  EXPECT_EQ(screen.cell(14, mapTop + 1).background, 0) << "q: on black";
  EXPECT_NE(screen.text(mapTop + 6).find(misses), std::string::npos) << screen.text(mapTop + 6);

  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(21).rfind("?: ", 0) == 0; }))
      << session.lastScreen().text(21);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForExit().has_value());
  EXPECT_TRUE(session.terminalIsSane());
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProgressE2e,
                         ::testing::Values(Terminal{"tmux-256color", "C.UTF-8", 25},
                                           Terminal{"tmux-256color", "C.UTF-8", 33}, Terminal{"xterm", "C", 25},
                                           Terminal{"xterm", "C", 33}),
                         [](const ::testing::TestParamInfo<Terminal>& terminal) {
                           return std::string(std::string_view(terminal.param.lang) == "C" ? "LangC" : "Utf8") + "_" +
                                  terminal.param.term[0] + std::to_string(terminal.param.rows);
                         });

}  // namespace
}  // namespace tukej::e2e
