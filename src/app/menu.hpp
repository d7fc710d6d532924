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

// The keys that end the prompt's answer besides Enter, each opening a screen of its own.
inline constexpr KeyCode examKey = keys::f2;       // the exam copy
inline constexpr KeyCode progressKey = keys::f3;   // the progress screen
inline constexpr KeyCode wrongKeysKey = keys::f4;  // the drill of the keys that keep going wrong

struct MenuAnswer {
  KeyCode key = keys::enter;  // Enter, or one of the prompt's own keys
  std::int16_t lesson = 0;    // after Enter: 1-44, or 0 for a name or an empty answer
};

// Prompts until the answer is not a number above the last lesson, or one of the prompt's own keys
// ends it. The answer is kept as typed in answer (answerSize bytes).
MenuAnswer askLesson(platform::Platform& platform, char* answer);

}  // namespace tukej
