// The text fields of the lesson screen: the message line, the lesson and line counter on its row,
// and the hint line.
#pragma once

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "screen/lesson_panel.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

// The repeat message in red at messagePos, or blanks over it; the foreground is light grey after.
void showMessage(const LessonPanel& panel, platform::Console& console, bool repeatLine);

// "Cvičení: nn,   řádek: nn z nn " 35 columns right of messagePos, plain output.
void drawLineCounter(const LessonPanel& panel, platform::Console& console, const LessonText& text);

// The hint in white at hintPos, cut at the screen's last column; the foreground stays white.
void drawHint(const LessonPanel& panel, platform::Console& console, TextBuffer hintText);

}  // namespace tukej
