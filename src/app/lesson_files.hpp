// Opening a lesson's file: a built-in one in the current directory first, then where the lessons
// were installed; a learner's file only where its name says, and converted when it is UTF-8.
#pragma once

#include <cstdint>

#include "app/program.hpp"
#include "platform/text_file.hpp"

namespace tukej {

// The line that opens a built-in lesson inside its file: "$LEKCE:07".
void lessonMarker(std::int16_t lesson, char (&marker)[16]);

bool openLessonFile(platform::TextFile& file, const char* name, bool builtIn, const ProgramOptions& options);

}  // namespace tukej
