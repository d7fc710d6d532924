// The error record's operations: counting wrong keys per line attempt, the 80-entry history and
// the three fields it draws (status coloured, count and figures plain).
#include "stats/error_record.hpp"

#include "platform/code_page.hpp"
#include "platform/limits.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr int figureLines = 10;  // the figures row speaks of the ten newest entries

}  // namespace

void ErrorRecord::recordKey(Console& console, const LessonText& text, bool correct) {
  console.moveTo(statusPos.column, statusPos.row);
  if (correct) {
    console.setForeground(colour::cyan);
    console.colouredWrite(" OK   ", 6);  // the status padded to six columns
  } else {
    errors[current] = saturated16(errors[current] + 1);
    if (lessonErrors < INT32_MAX) ++lessonErrors;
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
  int sum = 0;
  int lastTen = 0;
  for (int i = current; i >= 0; --i) {
    sum += errors[i];
    if (i > current - figureLines) lastTen += errors[i];
  }
  total = saturated16(sum);
  lastTenSum = saturated16(lastTen);
  const double rate = text.typedChars > 0 ? total * 100.0 / text.typedChars : 0.0;
  console.plainPrint("%3d = %3d / řádek  Celkem %3d = %5.2f %c"_cp, lastTenSum, (lastTenSum + lines / 2) / lines, total,
                     rate, '%');
}

void ErrorRecord::startLine(Console& console, const LessonText& text) {
  if (dirty) {
    drawFigures(console, text);
    finishedLines = saturated16(finishedLines + 1);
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
  console.plainPrint("%3d", errors[current]);
}

}  // namespace tukej
