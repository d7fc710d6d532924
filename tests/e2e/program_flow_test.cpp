// The built program's main flow in a real terminal: the menu of both keyboard variants, the range
// message, a typed lesson line with its colours and figures, the report, and the way out.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_session.hpp"
#include "support/temporary_directory.hpp"
#include "support/web_article.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

// The lesson table with %c for the cells of lessons 21 (row 1) and 12 (row 2).
constexpr const char* tableRows[] = {
    " 1= d f j k   11= t          21= %c          31= č          41= ďťňó        ",
    " 2= s l       12= %c          22= OPAKOVÁNÍ  32= í          42= ŠĎŽ..       ",
    " 3= a ů       13= ú q        23= b          33= OPAKOVÁNÍ  43= ?:!/()      ",
    " 4= g h       14= OPAKOVÁNÍ  24= n          34= š          44= 0..9%%§      ",
    " 5= r u       15= OPAKOVÁNÍ  25= OPAKOVÁNÍ  35= é                          ",
    " 6= e i ,     16= v          26= Pr.VELKÁ   36= ě                          ",
    " 7= OPAKOVÁNÍ 17= m          27= Lev.VELKÁ  37= OPAK.ěščřáíé               ",
    " 8= o .       18= OPAKOVÁNÍ  28= ř          38= OPAKOVÁNÍ                  ",
    " 9= p         19= c          29= á          39= ž                          ",
    "10= OPAKOVÁNÍ 20= x w        30= OPAKOVÁNÍ  40= ý                          ",
};

std::string format(const char* pattern, char letter) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, letter);
  return text;
}

// The rows of the closing notice must stay readable in the terminal after the exit.
void expectClosingNotice(const PaneScreen& screen) {
  const auto top = screen.find("*******  Informace o programu tukej ***");
  ASSERT_TRUE(top.has_value()) << screen.text(2);
  const int first = top->second;
  EXPECT_EQ(top->first, 1);
  EXPECT_EQ(screen.text(1, first + 10, 73), std::string(72, '*') + " ");
  for (int row = first + 1; row < first + 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.text(1, row, 2), "**");
    EXPECT_EQ(screen.text(71, row, 3), "** ");
  }
  EXPECT_TRUE(screen.contains("Autoři programu tukej")) << screen.text(first + 2);
}

struct VariantCase {
  const char* arguments;
  char titleLetter;
  char lesson12;
  char lesson21;
};

TEST(ProgramMenu, ShowsTheLessonTableOfEachKeyboardVariant) {
  const VariantCase cases[] = {
      {"", 'Z', 'z', 'y'}, {"z", 'Z', 'z', 'y'}, {"Y", 'Y', 'y', 'z'}, {"yes please", 'Y', 'y', 'z'}};
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(std::string("arguments: ") + c.arguments);
    TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, c.arguments));
    ASSERT_TRUE(session.waitForText("?: ")) << session.lastScreen().text(1);
    const PaneScreen screen = session.capture();
    const std::string title = format("********  Učení psaní na stroji klávesnice QWERT%c ********", c.titleLetter);
    EXPECT_EQ(screen.text(1, 1, cells(title) + 1), title + " ");
    EXPECT_EQ(screen.text(1, 3, 12), "OBSAH LEKCÍ:");
    for (int i = 0; i < 10; ++i) {
      std::string expected = format(tableRows[i], i == 0 ? c.lesson21 : c.lesson12);
      EXPECT_EQ(screen.text(1, 5 + i, 76), expected + " ") << "table row " << i + 1;
    }
    // Every cell in light grey on black, the Czech letters included.
    for (const auto& [column, row] : {std::pair{66, 5}, std::pair{68, 8}, std::pair{69, 8}, std::pair{58, 11}}) {
      EXPECT_EQ(screen.cell(column, row).foreground, pane::lightGrey) << column << "," << row;
      EXPECT_EQ(screen.cell(column, row).background, 0) << column << "," << row;
    }
    answer(session, "");
    EXPECT_EQ(session.waitForExit(), 0);
  }
}

