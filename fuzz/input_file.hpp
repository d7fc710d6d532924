// The file a fuzz target reads its input from: created once and unlinked at once, so no run leaves
// it behind; each input replaces its contents, and the code under test opens it again by the
// descriptor's name.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tukej::fuzzing {

class InputFile {
 public:
  static InputFile& get() {
    static InputFile file;
    return file;
  }

  // Replaces the contents with size bytes of data.
  void write(const void* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  }

  const char* path() const { return path_.c_str(); }

 private:
  InputFile() {
    char name[] = "/tmp/tukej-fuzz-XXXXXX";
    fd_ = mkstemp(name);
    if (fd_ < 0) std::abort();
    unlink(name);
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }

  int fd_ = -1;
  std::string path_;
};

}  // namespace tukej::fuzzing
