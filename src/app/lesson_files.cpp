// Opening a lesson's file where it may be.
#include "app/lesson_files.hpp"

#include <cstdio>

#include "app/data_file.hpp"

namespace tukej {

void lessonMarker(std::int16_t lesson, char (&marker)[16]) {
  // Seven characters, at most six for a 16-bit number and the zero make 14, so the marker always
  // fits.
  std::snprintf(marker, sizeof marker, "$LEKCE:%02d", lesson);
}

bool openLessonFile(platform::TextFile& file, const char* name, bool builtIn, const ProgramOptions& options) {
  if (!builtIn) return file.open(name, platform::TextFile::Encoding::detect);
  // Built-in lessons are opened as code page 852, without detection.
  return openDataFile(file, name, platform::TextFile::Encoding::cp852, options.lessonDirectory);
}

}  // namespace tukej