TEST(ProgramMenu, ANumberOutOfRangeAsksAgainAndAnEmptyAnswerEndsTheProgramSane) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(session.waitForText("?: "));
  const auto prompt = session.capture().find("?: ");
  ASSERT_TRUE(prompt.has_value());
  EXPECT_EQ(session.waitForCursor({4, prompt->second, true}), (PaneCursor{4, prompt->second, true}));

  answer(session, "45");
  ASSERT_TRUE(session.waitForText(" Číslo lekce není v rozsahu 1 az 44.")) << session.lastScreen().text(24);
  // The message and the new prompt follow the old answer on the same screen.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(1, 25, 3) == "?: "; }))
      << session.lastScreen().text(25);
  const PaneScreen screen = session.capture();
  const auto message = screen.find(" Číslo lekce");
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(screen.text(1, message->second - 2, 5), "?: 45");
  const std::string prompt2 = "* Zadejte číslo požadované lekce (1..44)";
  EXPECT_EQ(screen.text(1, message->second + 2, cells(prompt2)), prompt2);
  EXPECT_EQ(session.waitForCursor({4, 25, true}), (PaneCursor{4, 25, true}));

  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  EXPECT_TRUE(session.cursor().visible);
  expectClosingNotice(session.capture());
}

TEST(ProgramMenu, AnUnknownArgumentSaysSoAndEndsWithStatusOne) {
  // Near misses of the help and version options are unknown arguments as well.
  for (const char* arguments : {"x", "''", "Qwerty", "-v", "-help", "--verze", "help"}) {
    SCOPED_TRACE(arguments);
    TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, arguments));
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_TRUE(session.waitForText("Neznamy parametr.")) << session.lastScreen().text(1);
    EXPECT_TRUE(session.lastScreen().contains("Zadejte Z pro QWERTZ nebo Y pro QWERTY klavesnici."));
    EXPECT_FALSE(session.lastScreen().contains("OBSAH"));
    EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  }
}

// The figures row after `errors` errors in `typed` keys: last ten, per line, total, rate.
std::string figures(int errors, int perLine, int typed) {
  char text[64];
  std::snprintf(text, sizeof text, "%3d = %3d / řádek  Celkem %3d = %5.2f %%", errors, perLine, errors,
                typed > 0 ? errors * 100.0 / typed : 0.0);
  return text;
}

