// The course: its 44 lessons in teaching order, each with the file that holds it and the keys it
// brings on each layout, whether it reviews, and its label in the menu. The menu, the choice of a
// lesson's file and the checks of the lesson files all read this one table.
#pragma once

#include <cstdint>

#include "layout/keyboard.hpp"

namespace tukej {

inline constexpr std::int16_t lastLesson = 44;

struct CourseLesson {
  std::int16_t number;
  const char* files[2];  // on QWERTZ, on QWERTY
  const char* keys[2];   // the keys it brings on QWERTZ, on QWERTY (code page 852)
  bool review;
  const char* label;  // code page 852; null for "OPAKOVÁNÍ" in a review, else its keys spaced
};

// Lesson 1 to lastLesson.
const CourseLesson& courseLesson(std::int16_t number);

constexpr int layoutIndex(Layout layout) { return layout == Layout::qwerty ? 1 : 0; }

// The file that holds the lesson on the layout.
inline const char* lessonFile(std::int16_t number, Layout layout) {
  return courseLesson(number).files[layoutIndex(layout)];
}

// The keys the lesson brings on the layout.
inline const char* lessonKeys(std::int16_t number, Layout layout) {
  return courseLesson(number).keys[layoutIndex(layout)];
}

// Writes the lesson's menu label on the layout (at most labelCapacity characters) into out.
inline constexpr int labelCapacity = 12;
void menuLabel(std::int16_t number, Layout layout, char (&out)[labelCapacity + 1]);

}  // namespace tukej
