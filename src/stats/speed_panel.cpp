// The speed panel: stores the three speeds and draws their figures and bar.
// Speeds are keystrokes per minute; the bar has one cell per 5 of them, from 0 to 325.
#include "stats/speed_panel.hpp"

#include "platform/code_page.hpp"
#include "platform/limits.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

constexpr std::uint8_t fullBlock = 219;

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
  console.setForeground(colour::lightRed);
  console.colouredPrint("min: %3d    ", panel.minSpeed);
  console.setForeground(colour::lightGreen);
  console.colouredPrint("průměr: %3d     "_cp, panel.averageSpeed);
  console.setForeground(colour::cyan);
  console.colouredPrint("max: %3d  ", panel.maxSpeed);
  console.setForeground(colour::lightGrey);
}

void drawSpeedBar(const SpeedPanel& panel, platform::Console& console) {
  console.moveTo(panel.barPos.column, panel.barPos.row);
  console.setForeground(colour::black);
  // Cells at or above the average: the first holds the block, the rest '>' up to the maximum.
  int marks = 0;
  for (std::int32_t v = 0; v <= speedScaleTop; v += speedScaleStep) {
    char c = ' ';
    if (v >= panel.minSpeed) {
      console.setForeground(colour::lightRed);
      c = '<';
    }
    if (v >= panel.averageSpeed) {
      console.setForeground(colour::lightGreen);
      c = static_cast<char>(fullBlock);
      ++marks;
    }
    if (v >= panel.averageSpeed + speedScaleStep && marks != 1) {
      console.setForeground(colour::lightCyan);
      c = '>';
    }
    if (v > panel.maxSpeed && marks != 1) {
      console.setForeground(colour::black);
      c = ' ';
    }
    console.colouredWrite(&c, 1);  // one character as it stands: formatting it would only cost
  }
  console.setForeground(colour::lightGrey);
}

}  // namespace tukej
