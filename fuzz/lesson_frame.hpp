// The lesson screen as drawFrame leaves it, for the program fuzz target's checks: the template's
// cells and which of them belong to the fields a lesson changes. Columns and rows are 1-based.
#pragma once

#include <cstdint>
#include <memory>

#include "lessons/lesson_text.hpp"
#include "platform/console.hpp"
#include "screen/frame.hpp"
#include "screen/lesson_panel.hpp"

namespace tukej::fuzzing {

using platform::Console;

inline constexpr std::uint8_t modelCursor = 0x1F;  // white on blue, the model line's cursor cell

// The lesson screen as drawFrame leaves it, and which of its cells belong to fields that the
// lesson changes; every other cell keeps its byte and attribute for the whole lesson.
class LessonFrame {
 public:
  static constexpr int modelWidth = 69;  // the model line, its marker rows and the typing line
  static constexpr int scaleCells = 66;  // the metronome's marker row and the speed bar

  static const LessonFrame& get() {
    static const LessonFrame frame;
    return frame;
  }

  Console console;
  LessonPanel panel;

  // Whether each cell of a row (from column 1) belongs to a field.
  const bool* fieldsOf(int row) const { return fields_[row - 1]; }

 private:
  LessonFrame() {
    const auto text = std::make_unique<LessonText>();
    drawFrame(panel, console, *text);
    const ErrorRecord& record = panel.errorRecord;
    for (int offset = -1; offset <= 1; ++offset) mark(panel.modelPos, modelWidth, offset);
    mark(panel.typingPos, modelWidth);
    mark(record.statusPos, 6);
    mark(record.lineErrorsPos, 3);
    mark(panel.messagePos, 66);          // the message, the gap and the line counter
    markToRightEdge(record.lastTenPos);  // wider as its numbers grow
    mark(panel.speeds.figuresPos, 38);
    mark(panel.metronomeScalePos, scaleCells);
    mark(panel.speeds.barPos, scaleCells);
    mark(panel.clock.pos, 20);
    mark(panel.hintPos, Console::columns - panel.hintPos.column + 1);
  }

  // From pos up to the frame's right edge on its row.
  void markToRightEdge(ScreenPos pos) {
    int edge = Console::columns;
    while (edge > pos.column && console.cell(edge, pos.row).byte == ' ') --edge;
    mark(pos, edge - pos.column);
  }

  void mark(ScreenPos pos, int width, int rowOffset = 0) {
    for (int column = pos.column; column < pos.column + width && column <= Console::columns; ++column) {
      fields_[pos.row + rowOffset - 1][column - 1] = true;
    }
  }

  bool fields_[Console::rows][Console::columns] = {};
};

}  // namespace tukej::fuzzing
