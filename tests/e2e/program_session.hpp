// The built program in tmux: starting it, answering its prompt, opening a lesson, waiting for what
// the screen shows, and the process behind the pane. Columns and rows are 1-based.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.hpp"

namespace tukej::e2e {

// The bound a learner waits at most for something to happen, as these tests hold the program to
// it: a second, or four under the sanitizers, whose instrumented build runs several times slower
// (and checks for leaks at its exit) without the program doing more work.
#ifdef TUKEJ_INSTRUMENTED_BUILD
constexpr std::chrono::milliseconds learnerSecond{4000};
#else
constexpr std::chrono::milliseconds learnerSecond{1000};
#endif

// Where the lesson screen's fields stand.
namespace field {
constexpr int modelColumn = 7;
constexpr int modelRow = 3;
constexpr int typingRow = 7;
constexpr int statusColumn = 24;
constexpr int statusRow = 9;
constexpr int lineErrorsColumn = 56;
constexpr int counterColumn = 43;
constexpr int counterRow = 11;
constexpr int figuresColumn = 31;
constexpr int figuresRow = 13;
constexpr int scaleColumn = 9;  // the cell for pace 0; one cell for every 5 keystrokes a minute
constexpr int scaleRow = 16;
constexpr int clockColumn = 55;
constexpr int clockRow = 21;
constexpr int clockWidth = 20;
}  // namespace field

// The program with the given arguments (shell words) and variables; silent unless told otherwise.
TmuxSession::Options tukejProgram(std::vector<std::pair<std::string, std::string>> environment = {{"TUKEJ_SOUND",
                                                                                                   "off"}},
                                  const std::string& arguments = "");

// Types text at the prompt and Enter.
void answer(TmuxSession& session, const std::string& text);

// Whether the whole lesson screen shows, not one half drawn over the screen before it.
bool lessonDrawn(const PaneScreen& screen);

// From the menu: answers the lesson number and waits for the whole lesson screen.
bool openLesson(TmuxSession& session, int lesson);

// Waits for a report (of a lesson, a drill or an exam copy) with the title, drawn to its last line.
bool waitForReport(TmuxSession& session, const std::string& title);

// How many cells a UTF-8 text fills (one a character).
int cells(const std::string& text);

// The model line as shown (columns 7 to 74 of row 3), trailing blanks dropped.
std::string modelLine(const PaneScreen& screen);

// The status field as shown: "Chyba " in light magenta or " OK   " in cyan.
bool statusShows(const PaneScreen& screen, bool wrong);

// The pace cell the metronome's marker (♦) stands in, -1 without one.
int markedPace(const PaneScreen& screen);

// Whether the shell in the pane has told that its job stopped and prompts again on a row below:
// the prompt the command was typed at shows long before.
bool stoppedAtPrompt(const PaneScreen& screen, const std::string& prompt);

// The program behind the pane (the pane shell's child), 0 while there is none.
pid_t programPid(TmuxSession& session);

// A child of the process (the first one found), 0 while there is none.
pid_t childOf(pid_t parent);

// The state letter of a process as /proc shows it (R, S, T for stopped, Z, ...), 0 when it is gone.
char processStateOf(pid_t pid);

// Whether the process has ended (gone, or a zombie nobody has reaped yet).
bool processEnded(pid_t pid);

// What the program did without a terminal.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with its input from /dev/null and its output into a pipe, in a locale and with
// more variables ("NAME=value ...") set.
Outcome runWithoutTerminal(const std::string& arguments, const std::string& locale, const std::string& variables = "");

// Polls until the process has ended or the timeout passes.
bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace tukej::e2e
