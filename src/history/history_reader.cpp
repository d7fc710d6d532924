// Splitting the bytes into lines and each line into a record.
#include "history/history_reader.hpp"

#include "history/history_format.hpp"

namespace tukej {

// Joins bytes fed in pieces of any size into lines and passes each record read to sink_. A line
// cut off by a piece's end waits in partial_ for its line feed, and while skipping_ is set
// everything up to the first line feed is dropped. Format comments set the version by which the
// lines after them are read.
void HistoryReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      partial_ += bytes;
      return;
    }
    if (skipping_) {
      skipping_ = false;
      partial_.clear();
    } else if (partial_.empty()) {
      takeLine(bytes.substr(0, end));
    } else {
      partial_ += bytes.substr(0, end);
      takeLine(partial_);
      partial_.clear();
    }
    bytes.remove_prefix(end + 1);
  }
}

void HistoryReader::finish() {
  // Text still waiting for its line feed is marked as torn and not read.
  torn_ = !partial_.empty() && !skipping_;
  partial_.clear();
}

void HistoryReader::takeLine(std::string_view line) {
  if (line.empty()) return;
  if (line.front() == '#') {
    if (const int version = headerVersion(line); version > 0) headerVersion_ = lastVersion_ = version;
    return;
  }
  // A later format's lines are not guessed at.
  if (headerVersion_ <= historyVersion && filter_ && !filter_(line, headerVersion_)) return;
  if (headerVersion_ > historyVersion || !parseRecordLine(line, headerVersion_, record_)) {
    ++badLines_;
    return;
  }
  // Without a format comment the line itself tells: no misses and no closing tab means version 1.
  if (headerVersion_ == 0) lastVersion_ = record_.misses.empty() && line.back() != '\t' ? 1 : historyVersion;
  sink_(record_);
}

}  // namespace tukej
