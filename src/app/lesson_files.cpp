// Opening a lesson's file where it may be.
#include "app/lesson_files.hpp"

#include <cstdio>

namespace tukej {

void lessonMarker(std::int16_t lesson, char (&marker)[16]) {
  std::snprintf(marker, sizeof marker, "$LEKCE:%02d", lesson);
}

bool openLessonFile(platform::TextFile& file, const char* name, bool builtIn, const ProgramOptions& options) {
  if (file.open(name, builtIn ? platform::TextFile::Encoding::cp852 : platform::TextFile::Encoding::detect))
    return true;
  if (!builtIn || options.lessonDirectory == nullptr) return false;
  char path[4096];
  const int written = std::snprintf(path, sizeof path, "%s/%s", options.lessonDirectory, name);
  return written > 0 && static_cast<std::size_t>(written) < sizeof path && file.open(path);
}

}  // namespace tukej
