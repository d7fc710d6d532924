// tukej: a Czech touch-typing tutor for the text terminal. The terminal is defined before the
// program's global objects, so it is given back last, after the metronome has removed its tick
// handler and silenced the speaker.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/grade_command.hpp"
#include "app/history_command.hpp"
#include "app/information.hpp"
#include "app/program.hpp"
#include "app/tutor.hpp"
#include "platform/terminal/terminal_platform.hpp"

namespace {

tukej::platform::TerminalPlatform terminal;
tukej::Tutor tutor{terminal};

// The lessons installed with the program: share/tukej beside the directory of the binary, which
// holds in the build tree and in any install prefix; else the directory it was configured for.
// Worked out on the stack and kept as a string: a static buffer of PATH_MAX would take 4 kB of the
// program's written pages for a few dozen bytes.
std::string lessonDirectory() {
  char directory[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", directory, sizeof directory - 1);
  if (length > 0) {
    directory[length] = 0;
    if (char* slash = std::strrchr(directory, '/')) {
      *slash = 0;
      if (char* parent = std::strrchr(directory, '/')) {
        const std::size_t used = static_cast<std::size_t>(parent - directory);
        if (std::snprintf(parent, sizeof directory - used, "/share/tukej") > 0 && access(directory, R_OK) == 0) {
          return directory;
        }
      }
    }
  }
  return TUKEJ_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  // The help, the version and the history's commands need no terminal, so they also work in a pipe.
  if (const char* information = tukej::requestedInformation(argc, argv)) {
    return tukej::platform::TerminalPlatform::printInformation(information) ? 0 : 1;
  }
  if (tukej::gradingRequested(argc, argv)) {
    return tukej::runGradeCommand(argc, argv,
                                  {.print = tukej::platform::TerminalPlatform::printInformation,
                                   .printError = tukej::platform::TerminalPlatform::printError});
  }
  if (const tukej::HistoryCommand command = tukej::requestedHistoryCommand(argc, argv);
      command != tukej::HistoryCommand::none) {
    using tukej::platform::TerminalPlatform;
    return tukej::runHistoryCommand(command, TerminalPlatform::historyFolder(),
                                    {.out = &TerminalPlatform::printUtf8, .error = &TerminalPlatform::printUtf8Error});
  }
  if (!terminal.open()) {
    terminal.reportOpenFailure();
    return 2;
  }
  const std::string historyFolder = tukej::platform::TerminalPlatform::historyFolder();
  const std::string installedLessons = lessonDirectory();
  return tukej::runProgram(terminal, tutor, argc, argv,
                           {.lessonDirectory = installedLessons.c_str(), .historyFolder = historyFolder.c_str()});
}
