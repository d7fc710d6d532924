// The built program under faults: signals and a closed terminal during a lesson with the
// metronome clicking, a window too small and back, end of input, and no terminal at all.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "program_session.hpp"
#include "sound_recorder.hpp"
#include "support/file_contents.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* smallWindowNotice = "Zvětšete okno terminálu alespoň na 80 × 25 znaků.";
constexpr const char* noTerminalLine = "tukej: standardní vstup i výstup musí být terminál.\n";

// A click lasts one tick; the recording keeps up to the generator's write-ahead more.
constexpr double longestClick = 0.055 + 0.025 + 0.02;

using fixtures::TemporaryDirectory;

struct EndingCase {
  const char* name;
  int signal;  // 0: the terminal is closed
};

TEST(ProgramFaults, EveryEndingDuringALessonWithTheMetronomeOnEndsItPromptly) {
  const EndingCase cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},
                              {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"closed terminal", 0}};
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundRecorder recorder;
    TmuxSession session(tukejProgram(recorder.environment()));
    ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
    session.sendKeys({"F6"});
    ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return markedPace(s) == 50; }))
        << session.lastScreen().text(field::scaleRow);
    // The metronome really clicks before the program is ended.
    const auto deadline = std::chrono::steady_clock::now() + seconds(4);
    while (findTones(recorder.samplesFrom(0), SoundRecorder::rate).empty() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_FALSE(findTones(recorder.samplesFrom(0), SoundRecorder::rate).empty()) << "no click was recorded";

    const pid_t pid = programPid(session);
    ASSERT_NE(pid, 0);
    if (c.signal != 0) {
      kill(pid, c.signal);
    } else {
      // The program's pane goes away while another window keeps the tmux server up.
      const std::string pane = session.tmux({"list-panes", "-a", "-F", "#{pane_id}"});
      session.tmux({"new-window", "-d", "sleep 60"});
      session.tmux({"kill-pane", "-t", pane.substr(0, pane.find('\n'))});
    }
    EXPECT_TRUE(waitForProcessEnd(pid, learnerSecond)) << "the program outlived its ending by a second";
    if (c.signal != 0) {
      EXPECT_EQ(session.waitForExit(), 128 + c.signal);
      EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
      EXPECT_TRUE(session.cursor().visible);
    }

    // Every tone recorded is a whole click or less: none was left sounding on the way out.
    std::this_thread::sleep_for(milliseconds(100));
    for (const RecordedTone& tone : findTones(recorder.stop(), SoundRecorder::rate)) {
      EXPECT_LE(tone.duration, longestClick) << "tone at " << tone.start << " s";
      if (tone.duration >= 0.04) {  // a click the ending did not cut short
        EXPECT_NEAR(tone.hertz, 50, 3) << "tone at " << tone.start << " s";
      }
    }
  }
}

// A device that stops taking samples after the first beep holds no way out: the program ends within
// a second and gives the terminal back, whatever its tone thread is stuck in.
TEST(ProgramFaults, ASoundDeviceThatTakesNoMoreSamplesHoldsNoWayOut) {
  const EndingCase cases[] = {
      {"empty answer at the menu", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundFifo device;
    TmuxSession session(tukejProgram(device.environment()));
    ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
    session.sendKeys({"F6"});
    session.sendText("#");  // the beep fills the device, then the clicks find it full
    ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return statusShows(s, true) && markedPace(s) == 50; }))
        << session.lastScreen().text(field::statusRow);
    const auto deadline = std::chrono::steady_clock::now() + seconds(2);
    while (!device.full() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(device.full()) << "the device never filled";
    std::this_thread::sleep_for(milliseconds(200));  // the tone thread is now stuck in its write

    const pid_t pid = programPid(session);
    ASSERT_NE(pid, 0);
    if (c.signal != 0) {
      kill(pid, c.signal);
    } else {
      session.sendKeys({"Escape"});
      ASSERT_TRUE(session.waitForText("KONEC LEKCE 1"));
      session.sendKeys({"Enter"});
      ASSERT_TRUE(session.waitForText("?: "));
      answer(session, "");
    }
    EXPECT_TRUE(waitForProcessEnd(pid, learnerSecond)) << "the program outlived its ending by a second";
    EXPECT_EQ(session.waitForExit(), c.signal == 0 ? 0 : 128 + c.signal);
    EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
    EXPECT_TRUE(session.cursor().visible);
  }
}

