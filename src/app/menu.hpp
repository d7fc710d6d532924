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

// What askLesson returns for F3 (the progress screen) and F4 (the drill of the keys that keep
// going wrong) at the prompt.
inline constexpr std::int16_t progressAnswer = -3;
inline constexpr std::int16_t wrongKeysAnswer = -4;

// Prompts until the answer is not a number above the last lesson. Returns the lesson number
// 1-44, 0 when the answer (kept as typed in answer, answerSize bytes) is a name or empty, or the
// answer of F3 or F4.
std::int16_t askLesson(platform::Platform& platform, char* answer);

}  // namespace tukej
