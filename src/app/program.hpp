// The program's spine: the keyboard argument, then the loop over lessons — menu and prompt, the
// lesson file chosen and loaded, the lesson screen, the typing loop, the report — until an empty
// answer ends it with the closing notice.
#pragma once

#include "app/tutor.hpp"
#include "platform/platform.hpp"

namespace tukej {

struct ProgramOptions {
  // Where the built-in lesson files are looked up when they are not in the current directory;
  // null for nowhere else.
  const char* lessonDirectory = nullptr;
  // The folder of the learner's history; null or empty for none.
  const char* historyFolder = nullptr;
};

// Runs the program on a platform and returns its exit status: 0 after the closing notice, 1 after
// an unrecognised keyboard argument, or the status a platform::ProgramEnd carried.
int runProgram(platform::Platform& platform, Tutor& tutor, int argc, const char* const* argv,
               const ProgramOptions& options = {});

}  // namespace tukej
