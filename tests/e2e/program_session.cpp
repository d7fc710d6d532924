// The built program in tmux: start, prompt, lesson screen fields, and the process behind the pane.
#include "program_session.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temporary_directory.hpp"

namespace tukej::e2e {
namespace {

// The state letter and the parent of a process from /proc, state 0 when it is gone.
std::pair<char, long> processState(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // The command name stands in parentheses and may itself hold spaces or a ")", so the last ")" is
  // taken: in "42 (a b) c) S 7" the fields after it are state S and parent 7.
  const std::size_t close = stat.rfind(')');
  // A process that is gone has no stat file to read, so the text stays empty and the pair is
  // zeros.
  if (close == std::string::npos) return {0, 0};
  std::istringstream fields(stat.substr(close + 2));
  char state = 0;
  long parent = 0;
  fields >> state >> parent;
  return {state, parent};
}

}  // namespace

TmuxSession::Options tukejProgram(std::vector<std::pair<std::string, std::string>> environment,
                                  const std::string& arguments) {
  TmuxSession::Options options;
  options.command = std::string(TUKEJ_PROGRAM) + (arguments.empty() ? "" : " " + arguments);
  options.environment = std::move(environment);
  return options;
}

void answer(TmuxSession& session, const std::string& text) {
  // An empty text sends Enter alone, which the tests use to leave the program from its menu
  // prompt.
  if (!text.empty()) session.sendText(text);
  session.sendKeys({"Enter"});
}

bool lessonDrawn(const PaneScreen& s) {
  // The model row and the typing row (the cursor's, drawn last) in their frame, and the key help
  // at the bottom.
  const auto framed = [&s](int row) { return s.text(5, row, 1) == "║" && s.text(76, row, 1) == "║"; };
  // Every part has to show at once, the model text included, since a capture can fall in the
  // middle of a redraw.
  return s.contains("PŘEDLOHA") && framed(field::modelRow) && framed(field::typingRow) &&
         s.text(1, 25, 80).find("Konec: ESC") != std::string::npos && !modelLine(s).empty();
}

bool openLesson(TmuxSession& session, int lesson) {
  if (!session.waitForText("?: ")) return false;
  answer(session, std::to_string(lesson));
  return waitUntil(session, lessonDrawn);
}

bool waitForReport(TmuxSession& session, const std::string& title) {
  // The title is the first row drawn; the line asking for Enter, where the cursor waits, the last.
  return waitUntil(session,
                   [&](const PaneScreen& s) { return s.contains(title) && s.contains("--- Stiskněte ENTER ----"); });
}

int cells(const std::string& text) {
  int count = 0;
  // Continuation bytes have the form 10xxxxxx. "ř" is C5 99: C5 masks to C0 and counts, 99 masks
  // to 80 and does not, so the letter is one cell.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string modelLine(const PaneScreen& screen) {
  std::string line = screen.text(field::modelColumn, field::modelRow, 68);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

bool statusShows(const PaneScreen& screen, bool wrong) {
  const std::string text = wrong ? "Chyba " : " OK   ";
  const int colour = wrong ? pane::lightMagenta : pane::cyan;
  if (screen.text(field::statusColumn, field::statusRow, 6) != text) return false;
  // Five cells are enough for the colour: the sixth character is a blank in both texts.
  for (int column = field::statusColumn; column < field::statusColumn + 5; ++column) {
    if (screen.cell(column, field::statusRow).foreground != colour) return false;
  }
  return true;
}

int markedPace(const PaneScreen& screen) {
  // Cells 0 to 65 cover paces 0 to 325, so a marker in column 19 is cell 10 and gives pace 50.
  for (int cell = 0; cell < 66; ++cell) {
    if (screen.cell(field::scaleColumn + cell, field::scaleRow).character == U'♦') return cell * 5;
  }
  return -1;
}

bool stoppedAtPrompt(const PaneScreen& screen, const std::string& prompt) {
  const auto stopped = screen.find("Stopped");
  if (!stopped.has_value()) return false;
  // The job's command line may take more than one row.
  for (int row = stopped->second + 1; row <= static_cast<int>(screen.rows.size()); ++row) {
    // The prompt has to begin the row; the same text further along does not count.
    if (screen.text(row).rfind(prompt, 0) == 0) return true;
  }
  return false;
}

pid_t programPid(TmuxSession& session) {
  // The number is read up to the first line end, so the first pane listed is the one used.
  return childOf(static_cast<pid_t>(std::atol(session.tmux({"list-panes", "-a", "-F", "#{pane_pid}"}).c_str())));
}

// Looks at direct children only. When an interactive shell runs in the pane, programPid gives that
// shell, and a second call on its result finds the program.
pid_t childOf(pid_t parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ends during the scan reads as parent 0, so it is passed over when a real
    // parent is sought.
    if (processState(name).second == parent) return static_cast<pid_t>(std::atol(name.c_str()));
  }
  return 0;
}

char processStateOf(pid_t pid) { return processState(std::to_string(pid)).first; }

bool processEnded(pid_t pid) {
  const char state = processStateOf(pid);
  return state == 0 || state == 'Z' || state == 'X';
}

bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds timeout) {
  return pollUntil([pid] { return processEnded(pid); }, timeout, std::chrono::milliseconds(5));
}

Outcome runWithoutTerminal(const std::string& arguments, const std::string& locale, const std::string& variables) {
  // Holds the file of standard error, so it has to last until that file is read back below.
  const fixtures::TemporaryDirectory directory;
  const std::string errPath = (directory.path() / "errors").string();
  // LC_ALL overrides LANG and the other locale variables of the caller. Standard error goes to a
  // file because popen gives one pipe only, which keeps the two outputs apart.
  const std::string command = "env LANG=" + locale + " LC_ALL=" + locale + " " + variables + " " + TUKEJ_PROGRAM + " " +
                              arguments + " </dev/null 2>" + errPath;
  Outcome outcome;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // The pipe is read to its end before pclose, so a long output cannot leave the program blocked
    // on a full pipe or cut off while writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    // Stays -1, as when popen fails, unless the shell exited normally.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::stringstream err;
  // An empty file sets the stream's fail bit, yet str() still gives the empty string the tests
  // compare with.
  err << std::ifstream(errPath).rdbuf();
  outcome.err = err.str();
  return outcome;
}

}  // namespace tukej::e2e
