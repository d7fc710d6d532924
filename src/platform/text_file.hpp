// A lesson file read in text mode: carriage returns dropped, a Ctrl-Z byte ends the file, one
// line at a time into a caller's buffer. Only regular readable files open.
#pragma once

#include <cstddef>

namespace tukej::platform {

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { close(); }

  // Opens name (relative to the current directory) for reading. A directory, a device, a FIFO or
  // an unreadable file fails like a missing one. Returns whether the file is open.
  bool open(const char* name);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads one line into buffer: at most size - 1 bytes, the line feed among them when it fits, then
  // a zero. The read that reaches the end of the file sets atEnd(); a read at the end delivers
  // nothing and leaves buffer untouched. A read error sets failed(), not atEnd().
  void readLine(char* buffer, std::size_t size);

  bool atEnd() const { return atEnd_; }
  bool failed() const { return failed_; }

 private:
  // Fills the read-ahead; false at the end of the file (or Ctrl-Z) or on an error.
  bool refill();

  int fd_ = -1;
  bool atEnd_ = false;
  bool failed_ = false;
  bool sawCtrlZ_ = false;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  char readAhead_[16384];
};

}  // namespace tukej::platform
