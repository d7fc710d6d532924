// A lesson file read in text mode: carriage returns dropped, a Ctrl-Z byte ends the file, one
// line at a time into a caller's buffer, in code page 852 bytes. Only regular readable files open;
// bytes in memory can be read the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/mapped_pages.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::platform {

class Platform;

class TextFile {
 public:
  // The bytes of the file as code page 852, or detected: a file whose first readAheadSize bytes
  // (up to a Ctrl-Z) are UTF-8 text (isUtf8Text) is converted as it is read, with toCp852; there a
  // broken sequence further on becomes one '?' and a combining mark joins the letter before it.
  // Detection also judges whether the file is text at all (holdsText).
  enum class Encoding : unsigned char { cp852, detect };

  static constexpr std::size_t readAheadSize = std::size_t{64} * 1024;
  // The file ends after this many bytes: far more than any lesson needs, and read within a
  // fraction of a second, so a huge or growing file cannot hold the program.
  static constexpr std::uint64_t readBound = std::uint64_t{16} * 1024 * 1024;

  TextFile() = default;
  // Between its reads the file lets platform end the program when an ending signal came.
  explicit TextFile(const Platform& platform) : platform_(&platform) {}
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { close(); }

  // Opens name (relative to the current directory) for reading. A directory, a device, a FIFO or
  // an unreadable file fails like a missing one. Returns whether the file is open.
  bool open(const char* name, Encoding encoding = Encoding::cp852);
  // Reads size bytes at data as the file's contents; they must stay in place until close.
  void openBytes(const void* data, std::size_t size, Encoding encoding = Encoding::cp852);
  void close();
  bool isOpen() const { return fd_ >= 0 || bytes_ != nullptr; }

  // Reads one line into buffer: at most size - 1 bytes, the line feed among them when it fits, then
  // a zero. The read that reaches the end of the file sets atEnd(); a read at the end delivers
  // nothing and leaves buffer untouched. A read error sets failed(), not atEnd().
  void readLine(char* buffer, std::size_t size);

  // Passes over the line feeds and carriage returns at the read position: the empty lines they
  // make, however many, in one call and without a copy each.
  void skipEmptyLines();

  bool atEnd() const { return atEnd_; }
  bool failed() const { return failed_; }
  // False for a file opened with detection whose first readAheadSize bytes hold a NUL byte, or
  // more than one control byte in 32 (a tab, a line end, a form feed and Ctrl-Z are not counted).
  bool holdsText() const { return text_; }

 private:
  // The state of a file just opened, its encoding judged.
  void start(Encoding encoding);
  // Maps the read-ahead unless it is; false where the system gives no pages.
  bool mapReadAhead();
  // Reads more after the bytes not yet taken, which move to the front; false when nothing came
  // (the end of the file, a Ctrl-Z taken, or an error).
  bool refill();
  // Reads the read-ahead full, or up to the end of the file.
  void fillReadAhead();
  // Whether the read-ahead, filled, says UTF-8.
  bool detectUtf8() const;
  // How many bytes at the read-ahead's front (at most most) go into a line as they are: no line
  // feed, carriage return or Ctrl-Z, and in a UTF-8 file only ASCII not waiting for a combining mark.
  std::size_t plainRun(std::size_t most) const;
  // The next byte of text, -1 when there is none.
  int nextByte();
  // The next byte of text converted from UTF-8, -1 when there is none.
  int nextConvertedByte();
  // Decodes the character at the read-ahead's front without taking it, reading on when the
  // read-ahead cuts it; false at the end.
  bool peekCharacter(Utf8Step& step);

  const Platform* platform_ = nullptr;
  int fd_ = -1;
  std::uint64_t bytesRead_ = 0;
  // The contents when they come from memory: bytesSize_ bytes, bytesTaken_ of them read ahead.
  const unsigned char* bytes_ = nullptr;
  std::size_t bytesSize_ = 0;
  std::size_t bytesTaken_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  bool sawCtrlZ_ = false;
  bool drained_ = false;  // the descriptor has nothing more to give
  bool utf8_ = false;
  bool text_ = true;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // Converted bytes of one character not yet delivered ("…" gives three).
  char pending_[maxCp852Bytes] = {};
  std::size_t pendingBegin_ = 0;
  std::size_t pendingEnd_ = 0;
  MappedPages readAhead_;  // readAheadSize bytes, mapped while the file is open
};

}  // namespace tukej::platform