bool sameCell(const PaneCell& a, const PaneCell& b) {
  return a.character == b.character && a.foreground == b.foreground && a.background == b.background &&
         a.bold == b.bold && a.reverse == b.reverse;
}

bool inClock(int column, int row) {
  return row == field::clockRow && column >= field::clockColumn && column < field::clockColumn + field::clockWidth;
}

// The cells (column, row) of the 80x25 grid that differ between two captures, the running clock aside.
std::vector<std::pair<int, int>> changedCells(const PaneScreen& before, const PaneScreen& after) {
  std::vector<std::pair<int, int>> changed;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (!inClock(column, row) && !sameCell(before.cell(column, row), after.cell(column, row)))
        changed.emplace_back(column, row);
    }
  }
  return changed;
}

// Keys typed while the notice covers the screen are dropped, and Esc still ends the lesson there:
// the report counts only the keys typed before the window shrank.
TEST(ProgramFaults, KeysBehindTheSmallWindowNoticeAreNotCounted) {
  const TemporaryDirectory state;
  const std::string history = (state.path() / "tukej" / "history.tsv").string();
  TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}, {"XDG_STATE_HOME", state.path().string()}}));
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  ASSERT_GE(model.size(), 5u);
  session.sendText(model.substr(0, 2));
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, 2) == model.substr(0, 2) && statusShows(s, false);
  })) << session.lastScreen().text(field::typingRow);
  session.resize(60, 20);
  ASSERT_TRUE(session.waitForText(smallWindowNotice)) << session.lastScreen().text(1);
  session.sendText(model.substr(2, 3) + "#x");
  session.sendKeys({"Escape"});
  // Nothing shows behind the notice; the lesson that Esc ended there is in the history, which is
  // written before its report: every key before Esc was taken while the notice was up.
  EXPECT_TRUE(pollUntil([&] { return fixtures::fileContents(history).find("\tlesson\t1\t") != std::string::npos; },
                        screenTimeout))
      << "the lesson did not end behind the notice";
  EXPECT_TRUE(session.capture().contains(smallWindowNotice)) << session.lastScreen().text(1);
  session.resize(80, 25);
  ASSERT_TRUE(waitForReport(session, "KONEC LEKCE 1")) << session.lastScreen().text(1);
  EXPECT_TRUE(session.lastScreen().contains("  Skutečně napsáno    2 znaků.")) << session.lastScreen().text(4);
  EXPECT_TRUE(session.lastScreen().contains("  Počet chyb   0 =  0.00% chyb.")) << session.lastScreen().text(5);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(ProgramFaults, ASmallWindowShowsTheNoticeAndTheLessonScreenComesBackUnchanged) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  ASSERT_GE(model.size(), 3u);
  session.sendKeys({"F6"});
  session.sendText("#" + model.substr(0, 3));
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, 3) == model.substr(0, 3) && statusShows(s, false) &&
           markedPace(s) == 50;
  })) << session.lastScreen().text(field::typingRow);
  const PaneScreen before = session.capture();

  session.resize(60, 20);
  ASSERT_TRUE(session.waitForText(smallWindowNotice)) << session.lastScreen().text(1);
  EXPECT_FALSE(session.lastScreen().contains("PŘEDLOHA"));
  session.resize(80, 25);
  // The lesson screen comes back in one update, which may still be arriving once its first row
  // shows: it is compared once it is whole, or once the wait is over.
  ASSERT_TRUE(session.waitForText("PŘEDLOHA"));
  waitUntil(session, [&before](const PaneScreen& s) { return changedCells(before, s).empty(); });
  const PaneScreen after = session.lastScreen();
  EXPECT_FALSE(after.contains("Zvětšete"));
  // Everything but the running clock is as it was, cell for cell.
  const std::vector<std::pair<int, int>> changed = changedCells(before, after);
  for (std::size_t i = 0; i < changed.size() && i < 5; ++i) {
    const auto [column, row] = changed[i];
    ADD_FAILURE() << "cell " << column << "," << row << " changed: " << before.text(row) << "\n" << after.text(row);
  }
  EXPECT_EQ(changed.size(), 0u);
  EXPECT_TRUE(session.waitForCursorShown(false));

  // The lesson goes on where it was: the four keys typed before the resize are in the report.
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "KONEC LEKCE 1"));
  EXPECT_TRUE(session.lastScreen().contains("  Skutečně napsáno    4 znaků.")) << session.lastScreen().text(4);
}

