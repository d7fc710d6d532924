// The model line with its cursor and markers (rows above and below it), and the typing line where
// every typed key is echoed. Columns count from the field's first column, index 0.
#pragma once

#include <cstdint>

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "screen/lesson_panel.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

// Rewrites the dotted rows and the 69-column model field, then marks the cursor (when it is 68 or
// less) with "|" above and below and the character under it white on blue.
void drawModelLine(const LessonPanel& panel, platform::Console& console, const TextBuffer& modelText,
                   std::int16_t cursorIndex);

// The model line as drawModelLine(from) left it brought to drawModelLine(to): only the cells of the
// two columns are put.
void moveModelCursor(const LessonPanel& panel, platform::Console& console, const TextBuffer& modelText,
                     std::int16_t from, std::int16_t to);

// Blanks the typing line and opens the error record's entry for this line attempt.
void startTypingLine(LessonPanel& panel, platform::Console& console, const LessonText& text);

// Records the key in the error record and echoes it under the model character it was compared
// with: cyan when right, light magenta when wrong.
void echoKey(LessonPanel& panel, platform::Console& console, const LessonText& text, std::uint8_t typedChar,
             std::int16_t cursorIndex, bool correct);

}  // namespace tukej
