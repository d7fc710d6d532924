// The speed panel of the lesson screen: the three speeds (keystrokes per minute, 0-325) stored in
// the LessonPanel, their row of figures and the bar of 66 cells for 0, 5, ..., 325.
#pragma once

#include <cstdint>

#include "platform/console.hpp"
#include "screen/lesson_panel.hpp"

namespace tukej {

// The scale under the speed bar, which the metronome's marker row shares: one cell for every 5
// keystrokes per minute, from 0 to 325.
inline constexpr int speedScaleTop = 325;
inline constexpr int speedScaleStep = 5;

// Stores the speeds limited to 0-325 (minimum no higher, maximum no lower than the average), then
// draws the figures and the bar.
void showSpeeds(LessonPanel& panel, platform::Console& console, std::int32_t average, std::int32_t minimum,
                std::int32_t maximum);

// The row "min: ... průměr: ... max: ..." at speedFiguresPos, coloured output.
void drawSpeedFigures(const LessonPanel& panel, platform::Console& console);

// The bar at speedBarPos: blanks, '<' from the minimum, a full block at the average, '>' up to the
// maximum, blanks beyond; coloured output.
void drawSpeedBar(const LessonPanel& panel, platform::Console& console);

}  // namespace tukej
