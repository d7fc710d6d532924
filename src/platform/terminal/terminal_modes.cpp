// The terminal's modes: saved at start, raw for the program, restored when it is given back.
#include "platform/terminal/terminal_modes.hpp"

#include <cerrno>

namespace tukej::platform {

bool TerminalModes::save(int fd) {
  if (tcgetattr(fd, &saved_) != 0) return false;
  fd_ = fd;
  return true;
}

void TerminalModes::makeRaw() const {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK | INPCK);
  raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONLRET);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  apply(raw);
}

void TerminalModes::restore() const { apply(saved_); }

void TerminalModes::apply(const termios& modes) const {
  if (fd_ < 0) return;
  // At once, not after the output drains: a terminal that takes no output would hold the way out.
  // What was written is already translated in the modes it was written in.
  while (tcsetattr(fd_, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace tukej::platform
