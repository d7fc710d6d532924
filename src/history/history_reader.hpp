// Reading the history's lines as they come, in pieces of any size: comment lines set the version
// of the lines after them, a line that is no record is skipped and counted, and a last line
// without its line end (a torn write) is dropped. The program reads only the file's tail at start.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "history/history_record.hpp"

namespace tukej {

// How much of the file's end the program reads when it starts.
inline constexpr std::size_t historyTailBound = std::size_t{4} * 1024 * 1024;

class HistoryReader {
 public:
  // Each record read is handed to sink; the record is reused for the next line.
  explicit HistoryReader(std::function<void(const HistoryRecord&)> sink) : sink_(std::move(sink)) {}

  // Asks filter first about each line of a version known here (with that version, 0 while no
  // comment named one): a line it turns down is passed over, neither a record nor a bad line.
  void setLineFilter(std::function<bool(std::string_view line, int version)> filter) { filter_ = std::move(filter); }

  // The bytes start inside the file: what comes before the first line end is a part of a line.
  void startInsideLine() { skipping_ = true; }
  void feed(std::string_view bytes);
  // The file's end: a part of a line still waiting was torn and is dropped.
  void finish();

  long badLines() const { return badLines_; }
  bool tornLastLine() const { return torn_; }
  // The version of the last line read (a comment naming it or a record), 0 before any.
  int version() const { return lastVersion_; }

 private:
  void takeLine(std::string_view line);

  std::function<void(const HistoryRecord&)> sink_;
  std::function<bool(std::string_view, int)> filter_;
  HistoryRecord record_;
  std::string partial_;
  bool skipping_ = false;
  bool torn_ = false;
  int headerVersion_ = 0;  // of the last format comment; 0 before one: records judged by their fields
  int lastVersion_ = 0;
  long badLines_ = 0;
};

}  // namespace tukej