TEST(ProgramLesson, ALineWithOneWrongKeyShowsItsColoursFiguresAndReport) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
  PaneScreen screen = session.capture();
  const std::string model = modelLine(screen);
  const std::string firstLine = "Cvičení:  1,   řádek:  1 z ";
  EXPECT_EQ(screen.text(field::counterColumn, field::counterRow, cells(firstLine)), firstLine);
  EXPECT_EQ(screen.text(5, 22, 15), "╠═ NÁPOVĚDA ═══");
  EXPECT_EQ(screen.cell(field::modelColumn, field::modelRow).background, pane::blue);
  EXPECT_EQ(screen.cell(field::modelColumn + 1, field::modelRow).foreground, pane::yellow);
  EXPECT_FALSE(session.cursor().visible);
  ASSERT_FALSE(model.empty());
  ASSERT_EQ(model.find_first_of("#"), std::string::npos);

  session.sendText("#");  // no lesson 1 line holds it
  // The typing row is drawn after the status row: the key's whole update is on the screen.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return statusShows(s, true) && s.text(field::modelColumn, field::typingRow, 1) == "#";
  })) << session.lastScreen().text(field::statusRow);
  screen = session.lastScreen();
  EXPECT_EQ(screen.text(field::modelColumn, field::typingRow, 1), "#");
  EXPECT_EQ(screen.cell(field::modelColumn, field::typingRow).foreground, pane::lightMagenta);
  EXPECT_EQ(screen.text(field::lineErrorsColumn, field::statusRow, 3), "  1");
  EXPECT_EQ(screen.text(field::figuresColumn, field::figuresRow, cells(figures(1, 1, 1))), figures(1, 1, 1));
  EXPECT_EQ(screen.cell(field::modelColumn, field::modelRow).background, pane::blue) << "a wrong key moved the cursor";

  session.sendText(model);
  const int length = cells(model);
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, length) == model && statusShows(s, false);
  })) << session.lastScreen().text(field::typingRow);
  screen = session.lastScreen();
  for (int column = field::modelColumn; column < field::modelColumn + length; ++column) {
    if (screen.cell(column, field::typingRow).character == U' ') continue;
    EXPECT_EQ(screen.cell(column, field::typingRow).foreground, pane::cyan) << "column " << column;
  }
  EXPECT_EQ(screen.text(field::lineErrorsColumn, field::statusRow, 3), "  1");
  // The cursor stands after the line's last character, its markers above and below it.
  const int after = field::modelColumn + length;
  EXPECT_EQ(screen.cell(after, field::modelRow).background, pane::blue);
  EXPECT_EQ(screen.text(after, field::modelRow - 1, 1), "|");
  EXPECT_EQ(screen.text(after, field::modelRow + 1, 1), "|");

  session.sendKeys({"Enter"});
  const std::string nextCounter =
      "Cvičení:  1,   řádek:  2 z " + screen.text(field::counterColumn + 27, field::counterRow, 4);
  // The new line's counter and its typing row emptied, which is drawn last.
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::counterColumn, field::counterRow, 31) == nextCounter &&
           s.text(field::modelColumn, field::typingRow, 69) == std::string(69, ' ');
  })) << session.lastScreen().text(field::counterRow);
  screen = session.lastScreen();
  EXPECT_EQ(screen.text(field::modelColumn, field::typingRow, 69), std::string(69, ' '));
  EXPECT_EQ(screen.text(field::lineErrorsColumn, field::statusRow, 3), " 0 ");
  EXPECT_TRUE(statusShows(screen, false));
  EXPECT_EQ(screen.text(field::figuresColumn, field::figuresRow, 39), figures(1, 1, length + 1));
  EXPECT_NE(modelLine(screen), model);

  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "****************** KONEC LEKCE 1 *************************"))
      << session.lastScreen().text(1);
  screen = session.lastScreen();
  char typed[64];
  std::snprintf(typed, sizeof typed, "  Skutečně napsáno %4d znaků.", length + 1);
  EXPECT_EQ(screen.text(1, 4, 30), typed);
  EXPECT_EQ(screen.text(1, 3, 14), "  Délka lekce ");
  char errors[64];
  std::snprintf(errors, sizeof errors, "  Počet chyb   1 = %5.2f%% chyb.", 100.0 / (length + 1));
  EXPECT_EQ(screen.text(1, 5, 31), errors);
  EXPECT_EQ(screen.text(1, 7, 19), "  Rychlost psaní = ");
  EXPECT_EQ(screen.text(1, 9, 14), "  Hrubé úhozy ");
  // The wrong key stood at the model's first character; a lesson under a minute has no estimate.
  EXPECT_EQ(screen.text(1, 10, 80).rfind("  Nejvíc chyb: ", 0), 0u) << screen.text(1, 10, 80);
  EXPECT_NE(screen.text(1, 10, 80).find(" 1× (psáno #)"), std::string::npos) << screen.text(1, 10, 80);
  EXPECT_EQ(screen.text(1, 11, 27), "  F5 = procvičit tyto znaky");
  EXPECT_EQ(screen.text(1, 13, 24), "--- Stiskněte ENTER ----");

  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  EXPECT_TRUE(session.cursor().visible);
  expectClosingNotice(session.capture());
}

