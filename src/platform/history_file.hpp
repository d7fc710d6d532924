// The learner's history file, history.tsv in its folder, as bytes: the folder made with mode 0700
// and the file with 0600, neither followed through a symbolic link, and the file used only while it
// is a regular file of the user's own. A record is appended by one write of its whole line to the
// file opened for appending and then synced, so programs appending at once never interleave their
// lines and a program killed at any moment loses at most the line it was writing. Nothing here
// rewrites or truncates the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tukej::platform {

// The history's folder: $XDG_STATE_HOME/tukej when that is an absolute path, else
// $HOME/.local/state/tukej; empty when setting is "off" or neither gives an absolute path.
std::string historyFolder(const char* setting, const char* stateHome, const char* home);

class HistoryFile {
 public:
  enum class Status : std::uint8_t {
    ok,
    missing,   // no file yet (reading and removing only)
    unusable,  // a symbolic link, not a regular file, or another user's: left alone
    failed,    // the folder or the file could not be made, read or written (a full disk, no rights)
  };

  static constexpr const char* fileName = "history.tsv";

  explicit HistoryFile(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  std::string path() const { return folder_ + "/" + fileName; }

  // The last bound bytes of the file (all of it when shorter), handed to piece a part at a time
  // from a buffer of its own, so a long history takes no memory of its size. fromStart, set before
  // the first part, tells whether they start at the file's first byte.
  Status readTail(std::size_t bound, bool& fromStart, const std::function<void(std::string_view)>& piece) const;

  // The whole file from its start, handed to piece a part at a time.
  Status readAll(const std::function<void(std::string_view)>& piece) const;

  // Appends record, one whole line with its line end. The header goes first when the file is new
  // or withHeader is set; a line end goes first after a torn last line, so the record starts a line
  // of its own. The folder is made when it is missing.
  Status append(std::string_view header, std::string_view record, bool withHeader) const;

  // Deletes the file (a regular file of the user's own only).
  Status remove() const;

 private:
  std::string folder_;
};

}  // namespace tukej::platform
