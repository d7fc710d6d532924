// Output to the terminal that never holds the program past its end. It goes through an open of the
// terminal's own (non-blocking, so the shell's descriptor keeps its mode); while the terminal takes
// no more (a stopped reader, Scroll Lock, a stalled connection) the writer waits on the terminal and
// the wake pipe together, and once the program must end, what the terminal does not take is dropped.
#pragma once

#include <atomic>
#include <cstddef>

namespace tukej::platform {

class TerminalWriter {
 public:
  // Writes to the terminal on fd; wakeFd is drained while waiting (whoever wrote to it sets a flag
  // of its own, looked at later), and a non-zero ending ends the wait. Where the terminal cannot
  // be opened again, fd itself is written, blocking.
  void open(int fd, int wakeFd, const std::atomic<int>* ending);
  void close();

  // Writes all of bytes, waiting while the terminal takes no more; once the program must end, what
  // the terminal does not take at once is dropped. False when not all of it was written.
  bool write(const char* bytes, std::size_t count);

  // Drops what the terminal holds unsent, so that the few bytes of the way out find room.
  void dropUnsent() const;

 private:
  // Waits until the terminal takes more; false when the program must end first.
  bool waitForRoom() const;

  int fd_ = -1;
  bool ownFd_ = false;
  int wakeFd_ = -1;
  const std::atomic<int>* ending_ = nullptr;
};

}  // namespace tukej::platform
