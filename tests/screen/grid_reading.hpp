// Reading the console grid in tests: runs of cell bytes, a row as readable UTF-8, and the lesson
// screen drawn fresh (1-based columns and rows).
#pragma once

#include <string>

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "screen/frame.hpp"
#include "screen/lesson_panel.hpp"

namespace tukej::screentest {

// count code page 852 bytes from (column, row) on.
inline std::string cellsAt(const platform::Console& console, int column, int row, std::size_t count) {
  return console.rowBytes(row).substr(static_cast<std::size_t>(column - 1), count);
}

// The first column in [first, last] whose attribute is not the one given, or 0 when all are.
inline int columnNotIn(const platform::Console& console, int row, int first, int last, std::uint8_t attribute) {
  for (int column = first; column <= last; ++column) {
    if (console.cell(column, row).attribute != attribute) return column;
  }
  return 0;
}

inline std::uint8_t on(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// The lesson screen as the lesson loop draws it: a fresh panel, an empty lesson, the frame.
struct LessonScreen {
  LessonScreen() { drawFrame(panel, console, text); }
  LessonPanel panel;
  LessonText text;
  platform::Console console;
};

}  // namespace tukej::screentest
