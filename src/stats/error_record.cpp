// The error record's operations: counting wrong keys per line attempt, the 80-entry history and
// the three fields it draws (status coloured, count and figures plain).
#include "stats/error_record.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr int figureLines = 10;   // the figures row speaks of the ten newest entries
constexpr int countWidth = 3;     // the line's errors, the ten lines' and their average per line
constexpr int totalWidth = 5;     // the total may take room the row leaves free
constexpr int figuresWidth = 45;  // from the figures' start to the frame's right border

// value in at least three columns and at most width: where it has more digits, the largest value
// of width - 1 digits and a plus.
const char* fieldText(std::int32_t value, int width, char (&out)[16]) {
  int largest = 1;
  for (int i = 1; i < width; ++i) largest *= 10;
  if (value < largest * 10) std::snprintf(out, sizeof out, "%3d", value);
  else std::snprintf(out, sizeof out, "%d+", largest - 1);
  return out;
}

}  // namespace

void ErrorRecord::recordKey(Console& console, const LessonText& text, bool correct) {
  console.moveTo(statusPos.column, statusPos.row);
  if (correct) {
    console.setForeground(colour::cyan);
    console.colouredWrite(" OK   ", 6);  // the status padded to six columns
  } else {
    ++errors[current];
    ++lessonErrors;
    console.setForeground(colour::lightMagenta);
    console.colouredWrite("Chyba ", 6);
    drawFigures(console, text);
  }
  dirty = true;
}

void ErrorRecord::drawFigures(Console& console, const LessonText& text) {
  const int lines = std::clamp<int>(finishedLines, 1, figureLines);
  drawLineErrors(console);
  console.moveTo(lastTenPos.column, lastTenPos.row);
  total = 0;
  lastTenSum = 0;
  for (int i = current; i >= 0; --i) {
    total += errors[i];
    if (i > current - figureLines) lastTenSum += errors[i];
  }
  const double rate = text.typedChars > 0 ? total * 100.0 / text.typedChars : 0.0;
  char lastTen[16];
  char perLine[16];
  char all[16];
  char row[96];
  std::snprintf(row, sizeof row, "%s = %s / řádek  Celkem %s = %5.2f %c"_cp, fieldText(lastTenSum, countWidth, lastTen),
                fieldText((lastTenSum + lines / 2) / lines, countWidth, perLine), fieldText(total, totalWidth, all),
                rate, '%');
  // Padded to the border, so a figure grown wider and narrower again leaves nothing behind.
  console.plainPrint("%-*.*s", figuresWidth, figuresWidth, row);
}

void ErrorRecord::startLine(Console& console, const LessonText& text) {
  if (dirty) {
    drawFigures(console, text);
    ++finishedLines;
    if (current < historySize - 1) {
      ++current;
    } else {
      std::copy(errors + 1, errors + historySize, errors);
    }
  }
  errors[current] = 0;
  recordKey(console, text, true);
  dirty = false;
  console.moveTo(lineErrorsPos.column, lineErrorsPos.row);
  console.plainPrint(" 0 ");
}

void ErrorRecord::drawLineErrors(Console& console) const {
  console.moveTo(lineErrorsPos.column, lineErrorsPos.row);
  char count[16];
  console.plainPrint("%s", fieldText(errors[current], countWidth, count));
}

}  // namespace tukej
