// The terminal's line discipline: the modes found at start saved, raw mode for the program, and
// the saved modes put back whenever the terminal is given back.
#pragma once

#include <termios.h>

namespace tukej::platform {

class TerminalModes {
 public:
  // Saves the modes of the terminal on fd; false when it has none to save.
  bool save(int fd);
  // Every key byte as it comes: no echo, no line editing, no signals from keys, no CR/NL
  // translation either way, no flow control, eight bits a byte.
  void makeRaw() const;
  // The modes saved, as they were found.
  void restore() const;

 private:
  void apply(const termios& modes) const;

  int fd_ = -1;
  termios saved_{};
};

}  // namespace tukej::platform
