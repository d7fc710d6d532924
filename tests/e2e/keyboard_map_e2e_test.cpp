// The real program's keyboard map in tmux: at 80x33 it shows under the lesson screen and follows
// the typed keys; a resize to 80x25 hides it with the lesson screen unchanged, back to 80x33 shows
// it again; F9 hides and shows it; without a UTF-8 locale and on an 8-colour terminal it stays
// readable. Rows 26 to 32 are the map's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_session.hpp"
#include "support/temporary_directory.hpp"

namespace tukej::e2e {
namespace {

constexpr int litForeground = pane::lightGrey;
constexpr int litBackground = pane::blue;

TmuxSession::Options tallTerminal(const std::string& term = "tmux-256color", const std::string& lang = "C.UTF-8") {
  TmuxSession::Options options = tukejProgram();
  options.rows = 33;
  options.term = term;
  options.lang = lang;
  return options;
}

bool lit(const PaneCell& cell) { return cell.foreground == litForeground && cell.background == litBackground; }

// The lit cells of the map's key rows, as their text.
std::string litKeys(const PaneScreen& screen) {
  std::string text;
  for (int row = 26; row <= 30; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (lit(screen.cell(column, row))) text += screen.text(column, row, 1);
    }
  }
  return text;
}

bool wordsShow(TmuxSession& session, const std::string& words) {
  return waitUntil(session, [&](const PaneScreen& screen) { return screen.text(5, 31, cells(words)) == words; });
}

// Rows 1 to 25 without the clock, which moves on by itself.
std::vector<std::string> lessonScreen(const PaneScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row)
    rows.push_back(row == field::clockRow ? screen.text(1, row, 54) : screen.text(row));
  return rows;
}

TEST(KeyboardMapE2e, FollowsTheKeysHidesOnAResizeAndWithF9) {
  TmuxSession session(tallTerminal());
  ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
  ASSERT_TRUE(wordsShow(session, "levý ukazovák")) << session.lastScreen().text(31);
  // The map's last row comes after its words.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(5, 32, 20) == "F9: skrýt klávesnici"; }));
  PaneScreen screen = session.lastScreen();
  EXPECT_EQ(screen.text(5, 32, 20), "F9: skrýt klávesnici");
  EXPECT_EQ(litKeys(screen), "f");
  EXPECT_TRUE(lit(screen.cell(31, 28)));
  EXPECT_EQ(screen.text(46, 28, 1), "j");
  EXPECT_EQ(screen.cell(46, 28).foreground, pane::lightCyan);     // the right index finger's keys
  EXPECT_EQ(screen.cell(16, 28).foreground, pane::lightMagenta);  // the left little finger's
  EXPECT_EQ(screen.text(6, 26, 14), " ;°   +1   ě2 ");

  session.sendText("fff");
  ASSERT_TRUE(wordsShow(session, "palec")) << session.lastScreen().text(31);
  EXPECT_EQ(litKeys(session.lastScreen()), "mezera");
  session.sendText(" j");
  ASSERT_TRUE(wordsShow(session, "pravý ukazovák")) << session.lastScreen().text(31);
  EXPECT_EQ(litKeys(session.lastScreen()), "j");
  const std::vector<std::string> tall = lessonScreen(session.lastScreen());

  session.resize(80, 25);
  // The screen is drawn anew after the resize, its model row long before the rest.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return s.rows.size() == 25 && s.text(3).find("fff jjj") != std::string::npos;
  }));
  waitUntil(session, [&tall](const PaneScreen& s) { return lessonScreen(s) == tall; });
  EXPECT_EQ(lessonScreen(session.lastScreen()), tall);
  session.sendText("j");  // typing goes on while the map is away
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return s.rows.size() == 25 && s.text(7, 7, 7) == "fff jj ";
  })) << session.lastScreen().text(7);
  session.resize(80, 33);
  ASSERT_TRUE(wordsShow(session, "pravý ukazovák")) << session.lastScreen().text(31);
  EXPECT_EQ(litKeys(session.lastScreen()), "j");
  EXPECT_EQ(session.lastScreen().text(7, 7, 7), "fff jj ");

  session.sendKeys({"F9"});
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(5, 32, 21) == "F9: ukázat klávesnici"; }));
  for (int row = 26; row <= 31; ++row) EXPECT_EQ(session.lastScreen().text(1, row, 80), std::string(80, ' ')) << row;
  session.sendKeys({"F9"});
  ASSERT_TRUE(wordsShow(session, "pravý ukazovák")) << session.lastScreen().text(31);
  EXPECT_EQ(litKeys(session.lastScreen()), "j");

  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "KONEC LEKCE 1"));
  for (int row = 26; row <= 32; ++row) EXPECT_EQ(session.lastScreen().text(1, row, 80), std::string(80, ' ')) << row;
}

