// The exam copy in the built program: tukej --exam in tmux, a one-minute copy typed with known
// faults and a correction until the time runs out, the result screen, F2 at the menu's prompt,
// the summary and a sane terminal; tukej --grade on files, as text and as JSON, and its answers
// to bad input, without a terminal.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "program_session.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

// Drives the exam copy through its screens in tmux and the grader through a pipe, with one model
// text for both. Its first line is the title, and the two lines after it form one paragraph, typed
// as a single line with a space between. The screen tests wait for a drawn state before sending
// the next keys, since input and drawing run apart. The expected numbers follow from the strokes
// and faults in the typed text, so a change to either text changes them.
constexpr const char* examText =
    "Zkušební text\n"
    "\n"
    "Dnes ráno přijel vlak.\n"
    "Na nádraží čekali lidé.\n"
    "\n"
    "Potom šli všichni domů.\n";

TEST(ExamE2e, AOneMinuteCopyWithKnownFaultsIsGradedWhenTheTimeRunsOut) {
  const fixtures::TemporaryDirectory directory;
  directory.write("opis-01.txt", examText);  // the current directory is looked at first
  TmuxSession::Options options = tukejProgram({{"TUKEJ_SOUND", "off"}}, "--exam");
  options.workingDirectory = directory.path().string();
  TmuxSession session(options);
  // The list of texts down to its prompt, where the cursor waits.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.contains("TEXTY K OPISU:") && s.contains("?: "); }))
      << session.lastScreen().text(1);
  EXPECT_EQ(session.lastScreen().text(1, 5, 18), " 1= Zkušební text ");
  // The first answer picks text 1 and the second a length of one minute, as the clock's 01:00
  // confirms below. The third prompt is passed with an empty answer.
  answer(session, "1");
  answer(session, "1");
  answer(session, "");
  // The title is drawn before the status row.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    return s.contains("******** OPIS: Zkušební text") && s.contains("Zbývá 01:00    Úhozy 0 ");
  })) << session.lastScreen().text(1);

  session.sendText("Dnes rano přijel vlax");
  // The backspace takes away the x before the right k is typed, so that slip is neither in the
  // copy nor among the faults. "rano" and "lidi" stay wrong on purpose.
  session.sendKeys({"BSpace"});
  session.sendText("k. Na nádraží čekali lidi.");
  // The count of strokes, the copy and the model's pointer come in one update, in any order.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) {
    // The copy has 46 characters, and its two capitals add a stroke each for Shift, which makes
    // 48. The wrong x and the backspace add nothing. The space after the number keeps a longer
    // number from matching.
    return s.contains("Úhozy 48 ") && s.text(4, 12, 46) == "Dnes rano přijel vlak. Na nádraží čekali lidi." &&
           s.text(1, 4, 26) == "►  Na nádraží čekali lidé.";
  })) << session.lastScreen().text(23);
  const PaneScreen typing = session.lastScreen();
  EXPECT_EQ(typing.text(4, 12, 46), "Dnes rano přijel vlak. Na nádraží čekali lidi.");
  EXPECT_EQ(typing.text(1, 4, 26), "►  Na nádraží čekali lidé.");
  // Any time from 00:50 to 00:59 matches, which shows that the clock is running without depending
  // on the exact second.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.contains("Zbývá 00:5"); }));

  // The copy is not ended by a key, so the wait has to outlast the full minute; 75 seconds leave a
  // margin.
  ASSERT_TRUE(session.waitForText("******** VÝSLEDEK OPISU: Zkušební text", std::chrono::seconds(75)))
      << session.lastScreen().text(1);
  ASSERT_TRUE(waitForReport(session, "******** VÝSLEDEK OPISU: Zkušební text")) << session.lastScreen().text(25);
  const PaneScreen result = session.lastScreen();
  // Two faults at 10 strokes take 20 from 48 and leave 28 in one minute. The error rate is 2 / 48
  // = 4.166 %, cut to 4,16 and not rounded, and the accuracy is the rest to 100.
  const char* rows[] = {
      "  Délka opisu 1 min; trest za chybu 10 úhozů.",
      "  Hrubé úhozy 48, chyb 2, čistých úhozů 28 za minutu.",
      "  Chybovost 4,16 %, přesnost 95,84 %.",
      "",
      "  Výsledek zkoušky se dává jen opisu na 10 nebo 20 minut.",
      "",
      "  Chyby (2):",
      "  ř. 1: ráno → rano",
      "  ř. 1: lidé. → lidi.",
  };
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(result.text(1, 3 + i, cells(rows[i])), rows[i]) << "row " << 3 + i;
  }
  EXPECT_EQ(result.text(1, 25, 24), "--- Stiskněte ENTER ----");

  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  // The prompt is waited for on its own row, because the heading of the menu can be on the screen
  // before the rows below it.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(1, 21, 3) == "?: "; }));
  EXPECT_EQ(session.lastScreen().text(1, 20, 28), "  F2 = opis na čas (zkouška)");
  session.sendKeys({"F2"});
  ASSERT_TRUE(session.waitForText("TEXTY K OPISU:")) << session.lastScreen().text(1);
  // An empty answer leaves the list of texts for the menu, and a second one at the menu ends the
  // program.
  answer(session, "");
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  const PaneScreen closing = session.capture();
  EXPECT_TRUE(closing.contains("Dnešní cvičení:"));
  // The summary sets the faults against the 46 characters, not the 48 strokes: 2 / 46 = 4.347 %,
  // rounded to 4.35. Its accuracy is still the one from the result screen.
  EXPECT_TRUE(closing.contains("  opis: Zkušební text                 46   4.35 %              28   95.84 %"))
      << closing.text(15);
}

