// The built program under job control, started from an interactive shell in the pane: stopped by
// SIGTSTP or SIGSTOP and continued by the shell's fg, it leaves the shell a sane terminal while it
// is stopped and then comes back to the screen it left, reading keys, clicking and counting time.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "program_session.hpp"
#include "sound_recorder.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr double tick = 65536.0 / 1193182.0;
constexpr const char* prompt = "shell$ ";

// The pane's terminal modes as the program or the shell left them.
termios paneModes(TmuxSession& session) {
  std::string tty = session.tmux({"list-panes", "-a", "-F", "#{pane_tty}"});
  tty = tty.substr(0, tty.find('\n'));
  termios modes{};
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    tcgetattr(fd, &modes);
    close(fd);
  }
  return modes;
}

bool cooked(const termios& modes) { return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0; }
bool raw(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

bool inClock(int column, int row) {
  return row == field::clockRow && column >= field::clockColumn && column < field::clockColumn + field::clockWidth;
}

// Whether two captures hold the same 80x25 cells, characters and colours, the running clock aside.
bool sameScreen(const PaneScreen& a, const PaneScreen& b) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (inClock(column, row)) continue;
      const PaneCell& x = a.cell(column, row);
      const PaneCell& y = b.cell(column, row);
      if (x.character != y.character || x.foreground != y.foreground || x.background != y.background ||
          x.bold != y.bold || x.reverse != y.reverse) {
        return false;
      }
    }
  }
  return true;
}

struct StopCase {
  const char* name;
  int signal;
};

TEST(ProgramJobControl, StoppedAndContinuedFromTheShellTheLessonComesBackWhole) {
  for (const StopCase c : {StopCase{"SIGTSTP", SIGTSTP}, StopCase{"SIGSTOP", SIGSTOP}}) {
    SCOPED_TRACE(c.name);
    SoundRecorder recorder;
    TmuxSession::Options options;
    // No line editing: the shell reads its lines in the terminal's cooked mode.
    options.command = "bash --norc --noprofile --noediting -i";
    options.environment = recorder.environment();
    options.environment.emplace_back("PS1", prompt);
    TmuxSession session(options);
    ASSERT_TRUE(session.waitForText(prompt)) << session.lastScreen().text(1);
    answer(session, TUKEJ_PROGRAM);
    ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(1);
    const pid_t program = childOf(programPid(session));
    ASSERT_NE(program, 0);
    const std::string model = modelLine(session.lastScreen());
    ASSERT_GE(model.size(), 2u);
    session.sendKeys({"F6"});
    session.sendText(model.substr(0, 1));
    ASSERT_TRUE(waitUntil(session,
                          [&](const PaneScreen& s) {
                            return s.text(field::modelColumn, field::typingRow, 1) == model.substr(0, 1) &&
                                   statusShows(s, false) && markedPace(s) == 50;
                          }))
        << session.lastScreen().text(field::typingRow) << "\n"
        << session.lastScreen().text(field::statusRow) << "\n"
        << session.lastScreen().text(field::scaleRow);
    const PaneScreen before = session.capture();

    kill(program, c.signal);
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return processStateOf(program) == 'T' && stoppedAtPrompt(s, prompt);
    })) << session.lastScreen().text(1);
    // The shell has a sane terminal: cooked, and after a stop request the program's own doing:
    // cursor shown, main screen back.
    EXPECT_TRUE(cooked(paneModes(session)));
    if (c.signal == SIGTSTP) {
      EXPECT_TRUE(session.cursor().visible);
      EXPECT_EQ(session.tmux({"list-panes", "-a", "-F", "#{alternate_on}"}), "0\n");
    }
    std::this_thread::sleep_for(milliseconds(500));

    answer(session, "fg");
    const std::size_t continuedAt = recorder.position();
    EXPECT_TRUE(waitUntil(session, [&](const PaneScreen& s) { return sameScreen(before, s); }))
        << "the lesson screen did not come back:\n"
        << session.lastScreen().text(1) << "\n"
        << session.lastScreen().text(9);
    EXPECT_TRUE(raw(paneModes(session))) << "the program's modes were not set again";
    EXPECT_TRUE(session.waitForCursorShown(false));
    const std::string clock = session.capture().text(field::clockColumn, field::clockRow, field::clockWidth);

    // Keys are read (no echo, no line to finish), the clicks go on whole at their pace (23 ticks
    // at pace 50), and the clock goes on.
    session.sendText(model.substr(1, 1));
    EXPECT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return s.text(field::modelColumn, field::typingRow, 2) == model.substr(0, 2) && statusShows(s, false);
    })) << session.lastScreen().text(field::typingRow);
    // A click the sound thread started late moves its spacings; the pace shows in the span of three.
    const std::vector<RecordedTone> clicks = wholeTones(recorder, continuedAt, 4, seconds(7), apartTonesGap);
    ASSERT_EQ(clicks.size(), 4u) << "the metronome did not go on";
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      EXPECT_NEAR(clicks[i].hertz, 50, 3) << "click " << i;
      EXPECT_GE(clicks[i].duration, tick - busyMachineSeconds) << "click " << i;
      if (i > 0) {
        EXPECT_NEAR(clicks[i].start - clicks[i - 1].start, 23 * tick, busyMachineStartSeconds) << "click " << i;
      }
    }
    EXPECT_NEAR(clicks.back().start - clicks.front().start, 3 * 23 * tick, busyMachineStartSeconds)
        << "not 23 ticks apart";
    EXPECT_NE(session.capture().text(field::clockColumn, field::clockRow, field::clockWidth), clock);

    // The lesson counted both keys, and the program still ends cleanly into the shell.
    session.sendKeys({"Escape"});
    ASSERT_TRUE(waitForReport(session, "KONEC LEKCE 1"));
    EXPECT_TRUE(session.lastScreen().contains("  Skutečně napsáno    2 znaků.")) << session.lastScreen().text(4);
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("?: "));
    answer(session, "");
    EXPECT_TRUE(waitForProcessEnd(program, seconds(2)));
    EXPECT_TRUE(cooked(paneModes(session)));
    EXPECT_TRUE(session.waitForCursorShown(true));
  }
}

}  // namespace
}  // namespace tukej::e2e
