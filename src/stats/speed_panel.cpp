// The speed panel: stores the three speeds and draws their figures and bar.
// Speeds are keystrokes per minute; the bar has one cell per 5 of them, from 0 to 325.
#include "stats/speed_panel.hpp"

#include <algorithm>
#include <cstring>

#include "platform/code_page.hpp"
#include "platform/limits.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

constexpr std::uint8_t fullBlock = 219;
constexpr int barCells = speedScaleTop / speedScaleStep + 1;

// The figures row: each label, its value right-aligned in three columns, then blanks.
struct Figure {
  std::uint8_t foreground;
  const char* label;
  const char* blanks;
};
const Figure figures[] = {
    {colour::lightRed, "min: ", "    "}, {colour::lightGreen, "průměr: "_cp, "     "}, {colour::cyan, "max: ", "  "}};
constexpr int figureDigits = 3;  // the speeds are limited to 0-325

// The digits of value right-aligned in three columns: what "%3d" prints, without the cost of a format.
void writeDigits(std::int16_t value, char (&out)[figureDigits]) {
  for (int i = figureDigits - 1; i >= 0; --i) {
    out[i] = i == figureDigits - 1 || value > 0 ? static_cast<char>('0' + value % 10) : ' ';
    value = static_cast<std::int16_t>(value / 10);
  }
}

std::uint8_t onBackground(std::uint8_t background, std::uint8_t foreground) {
  return static_cast<std::uint8_t>(background | foreground);
}

// Puts figure number index's digits for value, its label and blanks too where whole is set.
void putFigure(const SpeedPanel& panel, platform::Console& console, int index, std::int16_t value, bool whole) {
  int column = panel.figuresPos.column;
  for (int i = 0; i < index; ++i) {
    column += static_cast<int>(std::strlen(figures[i].label) + std::strlen(figures[i].blanks)) + figureDigits;
  }
  const Figure& figure = figures[index];
  const std::uint8_t look = onBackground(console.attribute() & 0x70, figure.foreground);
  const int labelSize = static_cast<int>(std::strlen(figure.label));
  char digits[figureDigits];
  writeDigits(value, digits);
  const int row = panel.figuresPos.row;
  if (whole) console.putText(column, row, figure.label, labelSize, look);
  console.putText(column + labelSize, row, digits, figureDigits, look);
  if (whole) {
    const int blanksSize = static_cast<int>(std::strlen(figure.blanks));
    console.putText(column + labelSize + figureDigits, row, figure.blanks, blanksSize, look);
  }
}

// Where the bar's parts begin: the '<' from the minimum, the block at the average, the blanks past
// the maximum's '>'.
struct BarEnds {
  int fromMinimum;
  int block;
  int arrowsEnd;
};

BarEnds barEnds(std::int16_t minimum, std::int16_t average, std::int16_t maximum) {
  // The cell of the value v is index v / 5; each part starts at the first cell at or above its value.
  const auto firstAtOrAbove = [](std::int32_t value) {
    if (value <= 0) return 0;
    return static_cast<int>(std::min<std::int32_t>((value + speedScaleStep - 1) / speedScaleStep, barCells));
  };
  const int block = firstAtOrAbove(average);
  const int pastMaximum = maximum < 0 ? 0 : maximum / speedScaleStep + 1;
  return {std::min(firstAtOrAbove(minimum), block), block, std::clamp(pastMaximum, block + 1, barCells)};
}

