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

// The model field's character at index: the text cut at 68, spaces after it.
char fieldChar(const TextBuffer& modelText, std::int16_t index) {
  return index < static_cast<std::int16_t>(strnlen(modelText.text, textWidth)) ? modelText.text[index] : ' ';
}

// The cells of one column of the three rows: "|" above and below and the character white on blue
// where the cursor stands, the dots and the yellow character where it does not.
void drawModelColumn(ScreenPos pos, Console& console, const TextBuffer& modelText, std::int16_t index, bool cursor) {
  const char mark = cursor ? '|' : dot;
  console.putBytes(pos.column + index, pos.row - 1, &mark, 1);
  console.putBytes(pos.column + index, pos.row + 1, &mark, 1);
  const Cell cell{static_cast<std::uint8_t>(fieldChar(modelText, index)),
                  cursor ? cursorLook : static_cast<std::uint8_t>((console.attribute() & 0x70) | colour::yellow)};
  console.putCells(pos.column + index, pos.row, &cell, 1);
}

// Where the model line's output leaves the console: the cursor on its cell (or after the field),
// white on black.
void endModelLine(ScreenPos pos, Console& console, std::int16_t cursorIndex, bool marked) {
  if (!marked) {
    console.setForeground(colour::yellow);
    console.moveTo(pos.column + fieldWidth, pos.row);  // where the field's output leaves it
    return;
  }
  console.moveTo(pos.column + cursorIndex, pos.row);
  console.setForeground(colour::white);
  console.setBackground(colour::black);
}

bool isMarked(std::int16_t cursorIndex) { return cursorIndex >= 0 && cursorIndex < fieldWidth; }

}  // namespace

void drawModelLine(const LessonPanel& panel, Console& console, const TextBuffer& modelText, std::int16_t cursorIndex) {
  // The rows are put whole, but the grid takes only the cells that differ.
  const ScreenPos pos = panel.modelPos;
  const bool marked = isMarked(cursorIndex);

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
  if (marked) {
    drawModelColumn(pos, console, modelText, cursorIndex, true);
    const int after = cursorIndex + 1;
    console.putText(pos.column + after, pos.row, field + after, fieldWidth - after, console.attribute());
  }
  endModelLine(pos, console, cursorIndex, marked);
}

void moveModelCursor(const LessonPanel& panel, Console& console, const TextBuffer& modelText, std::int16_t from,
                     std::int16_t to) {
  const ScreenPos pos = panel.modelPos;
  if (from != to && isMarked(from)) drawModelColumn(pos, console, modelText, from, false);
  if (isMarked(to)) drawModelColumn(pos, console, modelText, to, true);
  endModelLine(pos, console, to, isMarked(to));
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
