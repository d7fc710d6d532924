// Looking up an installed file.
#include "app/data_file.hpp"

#include <cstdio>

namespace tukej {

// Tries the plain name first and builds a path only after that fails; a directory and name that
// together reach 4096 bytes count as not found, so a cut path is never opened.
bool openDataFile(platform::TextFile& file, const char* name, platform::TextFile::Encoding encoding,
                  const char* directory) {
  if (file.open(name, encoding)) return true;
  if (directory == nullptr) return false;
  char path[4096];
  const int written = std::snprintf(path, sizeof path, "%s/%s", directory, name);
  return written > 0 && static_cast<std::size_t>(written) < sizeof path && file.open(path, encoding);
}

}  // namespace tukej