// A learner's file of signs and a letter the map shows through AltGr, Shift and a dead key.
TEST(KeyboardMapE2e, LightsAltGrShiftAndTheDeadKeyForWhatTheyType) {
  fixtures::TemporaryDirectory directory;
  directory.write("znaky.txt", "@ ° ď\n");
  TmuxSession::Options options = tallTerminal();
  options.workingDirectory = directory.path().string();
  TmuxSession session(options);
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "znaky.txt");
  ASSERT_TRUE(wordsShow(session, "@: AltGr pravým palcem + v levý ukazovák")) << session.lastScreen().text(31);
  PaneScreen screen = session.lastScreen();
  EXPECT_EQ(litKeys(screen), "v@AltGr");
  EXPECT_EQ(screen.text(48, 30, 9), "  AltGr  ");  // on the bottom row, right of the space bar

  session.sendText("@ ");
  ASSERT_TRUE(wordsShow(session, "°: AltGr pravým palcem + y levý malíček")) << session.lastScreen().text(31);
  EXPECT_EQ(litKeys(session.lastScreen()), "y°AltGr");
  // On the key the shifted ° stands for the dead ring, which needs a space after it.
  EXPECT_EQ(session.lastScreen().text(6, 26, 4), " ;° ");

  session.sendText("° ");
  ASSERT_TRUE(wordsShow(session, "ď: Shift + »´« (háček) pravý malíček, pak d levý prostředník"))
      << session.lastScreen().text(31);
  screen = session.lastScreen();
  EXPECT_EQ(litKeys(screen), "1´ˇ2d1 Shift");
  EXPECT_EQ(screen.cell(67, 26).foreground, litForeground);  // the dead key, left of Backspace
  EXPECT_EQ(screen.cell(68, 26).foreground, litForeground);
}

TEST(KeyboardMapE2e, ReadableWithoutUtf8AndOnAnEightColourTerminal) {
  TmuxSession session(tallTerminal("xterm", "C"));
  ASSERT_TRUE(session.waitForText("QWERTZ ********")) << session.lastScreen().text(1);
  answer(session, "1");
  ASSERT_TRUE(session.waitForText("fff jjj fff")) << session.lastScreen().text(3);
  session.sendText("fff");
  ASSERT_TRUE(wordsShow(session, "palec")) << session.lastScreen().text(31);
  const PaneScreen screen = session.lastScreen();
  for (int row = 26; row <= 32; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char32_t c = screen.cell(column, row).character;
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "column " << column << ", row " << row;
    }
  }
  EXPECT_EQ(screen.text(6, 26, 14), " ;o   +1   e2 ");
  EXPECT_EQ(litKeys(screen), "mezera");
  // The bright finger colours come as bold on eight colours: the left little finger's a.
  EXPECT_EQ(screen.cell(16, 28).foreground, 5);
  EXPECT_TRUE(screen.cell(16, 28).bold);
  session.sendText(" ");
  ASSERT_TRUE(wordsShow(session, "pravy ukazovak")) << session.lastScreen().text(31);
  EXPECT_EQ(session.lastScreen().cell(46, 28).foreground, litForeground);
  EXPECT_EQ(session.lastScreen().cell(46, 28).background, litBackground);
}

}  // namespace
}  // namespace tukej::e2e
