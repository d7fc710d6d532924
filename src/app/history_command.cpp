// Printing and deleting the history from the command line.
#include "app/history_command.hpp"

#include <cstring>
#include <string>

#include "history/history_export.hpp"
#include "history/history_reader.hpp"
#include "platform/history_file.hpp"

namespace tukej {

namespace {

using Status = platform::HistoryFile::Status;

// Text gathered for standard output is written in pieces of about this size.
constexpr std::size_t outputPiece = std::size_t{64} * 1024;

// Records are turned into text as the file is read, and the text goes out in pieces, so a long
// history is not held in memory whole.
int showHistory(const platform::HistoryFile& file, ExportForm form, const HistoryOutput& output) {
  std::string text = exportHeader(form);
  long records = 0;
  bool written = true;
  HistoryReader reader([&](const HistoryRecord& record) {
    appendExportRow(form, record, text);
    ++records;
    if (text.size() >= outputPiece) {
      // After one failed write nothing more is sent, but the reading goes on and text is still
      // cleared.
      written = written && output.out(text);
      text.clear();
    }
  });
  const Status status = file.readAll([&](std::string_view piece) { reader.feed(piece); });
  reader.finish();
  switch (status) {
    case Status::ok:
    // A missing file is an empty history, not an error: the table says so, and the CSV is its
    // header alone.
    case Status::missing: break;
    case Status::unusable:
      output.error("Soubor " + file.path() + " není obyčejný soubor vašeho uživatele, nečtu ho.\n");
      return 1;
    // Pieces already sent stay printed; only the rest gathered in text is dropped.
    case Status::failed: output.error("Historii " + file.path() + " se nepodařilo přečíst.\n"); return 1;
  }
  if (form == ExportForm::table) {
    // Replaces the table's header, which is still in text because only a record can trigger an
    // earlier write.
    if (records == 0) text = "Historie je prázdná.\n";
    // Told in the table only, so the CSV holds nothing but its header and rows.
    if (reader.badLines() > 0) text += "Vynechané nečitelné řádky: " + std::to_string(reader.badLines()) + "\n";
  }
  written = written && output.out(text);
  return written ? 0 : 1;
}

int forgetHistory(const platform::HistoryFile& file, const HistoryOutput& output) {
  switch (file.remove()) {
    case Status::ok: return output.out("Historie smazána: " + file.path() + "\n") ? 0 : 1;
    // Nothing to delete counts as success, so running the command twice still ends with 0.
    case Status::missing: return output.out("Historie není, není co mazat.\n") ? 0 : 1;
    case Status::unusable:
      output.error("Soubor " + file.path() + " není obyčejný soubor vašeho uživatele, nemažu ho.\n");
      return 1;
    case Status::failed: output.error("Historii " + file.path() + " se nepodařilo smazat.\n"); return 1;
  }
  return 1;
}

}  // namespace

HistoryCommand requestedHistoryCommand(int argc, const char* const* argv) {
  if (argc < 2) return HistoryCommand::none;
  if (std::strcmp(argv[1], "--forget-history") == 0) return HistoryCommand::forget;
  if (std::strcmp(argv[1], "--history") != 0) return HistoryCommand::none;
  // --csv counts only directly after --history; any other word there is ignored and the table is
  // printed.
  return argc >= 3 && std::strcmp(argv[2], "--csv") == 0 ? HistoryCommand::showCsv : HistoryCommand::show;
}

int runHistoryCommand(HistoryCommand command, const std::string& folder, const HistoryOutput& output) {
  // Tested before a HistoryFile is made from the folder. A history that is off is reported on
  // standard output with status 0.
  if (folder.empty()) {
    return output.out("Historie je vypnutá (TUKEJ_HISTORY=off), nebo chybí domovský adresář.\n") ? 0 : 1;
  }
  const platform::HistoryFile file(folder);
  switch (command) {
    case HistoryCommand::show: return showHistory(file, ExportForm::table, output);
    case HistoryCommand::showCsv: return showHistory(file, ExportForm::csv, output);
    case HistoryCommand::forget: return forgetHistory(file, output);
    case HistoryCommand::none: break;
  }
  return 0;
}

}  // namespace tukej
