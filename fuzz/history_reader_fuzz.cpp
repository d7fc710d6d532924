// Fuzz target of the history's reader: any bytes, read in pieces of the size the first input byte
// picks, give the records and counts that the whole read at once gives, and every record read is
// written back to a line that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_format.hpp"
#include "history/history_reader.hpp"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

struct Reading {
  std::vector<tukej::HistoryRecord> records;
  long badLines = 0;
  bool torn = false;
  int version = 0;
};

Reading read(std::string_view text, std::size_t pieceSize) {
  Reading reading;
  tukej::HistoryReader reader([&](const tukej::HistoryRecord& record) { reading.records.push_back(record); });
  for (std::size_t at = 0; at < text.size(); at += pieceSize) reader.feed(text.substr(at, pieceSize));
  reader.finish();
  reading.badLines = reader.badLines();
  reading.torn = reader.tornLastLine();
  reading.version = reader.version();
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t pieceSize = data[0] % 16 + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Reading whole = read(text, text.size() + 1);
  const Reading pieces = read(text, pieceSize);
  require(pieces.records == whole.records && pieces.badLines == whole.badLines && pieces.torn == whole.torn &&
          pieces.version == whole.version);
  for (const tukej::HistoryRecord& record : whole.records) {
    std::string line;
    tukej::appendRecordLine(record, line);
    require(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1);
    tukej::HistoryRecord again;
    require(tukej::parseRecordLine(std::string_view(line).substr(0, line.size() - 1), tukej::historyVersion, again));
    require(again == record);
  }
  return 0;
}
