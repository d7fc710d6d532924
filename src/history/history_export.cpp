// The table's and the CSV's rows.
#include "history/history_export.hpp"

#include <cstdio>
#include <string_view>

#include "history/history_format.hpp"
#include "platform/hundredths.hpp"
#include "platform/utf8_text.hpp"

namespace tukej {

namespace {

// Turns history records into UTF-8 rows, either an aligned table or CSV, with exportHeader giving
// the matching first line. Table header and rows both take their widths from tableColumns through
// appendCell, so they line up. The CSV columns follow the order of the appends in appendCsvRow,
// which must stay that of the names in exportHeader. The word arrays are indexed by the enums'
// values, so a new kind or layout needs its word at the same position.
constexpr std::string_view kindWords[] = {"lekce", "procvičení", "soubor", "opis"};
constexpr std::string_view layoutWords[] = {"QWERTZ", "QWERTY"};

// The table's columns: each one's name and width in characters (the last one unbounded).
struct Column {
  std::string_view name;
  int width;
};
// A width includes the space before the next column: "24.12.2026 18:40" is 16 characters in a
// column of 17. appendTableRow picks columns by index, so inserting one here shifts the indexes
// there.
constexpr Column tableColumns[] = {
    {"Datum a čas", 17}, {"Klávesnice", 11}, {"Druh", 11},        {"Lekce / soubor", 21},
    {"Čas", 6},          {"Znaky", 6},       {"Hrubé", 6},        {"Chyby", 6},
    {"Čisté/min", 10},   {"Přesnost", 9},    {"Chybné znaky", 0},
};

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted: "Čas" is four bytes but
  // three characters, so a width of 6 adds three spaces.
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Adds text padded with spaces to width characters, or one space after a longer text.
void appendCell(std::string_view text, int width, std::string& out) {
  out += text;
  if (width == 0) return;
  const std::size_t used = characterCount(text);
  // A text of exactly width characters also gets one space, so neighbouring cells never run
  // together.
  out.append(used < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - used : 1, ' ');
}

void appendCharacter(char32_t character, std::string& out) {
  // A bare space could not be seen among the separators, so it is written as a word.
  if (character == U' ') {
    out += "mezera";
    return;
  }
  char utf8[4];
  out.append(utf8, platform::encodeUtf8(character, utf8));
}

std::string subjectOf(const HistoryRecord& record) {
  return record.lesson > 0 ? std::to_string(record.lesson) : record.name;
}

// A CSV field quoted when it holds a comma, a quote or a line end; quotes doubled.
void appendCsvField(std::string_view field, std::string& out) {
  if (field.find_first_of(",\"\n\r") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendTableRow(const HistoryRecord& record, std::string& out) {
  const LocalDateTime& t = record.time;
  char text[64];
  std::string line;
  std::snprintf(text, sizeof text, "%d.%d.%04d %02d:%02d", t.day, t.month, t.year, t.hours, t.minutes);
  appendCell(text, tableColumns[0].width, line);
  appendCell(layoutWords[static_cast<int>(record.layout)], tableColumns[1].width, line);
  appendCell(kindWords[static_cast<int>(record.kind)], tableColumns[2].width, line);
  appendCell(subjectOf(record), tableColumns[3].width, line);
  std::snprintf(text, sizeof text, "%d:%02d", record.seconds / 60, record.seconds % 60);
  appendCell(text, tableColumns[4].width, line);
  // The four figures fill columns 5 to 8, which leaves column at 9 for the accuracy.
  int column = 5;
  for (const std::int32_t figure : {record.typedChars, record.grossStrokes, record.errors, record.netPerMinute}) {
    appendCell(std::to_string(figure), tableColumns[column++].width, line);
  }
  appendCell(platform::hundredthsText(record.accuracyHundredths, ',') + " %", tableColumns[column].width, line);
  for (const RecordMiss& miss : record.misses) {
    // The first miss is known by its address, so the loop must go by reference; a copy would never
    // match.
    if (&miss != &record.misses.front()) line += ", ";
    appendCharacter(miss.character, line);
    line += ' ';
    line += std::to_string(miss.count);
    line += "× (";
    appendCharacter(miss.typedInstead, line);
    line += ')';
  }
  // Without misses the row would end in the accuracy cell's padding, which is cut here.
  line.erase(line.find_last_not_of(' ') + 1);
  out += line;
  out += '\n';
}

void appendCsvRow(const HistoryRecord& record, std::string& out) {
  char text[64];
  appendIsoTime(record.time, out);
  out += ',';
  out += layoutWords[static_cast<int>(record.layout)];
  out += ',';
  out += kindWords[static_cast<int>(record.kind)];
  out += ',';
  // The lesson and the name have a column each, and the comma is written even when the lesson is
  // empty, so the later columns keep their places.
  if (record.lesson > 0) out += std::to_string(record.lesson);
  out += ',';
  appendCsvField(record.name, out);
  // The accuracy takes a decimal point here, since a comma would split the field. Five figures of
  // ten digits, seven commas and "100.00" make 63 characters, which with the closing null just
  // fill text.
  std::snprintf(text, sizeof text, ",%d,%d,%d,%d,%d,%s,", record.seconds, record.typedChars, record.grossStrokes,
                record.errors, record.netPerMinute, platform::hundredthsText(record.accuracyHundredths, '.').c_str());
  out += text;
  std::string misses;
  for (const RecordMiss& miss : record.misses) {
    if (!misses.empty()) misses += ',';
    appendCharacter(miss.character, misses);
    misses += ':' + std::to_string(miss.count) + ':';
    appendCharacter(miss.typedInstead, misses);
  }
  // Two or more misses are joined by commas, so the field is then quoted and stays one column; a
  // missed quote character is doubled.
  appendCsvField(misses, out);
  out += '\n';
}

}  // namespace

std::string exportHeader(ExportForm form) {
  if (form == ExportForm::csv) {
    return "datum a čas,klávesnice,druh,lekce,soubor,sekundy,znaky,hrubé úhozy,chyby,čisté úhozy za minutu,"
           "přesnost %,chybné znaky\n";
  }
  std::string line;
  for (const Column& column : tableColumns) appendCell(column.name, column.width, line);
  return line + '\n';
}

void appendExportRow(ExportForm form, const HistoryRecord& record, std::string& out) {
  if (form == ExportForm::csv) appendCsvRow(record, out);
  else appendTableRow(record, out);
}

}  // namespace tukej
