// The model line, its cursor markers and the typing line, each field 69 columns wide: 68 for the
// text and one more so the cursor can stand after a complete line.
#include "screen/model_line.hpp"

#include <cstring>

#include "text/text_storage.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr std::uint16_t fieldWidth = 69;
constexpr std::uint16_t textWidth = LessonText::shownChars;
constexpr char dot = '\xFA';
constexpr std::uint8_t cursorLook = colour::white | colour::blue << 4;

}  // namespace

void drawModelLine(const LessonPanel& panel, Console& console, const TextBuffer& modelText, std::int16_t cursorIndex) {
  // The rows are put whole, but the grid takes only the cells that differ: from one key to the
  // next, the cursor's old and new cells in each of the three rows.
  const ScreenPos pos = panel.modelPos;
  const bool marked = cursorIndex >= 0 && cursorIndex < fieldWidth;

  // The dotted rows as the frame wrote them, "|" above and below the cursor.
  char dots[fieldWidth];
  std::memset(dots, dot, fieldWidth);
  if (marked) dots[cursorIndex] = '|';
  console.putBytes(pos.column, pos.row - 1, dots, fieldWidth);
  console.putBytes(pos.column, pos.row + 1, dots, fieldWidth);

  // The model text yellow, cut at 68 and padded with spaces, then a blank for the cursor after it.
  char field[fieldWidth];
  const std::size_t length = strnlen(modelText.text, textWidth);
  std::memcpy(field, modelText.text, length);
  std::memset(field + length, ' ', fieldWidth - length);
  console.setForeground(colour::yellow);
  // Every byte is put as its glyph, a bell or backspace byte of a learner's line too, so the text
  // keeps its columns; the text all in yellow but the cursor's cell, so that cell is not written twice.
  const int before = marked ? cursorIndex : fieldWidth;
  console.putText(pos.column, pos.row, field, before, console.attribute());
  if (!marked) {
    console.moveTo(pos.column + fieldWidth, pos.row);  // where the field's output leaves it
    return;
  }
  const Cell cursor{static_cast<std::uint8_t>(field[cursorIndex]), cursorLook};
  console.putCells(pos.column + cursorIndex, pos.row, &cursor, 1);
  const int after = cursorIndex + 1;
  console.putText(pos.column + after, pos.row, field + after, fieldWidth - after, console.attribute());
  console.moveTo(pos.column + cursorIndex, pos.row);
  console.setForeground(colour::white);
  console.setBackground(colour::black);
}

void startTypingLine(LessonPanel& panel, Console& console, const LessonText& text) {
  TextStorage<fieldWidth + 1> storage;
  TextBuffer& field = storage.buffer;
  field.padRight(' ', fieldWidth);
  console.moveTo(panel.typingPos.column, panel.typingPos.row);
  console.colouredWrite(field.text, fieldWidth);
  panel.errorRecord.startLine(console, text);
}

void echoKey(LessonPanel& panel, Console& console, const LessonText& text, std::uint8_t typedChar,
             std::int16_t cursorIndex, bool correct) {
  panel.errorRecord.recordKey(console, text, correct);
  console.moveTo(panel.typingPos.column + cursorIndex, panel.typingPos.row);
  const char byte = static_cast<char>(typedChar);
  console.colouredWrite(&byte, 1);
}

}  // namespace tukej
