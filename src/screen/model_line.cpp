// The model line, its cursor markers and the typing line, each field 69 columns wide: 68 for the
// text and one more so the cursor can stand after a complete line.
#include "screen/model_line.hpp"

#include "text/text_storage.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr std::uint16_t fieldWidth = 69;
constexpr std::uint16_t textWidth = LessonText::shownChars;
constexpr char dot = '\xFA';

}  // namespace

void drawModelLine(const LessonPanel& panel, Console& console, const TextBuffer& modelText, std::int16_t cursorIndex) {
  const ScreenPos pos = panel.modelPos;
  TextStorage<fieldWidth + 1> storage;
  TextBuffer& field = storage.buffer;

  // The dotted rows as the frame wrote them, which wipes the previous markers.
  field.fill(dot, fieldWidth);
  console.moveTo(pos.column, pos.row - 1);
  console.plainWrite(field.text, fieldWidth);
  console.moveTo(pos.column, pos.row + 1);
  console.plainWrite(field.text, fieldWidth);

  field.assign(modelText);
  field.padRight(' ', textWidth);
  field.text[textWidth] = ' ';
  field.text[fieldWidth] = '\0';
  console.moveTo(pos.column, pos.row);
  console.setForeground(colour::yellow);
  console.colouredWrite(field.text, fieldWidth);

  if (cursorIndex < 0 || cursorIndex >= fieldWidth) return;
  const int column = pos.column + cursorIndex;
  console.moveTo(column, pos.row - 1);
  console.plainWrite("|", 1);
  console.moveTo(column, pos.row + 1);
  console.plainWrite("|", 1);
  console.moveTo(column, pos.row);
  console.setForeground(colour::white);
  console.setBackground(colour::blue);
  console.colouredWrite(&field.text[cursorIndex], 1);
  console.moveTo(column, pos.row);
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
