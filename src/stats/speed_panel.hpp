// The speed panel of the lesson screen: the three speeds (keystrokes per minute, 0-325), their row
// of figures and the bar of 66 cells for 0, 5, ..., 325, at the positions the frame sets.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "platform/types.hpp"

namespace tukej {

struct SpeedPanel {
  std::int16_t minSpeed = 0;
  std::int16_t averageSpeed = 0;
  std::int16_t maxSpeed = 0;
  ScreenPos figuresPos;
  ScreenPos barPos;
  // The speeds the figures and the bar show on the grid, in that background, while shownValid
  // holds; the frame's blank bar clears it.
  bool shownValid = false;
  std::int16_t shownMin = 0;
  std::int16_t shownAverage = 0;
  std::int16_t shownMax = 0;
  std::uint8_t shownBackground = 0;
};

// The scale under the speed bar, which the metronome's marker row shares: one cell for every 5
// keystrokes per minute, from 0 to 325.
inline constexpr int speedScaleTop = 325;
inline constexpr int speedScaleStep = 5;

// Stores the speeds limited to 0-325 (minimum no higher, maximum no lower than the average), then
// draws the figures and the bar: where they show the speeds before, only the digits that changed
// and the bar's cells between the old and the new ends of its parts.
void showSpeeds(SpeedPanel& panel, platform::Console& console, std::int32_t average, std::int32_t minimum,
                std::int32_t maximum);

// The row "min: ... průměr: ... max: ..." at figuresPos, coloured output.
void drawSpeedFigures(const SpeedPanel& panel, platform::Console& console);

// The bar at barPos: blanks, '<' from the minimum, a full block at the average, '>' up to the
// maximum, blanks beyond; coloured output.
void drawSpeedBar(const SpeedPanel& panel, platform::Console& console);

}  // namespace tukej