// Stopped from the shell for five seconds and continued, the copy comes back as it was and its
// clock has not run meanwhile.
TEST(ExamE2e, ACopyStoppedAndContinuedKeepsItsTextAndItsTime) {
  const fixtures::TemporaryDirectory directory;
  directory.write("opis-01.txt", examText);
  TmuxSession::Options options;
  // An interactive shell gives the job control that stopping and "fg" need. Its startup files are
  // skipped so that they can't replace the prompt the test waits for.
  options.command = "bash --norc --noprofile --noediting -i";
  options.environment = {{"TUKEJ_SOUND", "off"}, {"PS1", "shell$ "}};
  options.workingDirectory = directory.path().string();
  TmuxSession session(options);
  ASSERT_TRUE(session.waitForText("shell$ ")) << session.lastScreen().text(1);
  answer(session, std::string(TUKEJ_PROGRAM) + " --exam");
  ASSERT_TRUE(session.waitForText("TEXTY K OPISU:")) << session.lastScreen().text(1);
  answer(session, "1");
  answer(session, "1");
  answer(session, "");
  ASSERT_TRUE(session.waitForText("******** OPIS: Zkušební text"));
  // The session's own process is the shell here, so the program to be stopped is looked up as its
  // child.
  const pid_t program = childOf(programPid(session));
  ASSERT_NE(program, 0);
  session.sendText("Dnes ráno");
  // Nine characters and one Shift for the capital make ten strokes.
  ASSERT_TRUE(session.waitForText("Úhozy 10 ")) << session.lastScreen().text(23);

  // SIGTSTP can be caught, unlike SIGSTOP, so the program has a chance to put the terminal in
  // order before it stops.
  kill(program, SIGTSTP);
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    // Both conditions are needed: the process must really be stopped, and the shell must be back
    // at its prompt to take the "fg".
    return processStateOf(program) == 'T' && stoppedAtPrompt(s, "shell$ ");
  })) << session.lastScreen().text(1);
  std::this_thread::sleep_for(std::chrono::seconds(5));
  answer(session, "fg");
  // The model's row, drawn before the copy's, holds the same words.
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return s.text(4, 12, 9) == "Dnes ráno"; }))
      << session.lastScreen().text(12);
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("Ukončit opis?"));
  session.sendKeys({"Enter"});
  ASSERT_TRUE(waitForReport(session, "******** VÝSLEDEK OPISU: Zkušební text")) << session.lastScreen().text(1);
  const std::string length = session.lastScreen().text(1, 3, 40);
  ASSERT_EQ(length.rfind("  Délka opisu 1 min, ukončen po 0:0", 0), 0u) << length;
  // The check above fixes the time to below ten seconds, so the digit after the six characters of
  // "po 0:0" is the whole count. With the pause counted in, it would be at least 5.
  const char secondsUsed = length[length.find("po 0:0") + 6];
  EXPECT_LT(secondsUsed, '5') << "the stopped seconds were counted: " << length;
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  answer(session, "");
  // The shell lives on after the program, so the end is awaited on the program's process and not
  // on the session.
  EXPECT_TRUE(waitForProcessEnd(program, std::chrono::seconds(2)));
}

