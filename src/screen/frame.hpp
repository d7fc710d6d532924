// The lesson screen frame: clears the screen, writes the 25-row template and captures the position
// of every field as the template passes it (1-based columns and rows).
#pragma once

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "screen/lesson_panel.hpp"

namespace tukej {

// Light grey template with plain output; the status, the line's error count, the line counter, the
// error figures and the speed figures are drawn in their places, so a wider field pushes the rest
// of its row to the right. Leaves the cursor at (77, 25) and the foreground light grey.
void drawFrame(LessonPanel& panel, platform::Console& console, const LessonText& text);

}  // namespace tukej
