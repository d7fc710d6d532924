// The history for a teacher: the Czech table and the CSV with its quoting and decimal point.
#include <gtest/gtest.h>

#include <string>

#include "history/history_export.hpp"

namespace tukej {
namespace {

// Checks the exact text of the history exported as CSV and as a Czech table. Both tests start from
// the same record with awkward values and change a fresh one of it to get a row of another kind.
// Header and rows are appended to one string, so the expected text also fixes the order of rows
// and the line ends.
HistoryRecord fileRecord() {
  HistoryRecord record;
  // The offset is in minutes: -90 comes out as -01:30 in the CSV, while the table leaves it out.
  record.time = LocalDateTime{2026, 12, 24, 8, 5, 9, -90};
  record.layout = Layout::qwerty;
  record.kind = HistoryKind::file;
  // The comma and the quotes make the CSV wrap this field in quotes and double each inner one.
  record.name = "dopis, \"Ježíšek\".txt";
  record.seconds = 75;
  record.typedChars = 300;
  record.grossStrokes = 320;
  record.errors = 4;
  record.netPerMinute = 224;
  // Hundredths of a percent: 9875 gives 98.75 in the CSV and 98,75 % in the table.
  record.accuracyHundredths = 9875;
  record.misses = {{U'ž', 3, U'z'}, {U' ', 1, U'x'}};
  return record;
}

TEST(HistoryExport, CsvHasAHeaderRowTheDecimalPointAndQuotedFields) {
  std::string csv = exportHeader(ExportForm::csv);
  appendExportRow(ExportForm::csv, fileRecord(), csv);
  HistoryRecord lesson = fileRecord();
  lesson.kind = HistoryKind::lesson;
  lesson.lesson = 12;
  // A lesson has a number and no file name, so its soubor column stays empty but keeps its comma.
  lesson.name.clear();
  lesson.misses.clear();
  lesson.accuracyHundredths = 10000;
  appendExportRow(ExportForm::csv, lesson, csv);
  EXPECT_EQ(csv,
            "datum a čas,klávesnice,druh,lekce,soubor,sekundy,znaky,hrubé úhozy,chyby,čisté úhozy za minutu,"
            "přesnost %,chybné znaky\n"
            "2026-12-24T08:05:09-01:30,QWERTY,soubor,,\"dopis, \"\"Ježíšek\"\".txt\",75,300,320,4,224,98.75,"
            "\"ž:3:z,mezera:1:x\"\n"
            "2026-12-24T08:05:09-01:30,QWERTY,lekce,12,,75,300,320,4,224,100.00,\n");
}

TEST(HistoryExport, TheTableLinesUpItsColumnsInCzech) {
  std::string table = exportHeader(ExportForm::table);
  HistoryRecord drill = fileRecord();
  drill.kind = HistoryKind::drill;
  drill.lesson = 7;
  drill.name.clear();
  appendExportRow(ExportForm::table, drill, table);
  appendExportRow(ExportForm::table, fileRecord(), table);
  EXPECT_EQ(table,
            "Datum a čas      Klávesnice Druh       Lekce / soubor       Čas   Znaky Hrubé Chyby Čisté/min "
            "Přesnost Chybné znaky\n"
            "24.12.2026 08:05 QWERTY     procvičení 7                    1:15  300   320   4     224       "
            "98,75 %  ž 3× (z), mezera 1× (x)\n"
            "24.12.2026 08:05 QWERTY     soubor     dopis, \"Ježíšek\".txt 1:15  300   320   4     224       "
            "98,75 %  ž 3× (z), mezera 1× (x)\n");
}

}  // namespace
}  // namespace tukej
