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

// label, then value right-aligned in three columns (wider where it needs more), then blanks:
// what "label%3dblanks" prints, without the cost of a format.
void writeFigure(platform::Console& console, std::uint8_t foreground, const char* label, std::int32_t value,
                 const char* blanks) {
  char text[32];
  const std::size_t labelSize = std::strlen(label);
  std::memcpy(text, label, labelSize);
  char digits[12];
  std::size_t size = 0;
  auto rest = static_cast<std::uint32_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  do {
    digits[size++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (value < 0) digits[size++] = '-';
  std::size_t used = labelSize;
  for (std::size_t width = size; width < 3; ++width) text[used++] = ' ';
  while (size > 0) text[used++] = digits[--size];
  const std::size_t blanksSize = std::strlen(blanks);
  std::memcpy(text + used, blanks, blanksSize);
  // Put where the cursor stands, then the cursor past it, as coloured output leaves it.
  console.setForeground(foreground);
  const int width = static_cast<int>(used + blanksSize);
  console.putText(console.cursorColumn(), console.cursorRow(), text, width, console.attribute());
  console.moveTo(console.cursorColumn() + width, console.cursorRow());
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
  drawSpeedFigures(panel, console);
  drawSpeedBar(panel, console);
}

void drawSpeedFigures(const SpeedPanel& panel, platform::Console& console) {
  console.moveTo(panel.figuresPos.column, panel.figuresPos.row);
  writeFigure(console, colour::lightRed, "min: ", panel.minSpeed, "    ");
  writeFigure(console, colour::lightGreen, "průměr: "_cp, panel.averageSpeed, "     ");
  writeFigure(console, colour::cyan, "max: ", panel.maxSpeed, "  ");
  console.setForeground(colour::lightGrey);
}

void drawSpeedBar(const SpeedPanel& panel, platform::Console& console) {
  // The bar is put whole, but the grid takes only the cells that differ: from one key to the next
  // those between the old and the new ends of the bar's parts.
  // The cell of the value v is index v / 5; each part starts at the first cell at or above its value.
  const auto firstAtOrAbove = [](std::int32_t value) {
    if (value <= 0) return 0;
    return static_cast<int>(std::min<std::int32_t>((value + speedScaleStep - 1) / speedScaleStep, barCells));
  };
  const auto look = [&console](std::uint8_t foreground) {
    return static_cast<std::uint8_t>((console.attribute() & 0x70) | foreground);
  };
  // Blanks below the minimum, '<' from it up to the average, the block in the first cell at or
  // above the average, '>' up to the maximum, blanks beyond.
  const int block = firstAtOrAbove(panel.averageSpeed);
  const int fromMinimum = std::min(firstAtOrAbove(panel.minSpeed), block);
  platform::Cell cells[barCells];
  std::fill(cells, cells + fromMinimum, platform::Cell{' ', look(colour::black)});
  std::fill(cells + fromMinimum, cells + block, platform::Cell{'<', look(colour::lightRed)});
  if (block < barCells) {
    const int pastMaximum = panel.maxSpeed < 0 ? 0 : panel.maxSpeed / speedScaleStep + 1;
    const int arrowsEnd = std::clamp(pastMaximum, block + 1, barCells);
    cells[block] = platform::Cell{fullBlock, look(colour::lightGreen)};
    std::fill(cells + block + 1, cells + arrowsEnd, platform::Cell{'>', look(colour::lightCyan)});
    std::fill(cells + arrowsEnd, cells + barCells, platform::Cell{' ', look(colour::black)});
  }
  const ScreenPos pos = panel.barPos;
  console.putCells(pos.column, pos.row, cells, barCells);
  console.moveTo(pos.column + barCells, pos.row);  // where the bar's output leaves the cursor
  console.setForeground(colour::lightGrey);
}

}  // namespace tukej