TEST(ExamE2e, TheGraderForTeachersPrintsTextAndJsonAndRefusesBadInput) {
  const fixtures::TemporaryDirectory directory;
  directory.write("model.txt", examText);
  // The copy differs from the model in three places: quotation marks round "lidé", two spaces
  // after "Potom", and the missing "všichni".
  directory.write("copy.txt", "Dnes ráno přijel vlak. Na nádraží čekali \"lidé\".\nPotom  šli domů.\n");
  const std::string model = (directory.path() / "model.txt").string();
  const std::string copy = (directory.path() / "copy.txt").string();

  const Outcome json = runWithoutTerminal("--grade " + model + " " + copy + " --minutes 10 --json", "C");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  // The copy has 64 characters and one line break between its lines; three capitals and two
  // quotation marks add a Shift each, which gives 70 strokes. Three faults at 10 leave 40, or 4 a
  // minute over 10 minutes. The text stays UTF-8 although the locale is C.
  EXPECT_EQ(json.out,
            "{\n"
            "  \"title\": \"Zkušební text\",\n"
            "  \"strokes\": 70,\n"
            "  \"errors\": 3,\n"
            "  \"net_per_minute\": 4,\n"
            "  \"error_percent\": \"4.28\",\n"
            "  \"accuracy_percent\": \"95.72\",\n"
            "  \"minutes\": 10,\n"
            "  \"penalty\": 10,\n"
            "  \"layout\": \"Z\",\n"
            "  \"level\": 0,\n"
            "  \"grade\": 0,\n"
            "  \"error_list\": [\n"
            "    {\"line\": 1, \"model\": \"lidé.\", \"copy\": \"\\\"lidé\\\".\", \"kind\": \"wrong_word\"},\n"
            "    {\"line\": 2, \"model\": \"Potom šli\", \"copy\": \"Potom  šli\", \"kind\": \"double_space\"},\n"
            "    {\"line\": 2, \"model\": \"všichni\", \"copy\": \"\", \"kind\": \"missing_word\"}\n"
            "  ]\n"
            "}\n");

  const Outcome text = runWithoutTerminal("--grade " + model + " " + copy + " --penalty 50 --layout Y", "C.UTF-8");
  EXPECT_EQ(text.status, 0) << text.err;
  // Three faults at 50 strokes cost 150, more than the 70 typed, so the net speed stops at 0 and
  // the full 200 are lacking. The length was not given and comes out as 10 minutes.
  EXPECT_EQ(text.out,
            "******** VÝSLEDEK OPISU: Zkušební text\n"
            "\n"
            "  Délka opisu 10 min; trest za chybu 50 úhozů.\n"
            "  Hrubé úhozy 70, chyb 3, čistých úhozů 0 za minutu.\n"
            "  Chybovost 4,28 %, přesnost 95,72 %.\n"
            "\n"
            "  Základní úrovně zkoušky (200 čistých úhozů za minutu) opis nedosáhl:\n"
            "  chybí 200 čistých úhozů za minutu.\n"
            "  chyb je víc než 0,50 %.\n"
            "\n"
            "  Chyby (3):\n"
            "  ř. 1: lidé. → \"lidé\".\n"
            "  ř. 2: dvě mezery: Potom  šli\n"
            "  ř. 2: chybí slovo »všichni«\n");

  const struct {
    std::string arguments;
    const char* message;
  } bad[] = {
      {"--grade " + model, "tukej: chybí předloha nebo opis.\nPoužití: tukej --grade PŘEDLOHA OPIS"},
      {"--grade " + model + " /nonexistent/opis-žáka.txt", "tukej: soubor nelze otevřít: /nonexistent/opis-žáka.txt\n"},
      {"--grade " + model + " " + directory.path().string(), "tukej: soubor nelze otevřít: "},
      {"--grade " + model + " " + copy + " --minutes 0", "tukej: délka opisu je celý počet minut od 1 do 999, ne 0.\n"},
      {"--grade " + model + " " + copy + " --minutes", "tukej: u volby --minutes chybí hodnota.\n"},
      {"--grade " + model + " " + copy + " --penalty 20", "tukej: trest za chybu je 10, 50 nebo 100 úhozů, ne 20.\n"},
      {"--grade " + model + " " + copy + " --layout X", "tukej: klávesnice je Z (QWERTZ) nebo Y (QWERTY), ne X.\n"},
      {"--grade " + model + " " + copy + " --verbose", "tukej: neznámá volba --verbose.\n"},
      {"--grade " + model + " " + copy + " " + copy, "tukej: souborů je víc než dva: "},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = runWithoutTerminal(c.arguments, "C.UTF-8");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    // Messages are compared from their start, because some entries stop before a path or the lines
    // that follow. A directory given as the copy counts as a file that can't be opened.
    EXPECT_EQ(outcome.err.rfind(c.message, 0), 0u) << outcome.err;
  }
}

}  // namespace
}  // namespace tukej::e2e
