// The screen between lessons: the title and the lesson table, and the prompt that asks for a
// lesson number or the name of a learner's text file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layout/keyboard.hpp"
#include "lessons/course.hpp"
#include "platform/console.hpp"
#include "platform/platform.hpp"

namespace tukej {

inline constexpr std::size_t answerSize = 256;  // the answer array: 255 characters and a zero

// Clears the screen to light grey on black and prints the title and the table of the course's
// lessons; the layout decides the title's last letter and the labels that name its keys.
void showMenu(platform::Console& console, Layout layout);

// Prompts until the answer is not a number above the last lesson. Returns the lesson number
// 1-44, or 0 when the answer (kept as typed in answer, answerSize bytes) is a name or empty.
std::int16_t askLesson(platform::Platform& platform, char* answer);

}  // namespace tukej