// Puts the bar's cells first to last (indexes from 0): blanks below the minimum, '<' from it up to
// the average, the block in the first cell at or above the average, '>' up to the maximum, blanks
// beyond.
void putBarCells(const SpeedPanel& panel, platform::Console& console, const BarEnds& ends, int first, int last) {
  const std::uint8_t background = console.attribute() & 0x70;
  platform::Cell cells[barCells];
  for (int i = first; i <= last; ++i) {
    platform::Cell& cell = cells[i - first];
    if (i < ends.fromMinimum || (i > ends.block && i >= ends.arrowsEnd)) {
      cell = platform::Cell{' ', onBackground(background, colour::black)};
    } else if (i < ends.block) {
      cell = platform::Cell{'<', onBackground(background, colour::lightRed)};
    } else if (i == ends.block) {
      cell = platform::Cell{fullBlock, onBackground(background, colour::lightGreen)};
    } else {
      cell = platform::Cell{'>', onBackground(background, colour::lightCyan)};
    }
  }
  console.putCells(panel.barPos.column + first, panel.barPos.row, cells, last - first + 1);
}

// Where the panel's output leaves the console: the cursor after the bar, light grey.
void endSpeedPanel(const SpeedPanel& panel, platform::Console& console) {
  console.moveTo(panel.barPos.column + barCells, panel.barPos.row);
  console.setForeground(colour::lightGrey);
}

std::int16_t onTheScale(std::int32_t value) { return static_cast<std::int16_t>(limited(value, 0, speedScaleTop)); }

}  // namespace

void showSpeeds(SpeedPanel& panel, platform::Console& console, std::int32_t average, std::int32_t minimum,
                std::int32_t maximum) {
  panel.averageSpeed = onTheScale(average);
  panel.minSpeed = onTheScale(minimum);
  panel.maxSpeed = onTheScale(maximum);
  if (panel.minSpeed > panel.averageSpeed) panel.minSpeed = panel.averageSpeed;
  if (panel.maxSpeed < panel.averageSpeed) panel.maxSpeed = panel.averageSpeed;
  const std::uint8_t background = console.attribute() & 0x70;
  if (!panel.shownValid || panel.shownBackground != background) {
    drawSpeedFigures(panel, console);
    drawSpeedBar(panel, console);
  } else {
    const std::int16_t shown[] = {panel.shownMin, panel.shownAverage, panel.shownMax};
    const std::int16_t now[] = {panel.minSpeed, panel.averageSpeed, panel.maxSpeed};
    for (int i = 0; i < 3; ++i) {
      if (shown[i] != now[i]) putFigure(panel, console, i, now[i], false);
    }
    const BarEnds before = barEnds(panel.shownMin, panel.shownAverage, panel.shownMax);
    const BarEnds after = barEnds(panel.minSpeed, panel.averageSpeed, panel.maxSpeed);
    const auto putBetween = [&](int from, int to, int pastEnd) {
      if (from != to) putBarCells(panel, console, after, std::min(from, to), std::max(from, to) - pastEnd);
    };
    putBetween(before.fromMinimum, after.fromMinimum, 1);
    putBetween(before.block, after.block, 0);
    putBetween(before.arrowsEnd, after.arrowsEnd, 1);
    endSpeedPanel(panel, console);
  }
  panel.shownValid = true;
  panel.shownMin = panel.minSpeed;
  panel.shownAverage = panel.averageSpeed;
  panel.shownMax = panel.maxSpeed;
  panel.shownBackground = background;
}

void drawSpeedFigures(const SpeedPanel& panel, platform::Console& console) {
  const std::int16_t values[] = {panel.minSpeed, panel.averageSpeed, panel.maxSpeed};
  for (int i = 0; i < 3; ++i) putFigure(panel, console, i, values[i], true);
  // Where coloured output of the row would leave the cursor and the colour.
  int width = 0;
  for (const Figure& figure : figures) {
    width += static_cast<int>(std::strlen(figure.label) + std::strlen(figure.blanks)) + figureDigits;
  }
  console.moveTo(panel.figuresPos.column + width, panel.figuresPos.row);
  console.setForeground(colour::lightGrey);
}

void drawSpeedBar(const SpeedPanel& panel, platform::Console& console) {
  putBarCells(panel, console, barEnds(panel.minSpeed, panel.averageSpeed, panel.maxSpeed), 0, barCells - 1);
  endSpeedPanel(panel, console);
}

}  // namespace tukej
