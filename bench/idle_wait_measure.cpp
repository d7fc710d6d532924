// Measures the CPU the terminal backend uses while it waits for a key: the real TerminalPlatform
// on a pseudo-terminal, key waiting (clock-redraw style, waking each whole second) for a few
// seconds, user and system time and voluntary context switches (wake-ups, every thread) from
// getrusage. A figure to read, not a test.
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/terminal/terminal_platform.hpp"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long wakeUps() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  int master = -1;
  int slave = -1;
  winsize size{25, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 1;
  }
  const int report = dup(STDOUT_FILENO);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm-256color", 1);
  // What the terminal shows is read and dropped, so the backend never blocks on a full pty.
  std::thread([master] {
    char sink[4096];
    while (read(master, sink, sizeof sink) > 0) {
    }
  }).detach();

  tukej::platform::TerminalPlatform terminal;
  if (!terminal.open()) return 1;
  terminal.console.colouredPrint("idle");
  const double cpuBefore = cpuSeconds();
  const long wakeUpsBefore = wakeUps();
  const auto begin = std::chrono::steady_clock::now();
  int wakes = 0;
  while (std::chrono::steady_clock::now() - begin < std::chrono::seconds(seconds)) {
    terminal.keyWaiting();
    ++wakes;
  }
  const double cpu = cpuSeconds() - cpuBefore;
  const long wokenUp = wakeUps() - wakeUpsBefore;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  terminal.close();

  FILE* out = fdopen(report, "w");
  std::fprintf(out, "waited        %.2f s for a key, %d wakes\n", wall, wakes);
  std::fprintf(out, "CPU used      %.2f ms (%.3f %% of one core), tick thread included\n", cpu * 1000,
               cpu / wall * 100);
  std::fprintf(out, "thread wakes  %ld (%.1f per second, voluntary context switches), tick thread included\n", wokenUp,
               static_cast<double>(wokenUp) / wall);
  std::fclose(out);
  return 0;
}
