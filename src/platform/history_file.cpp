// The history file's access: the folder opened without following a link, the file opened inside
// it the same way, its kind and owner checked on the open descriptor.
#include "platform/history_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/mapped_pages.hpp"

namespace tukej::platform {

namespace {

using Status = HistoryFile::Status;

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes every missing folder on the way to folder, each with mode 0700.
void makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

// What an open that failed with error says about the history: a link or something else than a
// regular file or folder in the way is left alone; nothing there (a file on the way where a
// folder should be, too) is missing; the rest failed.
Status statusOfError(int error) {
  if (error == ELOOP || error == ENXIO || error == EISDIR) return Status::unusable;
  if (error == ENOENT || error == ENOTDIR) return Status::missing;
  return Status::failed;
}

// The history folder, not followed when it is a link; made when it is missing and create is set.
Status openFolder(const std::string& folder, bool create, int& fd) {
  const auto openIt = [&folder] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); };
  fd = openIt();
  if (fd < 0 && errno == ENOENT && create) {
    makeFolders(folder);
    fd = openIt();
  }
  if (fd >= 0) return Status::ok;
  const int error = errno;
  struct stat entry {};
  if (error == ENOTDIR && lstat(folder.c_str(), &entry) == 0) return Status::unusable;  // a file named so
  return statusOfError(error);
}

// The file inside the folder with flags (never following a link, never blocking on a FIFO), kept
// only when it is a regular file of the user's own; the folder's descriptor goes to folderFd.
Status openFile(const std::string& folder, bool create, int flags, int& fd, int& folderFd) {
  const Status folderStatus = openFolder(folder, create, folderFd);
  if (folderStatus != Status::ok) return folderStatus;
  fd = openat(folderFd, HistoryFile::fileName, flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return statusOfError(errno);
  struct stat file {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != geteuid()) {
    ::close(fd);
    fd = -1;
    return Status::unusable;
  }
  return Status::ok;
}

// Reads count bytes at offset into out; false on a read error or when the file ends first.
bool readAt(int fd, char* out, std::size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t got = pread(fd, out, count, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    count -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

// Reads the file from offset on, handing each part to piece. The parts go through pages of their
// own, given back after the read: on the stack, 64 kB would stay written for the rest of the run.
Status readFrom(int fd, off_t offset, const std::function<void(std::string_view)>& piece) {
  constexpr std::size_t partSize = std::size_t{64} * 1024;
  const MappedPages pages(partSize);
  char* const buffer = reinterpret_cast<char*>(pages.data());
  if (buffer == nullptr) return Status::failed;
  for (;;) {
    const ssize_t got = pread(fd, buffer, partSize, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Status::failed;
    if (got == 0) return Status::ok;
    piece(std::string_view(buffer, static_cast<std::size_t>(got)));
    offset += got;
  }
}

}  // namespace

std::string historyFolder(const char* setting, const char* stateHome, const char* home) {
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return {};
  if (absolute(stateHome)) return std::string(stateHome) + "/tukej";
  if (absolute(home)) return std::string(home) + "/.local/state/tukej";
  return {};
}

Status HistoryFile::readTail(std::size_t bound, bool& fromStart,
                             const std::function<void(std::string_view)>& piece) const {
  fromStart = true;
  int fd = -1;
  int folderFd = -1;
  const Status status = openFile(folder_, false, O_RDONLY, fd, folderFd);
  const Descriptor folder(folderFd);
  if (status != Status::ok) return status;
  const Descriptor file(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) return Status::failed;
  const auto size = static_cast<std::size_t>(info.st_size);
  fromStart = size <= bound;
  return readFrom(fd, static_cast<off_t>(fromStart ? 0 : size - bound), piece);
}

Status HistoryFile::readAll(const std::function<void(std::string_view)>& piece) const {
  bool fromStart = true;
  return readTail(SIZE_MAX, fromStart, piece);
}

Status HistoryFile::append(std::string_view header, std::string_view record, bool withHeader) const {
  int fd = -1;
  int folderFd = -1;
  const Status status = openFile(folder_, true, O_RDWR | O_APPEND | O_CREAT, fd, folderFd);
  const Descriptor folder(folderFd);
  if (status == Status::missing) return Status::failed;  // the folder could not be made
  if (status != Status::ok) return status;
  const Descriptor file(fd);
  // Appenders take turns, so that another's line half written cannot pass for a torn one; the lock
  // goes with the descriptor. Where locks are not kept, the one write still keeps lines whole.
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) return Status::failed;

  std::string line;
  if (info.st_size == 0 || withHeader) line += header;
  char last = '\n';
  if (info.st_size > 0 && (!readAt(fd, &last, 1, info.st_size - 1) || last != '\n')) line += '\n';
  line += record;
  // One write of the whole: O_APPEND puts it at the end as one piece, whoever else appends.
  ssize_t written;
  do {
    written = write(fd, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(line.size())) return Status::failed;
  if (fsync(fd) != 0) return Status::failed;
  if (info.st_size == 0) fsync(folder.get());  // a file just made: its name in the folder made durable too
  return Status::ok;
}

Status HistoryFile::remove() const {
  int folderFd = -1;
  const Status folderStatus = openFolder(folder_, false, folderFd);
  if (folderStatus != Status::ok) return folderStatus;
  const Descriptor folder(folderFd);
  struct stat entry {};
  if (fstatat(folderFd, fileName, &entry, AT_SYMLINK_NOFOLLOW) != 0) return statusOfError(errno);
  if (!S_ISREG(entry.st_mode) || entry.st_uid != geteuid()) return Status::unusable;
  return unlinkat(folderFd, fileName, 0) == 0 ? Status::ok : Status::failed;
}

}  // namespace tukej::platform
