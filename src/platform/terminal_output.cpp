// The terminal's update from the console grid: changed cells only, a cursor move only where the
// cursor is not already, a colour sequence only where the colour changes.
#include "platform/terminal_output.hpp"

#include <algorithm>
#include <cstring>

#include "platform/utf8_text.hpp"

namespace tukej::platform {

void TerminalOutput::setUp(const TerminalCodes& codes, ColourSupport support, const char32_t (&glyphs)[256],
                           bool unicode, Sink sink, void* context) {
  codes_ = codes;
  support_ = support;
  colours_ = usesColours(support);
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = glyphs_[byte];
    if (unicode) {
      glyph.size = static_cast<std::uint8_t>(encodeUtf8(glyphs[byte], glyph.bytes));
    } else {
      glyph.bytes[0] = static_cast<char>(glyphs[byte]);
      glyph.size = 1;
    }
  }
  sink_ = sink;
  context_ = context;
  used_ = 0;
  forget();
}

void TerminalOutput::forget() {
  shownValid_ = false;
  column_ = row_ = 0;
  lookValid_ = false;
  cursorVisible_ = -1;
}

void TerminalOutput::update(const Console& console) {
  for (int row = 1; row <= Console::rows; ++row) {
    const Cell* cells = console.rowCells(row);
    if (shownValid_ && std::memcmp(shown_[row - 1], cells, sizeof shown_[row - 1]) == 0) continue;
    for (int column = 1; column <= Console::columns; ++column) {
      const Cell& cell = cells[column - 1];
      Cell& shown = shown_[row - 1][column - 1];
      if (shownValid_ && shown == cell) continue;
      moveTo(column, row);
      setLook(cursesLook(cell.attribute, support_));
      append(glyphs_[cell.byte].bytes, glyphs_[cell.byte].size);
      if (column < Console::columns) ++column_;
      else column_ = row_ = 0;
      shown = cell;
    }
  }
  shownValid_ = true;

  const int visible = console.cursorShape() == CursorShape::hidden ? 0 : 1;
  moveTo(std::min<int>(console.cursorColumn(), Console::columns), console.cursorRow());
  if (visible != cursorVisible_) {
    append(visible ? codes_.showCursor : codes_.hideCursor);
    cursorVisible_ = visible;
  }
  flush();
}

void TerminalOutput::resetLook() {
  append(codes_.reset);
  lookValid_ = false;
  flush();
}

void TerminalOutput::showCursor() {
  append(codes_.showCursor);
  cursorVisible_ = 1;
  flush();
}

void TerminalOutput::moveTo(int column, int row) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column_ != 0 && column > column_) {
    // Forward on the same row: CSI n C, the count left out for one column.
    append("\x1b[", 2);
    if (column - column_ > 1) appendNumber(column - column_);
    append("C", 1);
  } else if (row == row_ && column == 1) {
    append("\r", 1);
  } else {
    // CSI row;column H, the column left out for column 1 and both for the top left corner.
    append("\x1b[", 2);
    if (row > 1 || column > 1) appendNumber(row);
    if (column > 1) {
      append(";", 1);
      appendNumber(column);
    }
    append("H", 1);
  }
  column_ = column;
  row_ = row;
}

void TerminalOutput::setLook(const CursesLook& look) {
  // Bold and reverse have no sequence of their own to end them: only the reset, which also
  // takes the colours.
  if (!lookValid_ || (bold_ && !look.bold) || (reverse_ && !look.reverse)) {
    append(codes_.reset);
    foreground_ = background_ = -1;
    bold_ = reverse_ = false;
    lookValid_ = true;
  }
  if (look.bold && !bold_) {
    append(codes_.bold);
    bold_ = true;
  }
  if (look.reverse && !reverse_) {
    append(codes_.reverse);
    reverse_ = true;
  }
  if (!colours_) return;
  if (look.foreground != foreground_) {
    append(codes_.foreground[look.foreground & 15]);
    foreground_ = look.foreground;
  }
  if (look.background != background_) {
    append(codes_.background[look.background & 7]);
    background_ = look.background;
  }
}

void TerminalOutput::appendNumber(int value) {
  char digits[4];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < 4);
  while (count > 0) append(&digits[--count], 1);
}

void TerminalOutput::append(const char* bytes, std::size_t count) {
  if (used_ + count > capacity) flush();
  std::memcpy(buffer_ + used_, bytes, count);
  used_ += count;
}

void TerminalOutput::flush() {
  if (used_ > 0 && sink_ != nullptr) sink_(context_, buffer_, used_);
  used_ = 0;
}

}  // namespace tukej::platform