// Ctrl-C, Ctrl-Q and Ctrl-X arrive as keys, not as a break or flow control, and end the lesson.
TEST(ProgramLesson, EveryLeaveKeyLeadsToTheReportAndBackToTheMenu) {
  TmuxSession session(tukejProgram());
  for (const char* key : {"C-c", "C-q", "C-x", "Escape"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(openLesson(session, 2));
    session.sendKeys({key});
    ASSERT_TRUE(session.waitForText("****************** KONEC LEKCE 2 ***")) << session.lastScreen().text(1);
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  }
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
}

struct SwitchCase {
  const char* arguments;
  int from;
  const char* key;
  int to;
  char drilled;  // a letter the new lesson's first line repeats, 0 to skip
};

// The neighbouring lesson comes from its own file, the keyboard variant's for lessons 12 to 22.
TEST(ProgramLesson, PageKeysSwitchToTheNeighbouringLessonAcrossFiles) {
  const SwitchCase cases[] = {
      {"", 11, "NPage", 12, 'z'}, {"y", 11, "NPage", 12, 'y'}, {"", 23, "PPage", 22, 0}, {"y", 22, "NPage", 23, 'b'}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " lesson " + std::to_string(c.from) + " " + c.key);
    TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, c.arguments));
    ASSERT_TRUE(openLesson(session, c.from));
    session.sendKeys({c.key});
    char counter[32];
    std::snprintf(counter, sizeof counter, "Cvičení:%3d,   řádek:  1 z ", c.to);
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return s.text(field::counterColumn, field::counterRow, cells(counter)) == counter;
    })) << session.lastScreen().text(field::counterRow);
    EXPECT_FALSE(session.lastScreen().contains("KONEC LEKCE"));
    if (c.drilled != 0) {
      EXPECT_NE(modelLine(session.lastScreen()).find(std::string(3, c.drilled)), std::string::npos)
          << modelLine(session.lastScreen());
    }
  }
}

using fixtures::TemporaryDirectory;

// The program started in the directory, where it looks for lesson files first.
TmuxSession::Options tukejProgramIn(const TemporaryDirectory& directory) {
  TmuxSession::Options options = tukejProgram();
  options.workingDirectory = directory.path().string();
  return options;
}

// From the menu: answers with a file's name and waits for the whole lesson screen with the
// file's first line on the model line.
bool openFile(TmuxSession& session, const std::string& name, const std::string& firstLine) {
  if (!session.waitForText("?: ")) return false;
  answer(session, name);
  return waitUntil(session, [&](const PaneScreen& s) { return lessonDrawn(s) && modelLine(s) == firstLine; });
}

TEST(ProgramLesson, ABuiltInFileInTheWorkingDirectoryComesFirst) {
  TemporaryDirectory directory;
  // Code page 852 with DOS line ends: "Nápověda ř", then the line "abc ďé".
  directory.write("CVIC1.TXT",
                  "$LEKCE:01\r\nN\xa0pov\xd8"
                  "da \xfd\r\nabc \xd4\x82\r\n\x1a");
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(openLesson(session, 1));
  // The screen may still be arriving in pieces: it is read once all that is looked at is drawn.
  waitUntil(session, [](const PaneScreen& s) {
    return modelLine(s) == "abc ďé" && s.text(field::modelColumn, 23, 11) == "Nápověda ř " &&
           s.contains("řádek:  1 z   1 ");
  });
  const PaneScreen screen = session.lastScreen();
  EXPECT_EQ(modelLine(screen), "abc ďé");
  EXPECT_EQ(screen.text(field::modelColumn, 23, 11), "Nápověda ř ");
  EXPECT_EQ(screen.cell(field::modelColumn, 23).foreground, pane::white);
  EXPECT_TRUE(screen.contains("řádek:  1 z   1 ")) << screen.text(field::counterRow);
}

TEST(ProgramLesson, ALearnersOwnFileIsTypedAndNamedInTheReport) {
  TemporaryDirectory directory;
  directory.write("moje.txt", "Příliš žluťoučký kůň\núpěl ďábelské ódy.\n");
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(openFile(session, "  moje.txt\t ", "Příliš žluťoučký kůň")) << session.lastScreen().text(field::modelRow);
  EXPECT_TRUE(session.lastScreen().contains("Cvičení:  0,   řádek:  1 z   2 "))
      << session.lastScreen().text(field::counterRow);
  session.sendText("Příliš");
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, 6) == "Příliš" && statusShows(s, false);
  })) << session.lastScreen().text(field::typingRow);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "******** KONEC LEKCE - EXT. SOUBOR: moje.txt")) << session.lastScreen().text(1);
  EXPECT_TRUE(session.lastScreen().contains("  Skutečně napsáno    6 znaků."));
  EXPECT_TRUE(session.lastScreen().contains("  Počet chyb   0 =  0.00% chyb."));
}

