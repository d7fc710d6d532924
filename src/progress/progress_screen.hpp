// The progress screen on the console grid: the chart of the last 30 days with the minutes and the
// accuracy under it, the course's lessons, the best exam copy and the week's figures; the heat map
// of the keys below the grid where there is room for it, else on a page of its own. Without block
// glyphs or colours the chart takes the levels _.-=+*#%@ and each key of the heat map its digit.
#pragma once

#include "layout/keyboard.hpp"
#include "platform/platform.hpp"
#include "progress/progress_model.hpp"

namespace tukej {

// The key that turns to the heat map's own page and back, where there is no room below.
inline constexpr char heatPageKey = 'k';

// Draws the progress screen (and the heat map below the grid, or that area blank).
void drawProgress(platform::Platform& platform, const ProgressModel& model, Layout layout);
// Draws the heat map's own page on the grid.
void drawHeatPage(platform::Platform& platform, const ProgressModel& model, Layout layout);

// Shows the screen until Enter or Esc, drawn again where the room below changes; K turns to the
// heat map's page and back while there is no room below.
void showProgress(platform::Platform& platform, const ProgressModel& model, Layout layout);

}  // namespace tukej
