// TerminalPlatform on a pseudo-terminal, each case in a child process that takes the pty as its
// standard input and output: keys in order, malformed input, ending signals, a closed terminal.
#include "platform/terminal/terminal_platform.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// The terminal side of the pty: drains what the program shows, types keys, can hang up.
class FakeTerminal {
 public:
  FakeTerminal() {
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::_Exit(90);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    close(slave_);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("TUKEJ_SOUND", "off", 1);
    drain_ = std::thread([this] {
      char sink[4096];
      while (!stop_.load()) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0 && read(master_, sink, sizeof sink) <= 0) return;
      }
    });
  }
  ~FakeTerminal() { hangUp(); }

  void type(const std::string& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::_Exit(91);
  }

  // Closes the terminal side, as a closed terminal window does.
  void hangUp() {
    stop_.store(true);
    if (drain_.joinable()) drain_.join();
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

// The key codes as readKey() delivers them (an extended key as 0 and its scan code).
std::vector<unsigned> readBytes(TerminalPlatform& terminal, std::size_t count) {
  std::vector<unsigned> bytes;
  while (bytes.size() < count) bytes.push_back(terminal.readKey());
  return bytes;
}

// Runs a case in this (child) process and ends it: with ProgramEnd's status when a wait ends the
// program, 0 when the case's check holds, 1 (and a message) when it does not.
template <class Case>
[[noreturn]] void runCase(Case&& body) {
  alarm(10);  // a hang fails the case instead of the suite
  FakeTerminal fake;
  TerminalPlatform terminal;
  if (!terminal.open()) std::_Exit(92);
  int status = 0;
  try {
    status = body(fake, terminal) ? 0 : 1;
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  terminal.close();
  std::_Exit(status);
}

class TerminalPlatformOnPty : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TerminalPlatformOnPty, TypedBurstArrivesInOrder) {
  EXPECT_EXIT(runCase([](FakeTerminal& fake, TerminalPlatform& terminal) {
                // a b Up (as a terminal in keypad mode sends it) ř Enter Backspace Ctrl-C
                fake.type("ab\x1bOA\xc5\x99\r\x7f\x03");
                const std::vector<unsigned> expected = {'a', 'b', 0, 0x48, 0xFD, 13, 8, 3};
                const std::vector<unsigned> got = readBytes(terminal, expected.size());
                for (const unsigned b : got) std::fprintf(stderr, "%u ", b);
                return got == expected;
              }),
              testing::ExitedWithCode(0), "");
}

TEST_F(TerminalPlatformOnPty, MalformedUtf8GivesUnmappableKeysAndLosesNoneAfterIt) {
  EXPECT_EXIT(runCase([](FakeTerminal& fake, TerminalPlatform& terminal) {
                fake.type(
                    "\xff\xc5z\xe2\x96"
                    "a");
                const std::vector<unsigned> expected = {unmappableByte, unmappableByte, 'z', unmappableByte, 'a'};
                const std::vector<unsigned> got = readBytes(terminal, expected.size());
                for (const unsigned b : got) std::fprintf(stderr, "%u ", b);
                return got == expected;
              }),
              testing::ExitedWithCode(0), "");
}

struct SignalCase {
  int signal;
  int status;
};

TEST_F(TerminalPlatformOnPty, AnEndingSignalEndsTheKeyWait) {
  for (const SignalCase c : {SignalCase{SIGTERM, 143}, SignalCase{SIGHUP, 129}, SignalCase{SIGINT, 130}}) {
    EXPECT_EXIT(runCase([&c](FakeTerminal&, TerminalPlatform& terminal) {
                  std::thread([&c] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    kill(getpid(), c.signal);
                  }).detach();
                  terminal.readKey();
                  return false;
                }),
                testing::ExitedWithCode(c.status), "")
        << "signal " << c.signal;
  }
}

TEST_F(TerminalPlatformOnPty, AClosedTerminalEndsTheKeyWaitWithStatusZero) {
  EXPECT_EXIT(runCase([](FakeTerminal& fake, TerminalPlatform& terminal) {
                fake.type("q");
                if (terminal.readKey() != 'q') return false;
                fake.hangUp();
                terminal.readKey();
                return false;
              }),
              testing::ExitedWithCode(0), "");
}

int threadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// Ticks serve only what is heard: with the sound off no tick thread runs beside the main flow,
// with the bell one does, and closing ends it.
TEST_F(TerminalPlatformOnPty, ATickThreadRunsOnlyWhereTheSoundIsHeard) {
  for (const char* sound : {"off", "bell"}) {
    EXPECT_EXIT(
        {
          alarm(10);
          FakeTerminal fake;
          setenv("TUKEJ_SOUND", sound, 1);
          const int before = threadCount();
          TerminalPlatform terminal;
          if (!terminal.open()) std::_Exit(92);
          const int opened = threadCount();
          terminal.close();
          const int closed = threadCount();
          std::fprintf(stderr, "threads %d %d %d ", before, opened, closed);
          std::_Exit(opened == before + (std::strcmp(sound, "off") == 0 ? 0 : 1) && closed == before ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << sound;
  }
}

// Earlier actions of three kinds, each with flags and a mask of its own.
void onEarlierSignal(int) {}
void onEarlierFault(int, siginfo_t* info, void*) { std::_Exit(info != nullptr && info->si_code > 0 ? 42 : 43); }

struct EarlierAction {
  int signal;
  bool withInfo;
  bool ignored;
  int flags;
  std::vector<int> mask;
};

std::vector<EarlierAction> earlierActions() {
  return {{SIGUSR1, false, false, SA_RESTART, {SIGINT, SIGRTMIN + 2}},
          {SIGSEGV, true, false, SA_SIGINFO | SA_NODEFER, {SIGTERM, SIGRTMAX}},
          {SIGRTMIN + 1, false, true, 0, {}},
          {SIGTSTP, false, false, SA_RESTART | SA_ONSTACK, {SIGHUP, SIGUSR2, SIGRTMAX - 1}}};
}

void setEarlierActions() {
  for (const EarlierAction& earlier : earlierActions()) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (const int masked : earlier.mask) sigaddset(&action.sa_mask, masked);
    action.sa_flags = earlier.flags;
    if (earlier.withInfo) action.sa_sigaction = &onEarlierFault;
    else action.sa_handler = earlier.ignored ? SIG_IGN : &onEarlierSignal;
    sigaction(earlier.signal, &action, nullptr);
  }
}

// The signal's action as sigaction reads it.
struct sigaction actionNow(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now;
}

// Whether the signal's action now is earlier's handler and flags, with every bit of the mask it
// read before (as it was set, unless a sanitizer reports masks of its own).
bool holdsEarlierAction(const EarlierAction& earlier, const struct sigaction& before) {
  const struct sigaction now = actionNow(earlier.signal);
  const bool handler = earlier.withInfo ? now.sa_sigaction == &onEarlierFault
                                        : now.sa_handler == (earlier.ignored ? SIG_IGN : &onEarlierSignal);
  bool mask = true;
  for (int other = 1; other < NSIG; ++other) {
    if (sigismember(&now.sa_mask, other) != sigismember(&before.sa_mask, other)) mask = false;
  }
  const int flags = now.sa_flags & (SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_ONSTACK | SA_RESETHAND);
  if (!handler || !mask || flags != earlier.flags) std::fprintf(stderr, "signal %d changed ", earlier.signal);
  return handler && mask && flags == earlier.flags;
}

// Open takes the signals over; close puts back each one's earlier action as it was.
TEST_F(TerminalPlatformOnPty, ClosingPutsBackEverySignalsEarlierAction) {
  EXPECT_EXIT(
      {
        alarm(10);
        setEarlierActions();
        std::vector<struct sigaction> before;
        for (const EarlierAction& earlier : earlierActions()) before.push_back(actionNow(earlier.signal));
        FakeTerminal fake;
        TerminalPlatform terminal;
        if (!terminal.open()) std::_Exit(92);
        bool takenOver = true;
        for (const EarlierAction& earlier : earlierActions()) {
          struct sigaction now {};
          sigaction(earlier.signal, nullptr, &now);
          if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == &onEarlierSignal) takenOver = false;
        }
        terminal.close();
        bool putBack = true;
        const std::vector<EarlierAction> earlier = earlierActions();
        for (std::size_t i = 0; i < earlier.size(); ++i) putBack = holdsEarlierAction(earlier[i], before[i]) && putBack;
        std::_Exit(takenOver && putBack ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A fault of the program's own (here a read of a page it may not read) goes to the action that
// was there before the terminal opened, with the fault's own code.
TEST_F(TerminalPlatformOnPty, AFaultOfTheProgramsOwnGoesToTheEarlierAction) {
  EXPECT_EXIT(
      {
        alarm(10);
        setEarlierActions();
        FakeTerminal fake;
        TerminalPlatform terminal;
        if (!terminal.open()) std::_Exit(92);
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) std::_Exit(93);
        [[maybe_unused]] const char read = *static_cast<volatile const char*>(page);
        std::_Exit(1);
      },
      testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace tukej::platform