// An article saved from a web page, typed to the end of its first paragraph: the 278 characters
// come in five lines of whole words, each typed once, and the report counts what was shown.
TEST(ProgramLesson, AWebArticleIsTypedInWholeWordsAndTheSummaryNamesItsFile) {
  TemporaryDirectory directory;
  std::filesystem::create_directories(directory.path() / "stažené");
  directory.write("stažené/dobrovolnictví v česku.txt", fixtures::webArticle);
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(openFile(session, "stažené/dobrovolnictví v česku.txt", fixtures::webArticleTitle))
      << session.lastScreen().text(field::modelRow);
  EXPECT_TRUE(session.lastScreen().contains("Cvičení:  0,   řádek:  1 z   9 "))
      << session.lastScreen().text(field::counterRow);
  std::vector<std::string> lines = {fixtures::webArticleTitle};
  lines.insert(lines.end(), std::begin(fixtures::webArticleFirstParagraphLines),
               std::end(fixtures::webArticleFirstParagraphLines));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) { return modelLine(s) == lines[i]; }))
        << session.lastScreen().text(field::modelRow);
    session.sendText(lines[i]);
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return s.text(field::modelColumn, field::typingRow, cells(lines[i])) == lines[i] && statusShows(s, false);
    })) << session.lastScreen().text(field::typingRow);
    session.sendKeys({"Enter"});
  }
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return modelLine(s).rfind("Nejčastěji jde", 0) == 0; }))
      << session.lastScreen().text(field::modelRow);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "******** KONEC LEKCE - EXT. SOUBOR: stažené/dobrovolnictví v česku.txt"))
      << session.lastScreen().text(1);
  const PaneScreen report = session.lastScreen();
  EXPECT_TRUE(report.contains("  Délka lekce   9 řádků, celkem  435 znaků")) << report.text(3);  // 22 + 274 + 139
  EXPECT_TRUE(report.contains("  Skutečně napsáno  296 znaků.")) << report.text(4);
  EXPECT_TRUE(report.contains("  Počet chyb   0 =  0.00% chyb.")) << report.text(5);

  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  const PaneScreen end = session.capture();
  const auto summary = end.find("Dnešní cvičení:");
  ASSERT_TRUE(summary.has_value()) << end.text(13);
  // The file's own name cut to 20 characters, in the label's 31 columns; 296 keys, no error.
  const std::string row = "  dobrovolnictví v čes" + std::string(11, ' ') + "    296   0.00 %";
  EXPECT_EQ(end.text(1, summary->second + 2, cells(row)), row);
}