TEST(ProgramFaults, ASmallWindowAtThePromptKeepsTheAnswerBeingTyped) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(session.waitForText("?: "));
  session.sendText("moj");
  ASSERT_TRUE(session.waitForText("?: moj"));
  const PaneScreen before = session.capture();
  // The cursor after the answer typed so far.
  const auto answerAt = before.find("?: moj");
  ASSERT_TRUE(answerAt.has_value());
  const PaneCursor cursor{answerAt->first + 6, answerAt->second, true};
  EXPECT_EQ(session.waitForCursor(cursor), cursor);

  session.resize(79, 25);
  ASSERT_TRUE(session.waitForText(smallWindowNotice)) << session.lastScreen().text(1);
  session.sendText("e");  // typed while the window is too small
  session.resize(80, 25);
  ASSERT_TRUE(session.waitForText("?: moje")) << session.lastScreen().text(cursor.row);
  const PaneScreen after = session.capture();
  for (int row = 1; row < cursor.row; ++row) EXPECT_EQ(after.text(row), before.text(row)) << "row " << row;
  EXPECT_EQ(session.waitForCursor({cursor.column + 1, cursor.row, true}),
            (PaneCursor{cursor.column + 1, cursor.row, true}));

  answer(session, ".txt");
  EXPECT_TRUE(session.waitForText("CHYBA: Nemohu najit soubor: moje.txt")) << session.lastScreen().text(1);
}

TEST(ProgramFaults, StartedInASmallWindowShowsTheNoticeUntilTheWindowGrows) {
  TmuxSession::Options options = tukejProgram();
  options.columns = 60;
  options.rows = 20;
  TmuxSession session(options);
  ASSERT_TRUE(session.waitForText(smallWindowNotice)) << session.lastScreen().text(1);
  EXPECT_FALSE(session.lastScreen().contains("OBSAH"));
  // A larger window than the grid: the grid at the top left, nothing beyond it.
  session.resize(100, 30);
  ASSERT_TRUE(session.waitForText("?: "));
  const PaneScreen screen = session.capture();
  EXPECT_EQ(screen.find("********  Učení psaní"), std::make_pair(1, 1));
  for (int row = 1; row <= 30; ++row) {
    EXPECT_EQ(screen.text(81, row, 20), std::string(20, ' ')) << "row " << row;
  }
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(screen.text(1, row, 80), std::string(80, ' ')) << "row " << row;
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
}

// A pseudo-terminal that the test holds: the program reads its keys from it while it draws on the
// tmux pane, and closing the test's end gives the program the end of its input.
class InputTerminal {
 public:
  InputTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios modes{};
    if (slave_ >= 0 && tcgetattr(slave_, &modes) == 0) {
      cfmakeraw(&modes);  // the program sets the modes of its output terminal, not of this one
      tcsetattr(slave_, TCSANOW, &modes);
    }
  }
  ~InputTerminal() {
    closeInput();
    if (slave_ >= 0) close(slave_);
  }
  bool ready() const { return master_ >= 0 && slave_ >= 0; }
  const std::string& path() const { return path_; }
  void type(const std::string& bytes) { [[maybe_unused]] const ssize_t n = write(master_, bytes.data(), bytes.size()); }
  void closeInput() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

