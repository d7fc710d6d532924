// The terminal writer: non-blocking writes, a wait on poll() for room or a wake, and dropping the
// output that holds the way out.
#include "platform/terminal/terminal_writer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace tukej::platform {

void TerminalWriter::open(int fd, int wakeFd, const std::atomic<int>* ending) {
  close();
  char path[256];
  const int own =
      ttyname_r(fd, path, sizeof path) == 0 ? ::open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
  ownFd_ = own >= 0;
  fd_ = ownFd_ ? own : fd;
  wakeFd_ = wakeFd;
  ending_ = ending;
}

void TerminalWriter::close() {
  // Only a descriptor opened here is closed; a borrowed fd stays open for its owner.
  if (ownFd_) ::close(fd_);
  fd_ = -1;
  ownFd_ = false;
}

bool TerminalWriter::write(const char* bytes, std::size_t count) {
  // After close() fd_ is -1, so a non-empty write returns false and an empty one true.
  while (count > 0 && fd_ >= 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written > 0) {
      bytes += written;
      // EINTR retries at once, EAGAIN retries once waitForRoom() reports room, and any other error
      // gives up with the rest unsent.
      count -= static_cast<std::size_t>(written);
    } else if (written == 0 || (errno != EINTR && (errno != EAGAIN || !waitForRoom()))) {
      return false;
    }
  }
  return count == 0;
}

void TerminalWriter::dropUnsent() const {
  if (fd_ >= 0) tcflush(fd_, TCOFLUSH);
}

bool TerminalWriter::waitForRoom() const {
  for (;;) {
    // Looked at again after every wake or signal, since poll() itself has no timeout.
    if (ending_ != nullptr && ending_->load() != 0) return false;
    pollfd watched[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    // An interrupted poll() leaves both revents at their initial 0, so the loop simply goes round
    // again.
    if (poll(watched, wakeFd_ >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) return false;
    if ((watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    if ((watched[0].revents & POLLOUT) != 0) return true;
    if ((watched[1].revents & POLLIN) != 0) {
      char drained[64];
      // Needs a non-blocking wakeFd_: the loop ends on the read that finds the pipe empty.
      while (read(wakeFd_, drained, sizeof drained) > 0) {
      }
    }
  }
}

}  // namespace tukej::platform