// The coach in a real terminal: a lesson typed with a known wrong key shows the strokes block, F5
// opens the drill of the missed key, the drill is typed and reported, Enter returns to the menu,
// and the program's end leaves the day's summary below the closing notice.
TEST(ProgramLesson, TheCoachReportsStrokesDrillsTheMissedKeyAndSumsUpTheRun) {
  TemporaryDirectory directory;
  directory.write("slova.txt", "řeka kůra\nlev pes\n");
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(openFile(session, "slova.txt", "řeka kůra")) << session.lastScreen().text(field::modelRow);
  session.sendText("r");  // for ř
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return statusShows(s, true); }));
  session.sendText("řeka kůra");
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, 9) == "řeka kůra" && statusShows(s, false);
  })) << session.lastScreen().text(field::typingRow);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "******** KONEC LEKCE - EXT. SOUBOR: slova.txt")) << session.lastScreen().text(1);
  PaneScreen screen = session.lastScreen();
  const std::string strokes = "  Hrubé úhozy 10, chyb 1, čistých úhozů ";
  EXPECT_EQ(screen.text(1, 9, cells(strokes)), strokes);
  EXPECT_NE(screen.text(9).find(" za minutu, přesnost 90.00 %"), std::string::npos) << screen.text(9);
  // Seconds of typing give no exam estimate.
  EXPECT_EQ(screen.text(1, 10, 30), "  Nejvíc chyb: ř 1× (psáno r) ");
  EXPECT_EQ(screen.text(1, 11, 28), "  F5 = procvičit tyto znaky ");
  EXPECT_EQ(screen.text(1, 13, 24), "--- Stiskněte ENTER ----");

  session.sendKeys({"F5"});
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return lessonDrawn(s) && s.contains("Procvičení chyb ze souboru slova.txt: ř");
  })) << session.lastScreen().text(23);
  screen = session.lastScreen();
  // The one word with ř three times a line, between the others: as many different lines as there
  // are ways to open one and words to follow it.
  EXPECT_TRUE(screen.contains("Cvičení:  0,   řádek:  1 z   6 ")) << screen.text(field::counterRow);
  const std::string drillLine = modelLine(screen);
  ASSERT_EQ(drillLine.rfind("řeka ", 0), 0u) << drillLine;
  session.sendText(drillLine);
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, cells(drillLine)) == drillLine && statusShows(s, false);
  })) << session.lastScreen().text(field::typingRow);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "******** KONEC PROCVIČENÍ CHYB: slova.txt")) << session.lastScreen().text(1);
  screen = session.lastScreen();
  const std::string drillStrokes = "  Hrubé úhozy " + std::to_string(cells(drillLine)) + ", chyb 0, ";
  EXPECT_EQ(screen.text(1, 9, cells(drillStrokes)), drillStrokes);
  EXPECT_EQ(screen.text(1, 11, 24), "--- Stiskněte ENTER ----") << "no misses, no F5";

  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  screen = session.capture();
  expectClosingNotice(screen);
  const auto summary = screen.find("Dnešní cvičení:");
  ASSERT_TRUE(summary.has_value()) << screen.text(13);
  const auto notice = screen.find(std::string(72, '*'));
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(summary->second, notice->second + 1) << "right below the closing notice";
  const std::string lessonRow = "  slova.txt                           10  10.00 %";
  EXPECT_EQ(screen.text(1, summary->second + 2, cells(lessonRow)), lessonRow);
  const std::string drillRow = "  procvičení slova.txt                ";
  EXPECT_EQ(screen.text(1, summary->second + 3, cells(drillRow)), drillRow);
}

struct MissingFileCase {
  const char* name;
  bool errorsToFile;
};

// The message on a missing file lands on the cleared grid, or as UTF-8 in standard error's file.
TEST(ProgramLesson, AMissingFileIsReportedOnStandardErrorAndAnyKeyReturnsToTheMenu) {
  const MissingFileCase cases[] = {{"standard error on the terminal", false}, {"standard error to a file", true}};
  for (const MissingFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    const std::string errors = (directory.path() / "errors").string();
    TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, c.errorsToFile ? "2>" + errors : ""));
    ASSERT_TRUE(session.waitForText("?: "));
    answer(session, "chybí.txt");
    const std::string message = "CHYBA: Nemohu najit soubor: chybí.txt";
    if (c.errorsToFile) {
      ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return !s.contains("OBSAH"); }));
      std::string written;
      for (int i = 0; i < 100 && written.empty(); ++i) {
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        written = text.str();
        if (written.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_EQ(written, message + "\n");
      EXPECT_FALSE(session.capture().contains("CHYBA"));
    } else {
      ASSERT_TRUE(session.waitForText(message)) << session.lastScreen().text(1);
      EXPECT_EQ(session.lastScreen().find(message), std::make_pair(1, 1));
    }
    session.sendKeys({"F1"});  // an extended key, taken whole
    ASSERT_TRUE(session.waitForText("?: "));
    const auto prompt = session.capture().find("?: ");
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(session.lastScreen().text(1, prompt->second, 10), "?:        ") << "a stray key reached the prompt";
    answer(session, "");
    EXPECT_EQ(session.waitForExit(), 0);
  }
}

// A file that would take minutes to read whole: one line, empty lines beyond the first 64 KiB
// (which tell a text from a file that is none), then 20 GB of zeros (sparse).
std::string writeHugeFile(const TemporaryDirectory& directory) {
  directory.write("obrovsky.txt", "fff jjj\n" + std::string(70'000, '\n'));
  const std::string path = (directory.path() / "obrovsky.txt").string();
  std::filesystem::resize_file(path, 20'000'000'000ULL);
  return path;
}

TEST(ProgramLesson, AHugeFileLoadsWithinASecondAndTheMenuComesBack) {
  TemporaryDirectory directory;
  writeHugeFile(directory);
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "obrovsky.txt");
  EXPECT_TRUE(waitUntil(
      session, [](const PaneScreen& s) { return modelLine(s) == "fff jjj"; }, learnerSecond))
      << session.lastScreen().text(field::modelRow);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("KONEC LEKCE - EXT. SOUBOR: obrovsky.txt")) << session.lastScreen().text(1);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
}

// Whether the process holds the file open.
bool holdsOpen(pid_t pid, const std::string& path) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
  }
  return false;
}

