// Lesson files in text mode on POSIX descriptors: regular files only, carriage returns dropped,
// Ctrl-Z as the end, one line at a time through a read-ahead buffer.
#include "platform/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tukej::platform {

namespace {
constexpr char carriageReturn = '\r';
constexpr char ctrlZ = 26;
}  // namespace

bool TextFile::open(const char* name) {
  close();
  // Non-blocking, so that opening a FIFO cannot hang before it is turned away.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  atEnd_ = false;
  failed_ = false;
  sawCtrlZ_ = false;
  begin_ = 0;
  end_ = 0;
  return true;
}

void TextFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextFile::refill() {
  if (sawCtrlZ_) return false;
  ssize_t count = 0;
  do {
    count = ::read(fd_, readAhead_, sizeof readAhead_);
  } while (count < 0 && errno == EINTR);
  if (count < 0) failed_ = true;
  if (count <= 0) return false;
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  return true;
}

void TextFile::readLine(char* buffer, std::size_t size) {
  if (fd_ < 0 || atEnd_ || failed_ || size == 0) return;
  std::size_t length = 0;
  bool reachedEnd = false;
  while (length + 1 < size) {
    if (begin_ == end_ && !refill()) {
      reachedEnd = true;
      break;
    }
    const char byte = readAhead_[begin_++];
    if (byte == carriageReturn) continue;
    if (byte == ctrlZ) {
      sawCtrlZ_ = true;
      begin_ = end_;
      reachedEnd = true;
      break;
    }
    buffer[length++] = byte;
    if (byte == '\n') break;
  }
  if (reachedEnd && !failed_) atEnd_ = true;
  if (length == 0 && reachedEnd) return;  // nothing left to deliver: the buffer stays as it was
  buffer[length] = '\0';
}

}  // namespace tukej::platform
