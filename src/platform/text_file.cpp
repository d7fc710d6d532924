// Lesson files in text mode on POSIX descriptors: regular files only, carriage returns dropped,
// Ctrl-Z as the end, one line at a time through a read-ahead buffer, UTF-8 converted when detected.
#include "platform/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/code_page.hpp"
#include "platform/platform.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::platform {

namespace {
constexpr char carriageReturn = '\r';
constexpr char ctrlZ = 26;

// A regular file opened for reading, or -1. Non-blocking at first, so that opening a FIFO cannot
// hang before it is turned away.
int openRegularFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The UTF-8 spelling of a code page 852 name, as the file system names files; false when the name
// has nothing to convert or does not fit.
bool utf8Name(const char* name, char* out, std::size_t size) {
  bool converted = false;
  std::size_t used = 0;
  for (const char* p = name; *p != 0; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    char bytes[4] = {*p};
    const std::size_t count = byte < 0x80 ? 1 : encodeUtf8(toUnicode(byte), bytes);
    converted |= byte >= 0x80;
    if (used + count >= size) return false;
    std::memcpy(out + used, bytes, count);
    used += count;
  }
  out[used] = 0;
  return converted;
}

// Whether bytes read as text: no NUL byte, and at most one control byte in 32 besides the ones
// text holds (a tab, line ends, a form feed, the Ctrl-Z that ends a file).
bool looksLikeText(const unsigned char* bytes, std::size_t count) {
  if (std::memchr(bytes, 0, count) != nullptr) return false;
  std::size_t controls = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char byte = bytes[i];
    const bool textControl = byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ctrlZ;
    if ((byte < 0x20 && !textControl) || byte == 0x7F) ++controls;
  }
  return controls * 32 <= count;
}

}  // namespace

bool TextFile::open(const char* name, Encoding encoding) {
  close();
  if (!mapReadAhead()) return false;
  // Names typed in the program are code page 852; a file named with Czech letters on disk is
  // found by its UTF-8 spelling first, then by the bytes as they are. The spelling goes in the
  // read-ahead, which holds nothing yet: no page of the stack is written for it.
  char* const spelled = reinterpret_cast<char*>(readAhead_.data());
  int fd = utf8Name(name, spelled, readAheadSize) ? openRegularFile(spelled) : -1;
  if (fd < 0) fd = openRegularFile(name);
  if (fd < 0) {
    close();  // the read-ahead goes back
    return false;
  }
  fd_ = fd;
  start(encoding);
  return true;
}

void TextFile::openBytes(const void* data, std::size_t size, Encoding encoding) {
  close();
  bytes_ = static_cast<const unsigned char*>(data);
  bytesSize_ = size;
  bytesTaken_ = 0;
  start(encoding);
}

void TextFile::start(Encoding encoding) {
  bytesRead_ = 0;
  atEnd_ = false;
  failed_ = false;
  sawCtrlZ_ = false;
  drained_ = false;
  if (!mapReadAhead()) {
    failed_ = true;
    drained_ = true;  // nothing can be read without the read-ahead
  }
  begin_ = 0;
  end_ = 0;
  pendingBegin_ = 0;
  pendingEnd_ = 0;
  text_ = true;
  utf8_ = false;
  if (encoding == Encoding::detect) {
    fillReadAhead();
    text_ = looksLikeText(readAhead_.data(), end_);
    utf8_ = detectUtf8();
  }
}

bool TextFile::mapReadAhead() {
  // Pages of their own, not the stack's or the heap's: closing the file gives them back to the
  // system, however much of them a long file wrote.
  if (readAhead_.data() == nullptr) readAhead_ = MappedPages(readAheadSize);
  return readAhead_.data() != nullptr;
}

void TextFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  bytes_ = nullptr;
  readAhead_ = MappedPages();
  begin_ = end_ = 0;
  drained_ = true;  // a closed file gives nothing more
}

bool TextFile::refill() {
  if (sawCtrlZ_ || drained_) return false;
  if (platform_ != nullptr) platform_->throwIfEnding();
  const std::size_t unread = end_ - begin_;
  std::memmove(readAhead_.data(), readAhead_.data() + begin_, unread);
  begin_ = 0;
  end_ = unread;
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(readAheadSize - end_, readBound - bytesRead_));
  ssize_t count = 0;
  if (bytes_ != nullptr) {
    count = static_cast<ssize_t>(std::min(bytesSize_ - bytesTaken_, wanted));
    std::memcpy(readAhead_.data() + end_, bytes_ + bytesTaken_, static_cast<std::size_t>(count));
    bytesTaken_ += static_cast<std::size_t>(count);
  } else {
    do {
      count = wanted > 0 ? ::read(fd_, readAhead_.data() + end_, wanted) : 0;
    } while (count < 0 && errno == EINTR);
  }
  if (count < 0) failed_ = true;
  if (count <= 0) {
    drained_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  bytesRead_ += static_cast<std::size_t>(count);
  return true;
}