// Stops the program while it has the file open, which it has only while loading it; false when
// the load was missed (over before the program could be caught in it).
bool stopDuringTheLoad(pid_t pid, const std::string& path, TmuxSession& session) {
  for (;;) {
    kill(pid, SIGSTOP);
    for (char state = processStateOf(pid); state != 'T'; state = processStateOf(pid)) {
      if (state == 0) return false;
      std::this_thread::yield();
    }
    if (holdsOpen(pid, path)) return true;
    kill(pid, SIGCONT);
    if (session.capture().contains("PŘEDLOHA")) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The load is caught with the program stopped inside it; SIGTERM then ends the program before the
// load would have finished and shown the lesson, through the normal exit steps.
TEST(ProgramLesson, SigtermDuringALoadEndsTheProgramAtOnce) {
  TemporaryDirectory directory;
  const std::string path = writeHugeFile(directory);
  TmuxSession session(tukejProgramIn(directory));
  ASSERT_TRUE(session.waitForText("?: "));
  const pid_t pid = programPid(session);
  ASSERT_NE(pid, 0);
  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    answer(session, "obrovsky.txt");
    caught = stopDuringTheLoad(pid, path, session);
    if (caught) break;
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitForText("KONEC LEKCE"));
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  }
  ASSERT_TRUE(caught) << "the load was never caught";
  kill(pid, SIGTERM);
  kill(pid, SIGCONT);
  EXPECT_EQ(session.waitForExit(learnerSecond), 128 + SIGTERM);
  EXPECT_TRUE(session.terminalIsSane());
  EXPECT_FALSE(session.capture().contains("STATISTIKA")) << "the load went on to the lesson";
}

// The wall clock's time of day, in whole seconds and milliseconds.
struct WallReading {
  std::time_t seconds;
  long milliseconds;
};

WallReading readWallClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return {now.tv_sec, now.tv_nsec / 1'000'000};
}

std::string clockText(std::time_t seconds) {
  tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// Sleeps until the wall clock stands at the given millisecond of a second; returns that second.
std::time_t sleepUntilMillisecond(long millisecond) {
  for (;;) {
    const WallReading now = readWallClock();
    if (now.milliseconds >= millisecond && now.milliseconds < millisecond + 20) return now.seconds;
    const long wait = (millisecond - now.milliseconds + 1000) % 1000;
    std::this_thread::sleep_for(std::chrono::milliseconds(wait == 0 ? 1 : wait));
  }
}

// The first key shows the clock at (00:00:00); a wrong key's beep just before a whole second
// still lets the new second show within 0.2 s of it.
TEST(ProgramLesson, TheClockShowsEachSecondAsTheWallClockReachesIt) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  ASSERT_EQ(model.find('#'), std::string::npos);
  sleepUntilMillisecond(100);
  session.sendText(model.substr(0, 1));
  EXPECT_TRUE(waitUntil(
      session, [](const PaneScreen& s) { return s.text(field::clockColumn + 10, field::clockRow, 10) == "(00:00:00)"; },
      std::chrono::milliseconds(800)))
      << session.lastScreen().text(field::clockRow);

  const std::time_t second = sleepUntilMillisecond(950);
  session.sendText("#");  // a wrong key: its 100 ms beep runs over the whole second
  const std::string expected = clockText(second + 1);
  std::string shown;
  WallReading seen{};
  do {
    shown = session.capture().text(field::clockColumn, field::clockRow, 8);
    seen = readWallClock();
  } while (shown != expected && seen.seconds <= second + 2);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(seen.seconds, second + 1);
  EXPECT_LT(seen.milliseconds, 200) << "the new second showed late";
  EXPECT_TRUE(statusShows(session.lastScreen(), true));
}

}  // namespace
}  // namespace tukej::e2e