TEST(ProgramFaults, EndOfInputDuringALessonEndsTheProgramCleanly) {
  InputTerminal input;
  ASSERT_TRUE(input.ready());
  TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, "<" + input.path()));
  ASSERT_TRUE(session.waitForText("?: ")) << session.lastScreen().text(1);
  input.type("1\r");
  ASSERT_TRUE(session.waitForText("PŘEDLOHA"));
  input.type("\x1b[17~");  // F6 as this terminal type sends it
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return markedPace(s) == 50; }))
      << session.lastScreen().text(field::scaleRow);
  const pid_t pid = programPid(session);
  ASSERT_NE(pid, 0);

  input.closeInput();
  EXPECT_TRUE(waitForProcessEnd(pid, learnerSecond));
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  EXPECT_TRUE(session.cursor().visible);
}

struct RedirectCase {
  const char* name;
  bool inputFromNull;
  bool outputToFile;
};

TEST(ProgramFaults, WithoutATerminalSaysSoInOneLineAndEndsWithStatusTwo) {
  const RedirectCase cases[] = {
      {"neither is a terminal", true, true}, {"input is not", true, false}, {"output is not", false, true}};
  for (const RedirectCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    const std::string out = (directory.path() / "out").string();
    const std::string err = (directory.path() / "err").string();
    std::string redirections = "2>" + err;
    if (c.inputFromNull) redirections += " </dev/null";
    if (c.outputToFile) redirections += " >" + out;
    TmuxSession session(tukejProgram({{"TUKEJ_SOUND", "off"}}, redirections));
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(fixtures::fileContents(err), noTerminalLine);
    if (c.outputToFile) {
      EXPECT_EQ(fixtures::fileContents(out), "");
    }
    EXPECT_FALSE(session.capture().contains("OBSAH"));
    EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  }
}