void TextFile::fillReadAhead() {
  while (end_ < readAheadSize && refill()) {
  }
}

bool TextFile::detectUtf8() const {
  // Text mode ends the file at a Ctrl-Z, so nothing after one has a say.
  const void* stop = std::memchr(readAhead_.data(), ctrlZ, end_);
  const std::size_t prefix =
      stop != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - readAhead_.data()) : end_;
  const bool fileGoesOn = stop == nullptr && end_ == readAheadSize;
  return isUtf8Text(readAhead_.data(), prefix, fileGoesOn);
}

bool TextFile::peekCharacter(Utf8Step& step) {
  if (begin_ == end_ && !refill()) return false;
  step = decodeUtf8(readAhead_.data() + begin_, end_ - begin_);
  while (step.kind == Utf8Step::Kind::cut && refill()) step = decodeUtf8(readAhead_.data() + begin_, end_ - begin_);
  return true;
}

int TextFile::nextConvertedByte() {
  for (;;) {
    Utf8Step step{};
    if (!peekCharacter(step)) return -1;
    begin_ += step.length;
    // A sequence cut by the end of the file is as broken as any other.
    char32_t c = step.kind == Utf8Step::Kind::character ? step.codePoint : U'?';
    Utf8Step mark{};
    while (peekCharacter(mark) && mark.kind == Utf8Step::Kind::character && isCombiningMark(mark.codePoint)) {
      begin_ += mark.length;
      c = composeWithMark(c, mark.codePoint);
    }
    pendingEnd_ = toCp852(c, pending_);
    if (pendingEnd_ == 0) continue;  // a character of no width
    pendingBegin_ = 1;
    return static_cast<unsigned char>(pending_[0]);
  }
}

std::size_t TextFile::plainRun(std::size_t most) const {
  const unsigned char* bytes = readAhead_.data() + begin_;
  const std::size_t available = std::min(most, end_ - begin_);
  // The run ends at the first line feed, carriage return or Ctrl-Z, and in UTF-8 at the first
  // byte that is not ASCII; each bound is found by a call that passes over whole runs at once.
  std::size_t run = available;
  for (const int end : {int{'\n'}, int{carriageReturn}, int{ctrlZ}}) {
    if (const void* at = std::memchr(bytes, end, run))
      run = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - bytes);
  }
  if (!utf8_) return run;
  run = asciiRunLength(bytes, run);
  // In UTF-8 the last letter waits while what follows it may be a mark that joins it.
  if (run > 0 && (begin_ + run == end_ || bytes[run] > 0x7F)) --run;
  return run;
}

int TextFile::nextByte() {
  if (pendingBegin_ < pendingEnd_) return static_cast<unsigned char>(pending_[pendingBegin_++]);
  if (utf8_) return nextConvertedByte();
  if (begin_ == end_ && !refill()) return -1;
  return readAhead_.data()[begin_++];
}

void TextFile::readLine(char* buffer, std::size_t size) {
  // After a read error the bytes read before it are still delivered.
  const bool buffered = begin_ < end_ || pendingBegin_ < pendingEnd_;
  if (!isOpen() || atEnd_ || (failed_ && !buffered) || size == 0) return;
  std::size_t length = 0;
  bool reachedEnd = false;
  while (length + 1 < size) {
    // Runs of ordinary bytes are copied whole; the rest goes byte by byte.
    if (pendingBegin_ == pendingEnd_ && (begin_ < end_ || refill())) {
      const std::size_t run = plainRun(size - 1 - length);
      std::memcpy(buffer + length, readAhead_.data() + begin_, run);
      length += run;
      begin_ += run;
      if (length + 1 == size) break;
    }
    const int next = nextByte();
    if (next < 0) {
      reachedEnd = true;
      break;
    }
    const char byte = static_cast<char>(next);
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

void TextFile::skipEmptyLines() {
  if (!isOpen() || pendingBegin_ < pendingEnd_) return;
  constexpr std::uint64_t lineFeeds = 0x0A0A0A0A0A0A0A0AULL;
  while (begin_ < end_ || refill()) {
    // Eight line feeds at a time, then byte by byte up to the first byte that is neither.
    while (end_ - begin_ >= sizeof lineFeeds) {
      std::uint64_t word;
      std::memcpy(&word, readAhead_.data() + begin_, sizeof word);
      if (word != lineFeeds) break;
      begin_ += sizeof word;
    }
    while (begin_ < end_ && (readAhead_.data()[begin_] == '\n' || readAhead_.data()[begin_] == carriageReturn))
      ++begin_;
    if (begin_ < end_) return;
  }
}

}  // namespace tukej::platform
