// The history's commands for a teacher, which need no terminal: tukej --history prints the whole
// history as a table in Czech, --history --csv as CSV, --forget-history deletes the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace tukej {

enum class HistoryCommand : std::uint8_t { none, show, showCsv, forget };

HistoryCommand requestedHistoryCommand(int argc, const char* const* argv);

// Where the command's UTF-8 text goes: the history or the report of what was done to standard
// output, what went wrong to standard error. Each returns false when the text was not all written.
struct HistoryOutput {
  std::function<bool(std::string_view)> out;
  std::function<bool(std::string_view)> error;
};

// Runs the command on the history in folder (empty: the history is off); returns the exit status.
int runHistoryCommand(HistoryCommand command, const std::string& folder, const HistoryOutput& output);

}  // namespace tukej