// The program on a terminal of the test's own, whose reader (the test) can stop reading as a frozen
// terminal emulator, Scroll Lock or a stalled connection does. Ended whatever the outcome.
class StalledTerminal {
 public:
  StalledTerminal() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &terminal_, nullptr, nullptr, &size) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(terminal_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(terminal_, fd);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("TUKEJ_SOUND", "off", 1);
      execl(TUKEJ_PROGRAM, TUKEJ_PROGRAM, static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  StalledTerminal(const StalledTerminal&) = delete;
  StalledTerminal& operator=(const StalledTerminal&) = delete;
  ~StalledTerminal() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (terminal_ >= 0) ::close(terminal_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  int terminal() const { return terminal_; }

  // Reads what the program wrote until it holds text or the timeout passes.
  bool readUntil(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (read().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
  }
  const std::string& read() {
    char bytes[4096];
    for (ssize_t n = 0; (n = ::read(master_, bytes, sizeof bytes)) > 0;)
      output_.append(bytes, static_cast<std::size_t>(n));
    return output_;
  }
  void forget() { output_.clear(); }

  bool type(const std::string& keys) const {
    return write(master_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  }

  // Types keys without reading until the terminal takes no more of them either: the program is
  // stuck in its output. False when that did not come within the timeout.
  bool typeUntilStuck(const std::string& keys, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto refusedSince = std::chrono::steady_clock::now();
    bool refused = false;
    while (std::chrono::steady_clock::now() < deadline) {
      if (write(master_, keys.data(), keys.size()) > 0) {
        refused = false;
        continue;
      }
      if (!refused) refusedSince = std::chrono::steady_clock::now();
      refused = true;
      if (std::chrono::steady_clock::now() - refusedSince > milliseconds(300)) return true;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }

  // The exit status once the program ends within the timeout, -1 otherwise.
  int waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(milliseconds(5));
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  int master_ = -1;
  int terminal_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string output_;
};

TEST(ProgramFaults, AnEndingSignalIsServedWhileTheTerminalTakesNoOutput) {
  StalledTerminal terminal;
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.readUntil("?: ", seconds(5))) << "no menu";
  terminal.forget();
  // Lesson 1, then the arrows over and over: every line drawn anew, while nobody reads.
  ASSERT_TRUE(terminal.type("1\r"));
  ASSERT_TRUE(terminal.readUntil("PŘEDLOHA", seconds(5))) << "no lesson screen";
  ASSERT_TRUE(terminal.typeUntilStuck("\x1b[B\x1b[A", seconds(20))) << "the program never stopped taking keys";

  const auto signalled = std::chrono::steady_clock::now();
  kill(terminal.pid(), SIGTERM);
  EXPECT_EQ(terminal.waitForExit(learnerSecond), 128 + SIGTERM) << "not ended within a second of SIGTERM";
  EXPECT_LE(std::chrono::steady_clock::now() - signalled, learnerSecond);
  termios modes{};
  ASSERT_EQ(tcgetattr(terminal.terminal(), &modes), 0);
  EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO) && (modes.c_lflag & ISIG)) << "left raw";
  // The way out found room once the output the terminal held was dropped.
  terminal.forget();
  const std::string wayOut = terminal.read();
  EXPECT_NE(wayOut.find("\x1b[?25h"), std::string::npos) << "the cursor not shown again";
  EXPECT_NE(wayOut.find("\x1b[?1049l"), std::string::npos) << "the screen for programs not left";
}

struct TerminalTypeCase {
  const char* name;
  const char* variable;  // how the command line sets TERM
  const char* line;
};

// A type terminfo does not know, or one that cannot move the cursor or clear the screen, which
// drawing the screen needs.
TEST(ProgramFaults, ATerminalTypeThatCannotShowTheScreenIsNamedAndEndsWithStatusTwo) {
  const TerminalTypeCase cases[] = {
      {"unknown", "TERM=nonesuch-terminal", "tukej: neznámý typ terminálu \"nonesuch-terminal\".\n"},
      {"no cursor addressing", "TERM=dumb",
       "tukej: terminál typu \"dumb\" neumí přesouvat kurzor nebo mazat obrazovku.\n"},
      {"no clearing", "TERM=moves-only",
       "tukej: terminál typu \"moves-only\" neumí přesouvat kurzor nebo mazat obrazovku.\n"},
      {"unset", "env -u TERM", "tukej: neznámý typ terminálu (proměnná TERM není nastavena).\n"},
      {"empty", "TERM=", "tukej: neznámý typ terminálu (proměnná TERM není nastavena).\n"}};
  for (const TerminalTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    // A terminal of the test's own that moves its cursor like xterm and cannot clear.
    const std::string terminfo = (directory.path() / "terminfo").string();
    directory.write("moves-only.src",
                    "moves-only|cursor addressing without clearing,\n"
                    "\tcols#80, lines#25, cup=\\E[%i%p1%d;%p2%dH,\n");
    ASSERT_EQ(std::system(("tic -o " + terminfo + " " + (directory.path() / "moves-only.src").string()).c_str()), 0);
    const std::string err = (directory.path() / "err").string();
    TmuxSession::Options options = tukejProgram({{"TUKEJ_SOUND", "off"}, {"TERMINFO", terminfo}}, "2>" + err);
    options.command = std::string(c.variable) + " " + options.command;
    TmuxSession session(options);
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(fixtures::fileContents(err), c.line);
    EXPECT_FALSE(session.capture().contains("OBSAH"));
    EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
  }
  // On the terminal itself, the line stays readable there.
  TmuxSession::Options options = tukejProgram();
  options.command = "TERM=nonesuch-terminal " + options.command;
  TmuxSession session(options);
  EXPECT_EQ(session.waitForExit(), 2);
  EXPECT_TRUE(session.capture().contains("tukej: neznámý typ terminálu \"nonesuch-terminal\"."))
      << session.lastScreen().text(1);
}

}  // namespace
}  // namespace tukej::e2e
