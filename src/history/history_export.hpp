// The history for a teacher, as UTF-8 text: a table in Czech to read, or CSV for a spreadsheet
// (a header row, the decimal point, fields with a comma, a quote or a line end quoted).
#pragma once

#include <string>

#include "history/history_record.hpp"

namespace tukej {

enum class ExportForm : unsigned char { table, csv };

// The first line (the columns' names) with its line end.
std::string exportHeader(ExportForm form);
// One record's row with its line end, at the end of out.
void appendExportRow(ExportForm form, const HistoryRecord& record, std::string& out);

}  // namespace tukej
