// The files installed with the program (the lessons, the exam texts): looked up in the current
// directory first, then in the directory they were installed to.
#pragma once

#include "platform/text_file.hpp"

namespace tukej {

// Opens name from the current directory, else from directory (null for nowhere else).
bool openDataFile(platform::TextFile& file, const char* name, platform::TextFile::Encoding encoding,
                  const char* directory);

}  // namespace tukej
