// The terminal's update from the console grid: changed cells only, a cursor move only where the
// cursor is not already, a colour sequence only where the colour changes.
#include "platform/terminal/terminal_output.hpp"

#include <algorithm>
#include <cstring>

#include "platform/utf8_text.hpp"

namespace tukej::platform {

namespace {
// Works out whether the code is, or ends in, a rendition another can be joined to.
void markRenditions(TerminalCode& code);
}  // namespace

void TerminalOutput::setUp(const TerminalCodes& codes, ColourSupport support, const char32_t (&glyphs)[256],
                           bool unicode, Sink sink, void* context) {
  codes_ = codes;
  for (TerminalCode* code :
       {&codes_.bold, &codes_.reverse, &codes_.reset, &codes_.hideCursor, &codes_.showCursor, &codes_.clear}) {
    markRenditions(*code);
  }
  for (TerminalCode& code : codes_.foreground) markRenditions(code);
  for (TerminalCode& code : codes_.background) markRenditions(code);
  for (int attribute = 0; attribute < 128; ++attribute) {
    looks_[attribute] = cellLook(static_cast<std::uint8_t>(attribute), support);
  }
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

void TerminalOutput::update(Console& console, CellArea* below) {
  // The cursor's row goes last: the cursor ends the update there, mostly near what changed in it.
  // The rows below the grid go first, so the grid's rows follow each other as without them.
  const int cursorRow = console.cursorRow();
  const int belowRows = below != nullptr ? CellArea::rows : 0;
  for (int turn = 1; turn <= Console::rows + belowRows; ++turn) {
    const int gridTurn = turn - belowRows;
    const int row = gridTurn < 1               ? Console::rows + turn
                    : gridTurn < cursorRow     ? gridTurn
                    : gridTurn < Console::rows ? gridTurn + 1
                                               : cursorRow;
    const bool inGrid = row <= Console::rows;
    const Cell* cells = inGrid ? console.rowCells(row) : below->rowCells(row - Console::rows);
    const bool valid = shownValid_ && (inGrid || belowValid_);
    // Every cell outside a row's changed span is as the last update left it.
    ChangedSpan span{1, Console::columns};
    if (valid) span = inGrid ? console.changedSpan(row) : below->changedSpan(row - Console::rows);
    for (int column = span.first; column <= span.last; ++column) {
      const Cell& cell = cells[column - 1];
      Cell& shown = shown_[row - 1][column - 1];
      if (valid && shown == cell) continue;
      if (column != column_ || row != row_) moveTo(column, row);
      // The terminal keeps the look set for the last cell: a run of one attribute sets it once.
      if (!lookValid_ || cell.attribute != lookAttribute_) {
        setLook(looks_[cell.attribute & 0x7F]);
        lookAttribute_ = cell.attribute;
      }
      // A run of the same glyph in the same look may go as the glyph and a repeat.
      int count = 1;
      if (codes_.repeatGlyph && column < span.last && cells[column] == cell) {
        int run = 2;
        while (column + run <= span.last && cells[column + run - 1] == cell) ++run;
        if (appendRepeat(cell, run)) count = run;
      }
      if (count == 1) appendGlyph(glyphs_[cell.byte]);
      std::fill_n(&shown, count, cell);
      column += count - 1;
      // A write into the last column leaves the cursor where terminals differ.
      if (column < Console::columns) column_ += count;
      else column_ = row_ = 0;
    }
  }
  shownValid_ = true;
  belowValid_ = below != nullptr;
  console.forgetChanges();
  if (below != nullptr) below->forgetChanges();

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

void TerminalOutput::clearScreen() {
  forget();
  append(codes_.reset);
  if (colours_) {
    append(codes_.foreground[7]);
    append(codes_.background[0]);
  }
  append(codes_.clear);
  flush();
}

void TerminalOutput::showNotice(const char* text) {
  forget();
  append(codes_.reset);
  append(codes_.clear);
  for (const char* p = text; *p != '\0'; ++p) {
    const Glyph& glyph = glyphs_[static_cast<std::uint8_t>(*p)];
    append(glyph.bytes, glyph.size);
  }
  append(codes_.hideCursor);
  flush();
}

void TerminalOutput::showCursor() {
  append(codes_.showCursor);
  cursorVisible_ = 1;
  flush();
}

namespace {

// Writes count as decimal digits; returns how many.
std::size_t writeNumber(int count, char* out) {
  char digits[4];
  std::size_t size = 0;
  do {
    digits[size++] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count > 0 && size < sizeof digits);
  for (std::size_t i = 0; i < size; ++i) out[i] = digits[size - 1 - i];
  return size;
}

// How many decimal digits writeNumber writes for count.
std::size_t digitCount(int count) { return count >= 1000 ? 4 : count >= 100 ? 3 : count >= 10 ? 2 : 1; }

// How many bytes writeCsi writes for count.
std::size_t csiSize(int count) { return count == 1 ? 3 : 3 + digitCount(count); }

// Writes CSI count final, the count left out where it is 1; returns the byte count.
std::size_t writeCsi(int count, char final, char* out) {
  out[0] = '\x1b';
  out[1] = '[';
  std::size_t size = 2;
  if (count != 1) size += writeNumber(count, out + size);
  out[size++] = final;
  return size;
}

// Whether bytes from `from` on are one CSI params m, a select graphic rendition.
bool isPlainSgr(const char* bytes, std::size_t from, std::size_t size) {
  if (size < from + 3 || bytes[from] != '\x1b' || bytes[from + 1] != '[' || bytes[size - 1] != 'm') return false;
  for (std::size_t i = from + 2; i + 1 < size; ++i) {
    if ((bytes[i] < '0' || bytes[i] > '9') && bytes[i] != ';') return false;
  }
  return true;
}

// Whether a code ends in a select graphic rendition another can be joined to.
bool endsInPlainSgr(const TerminalCode& code) {
  for (std::size_t i = code.size; i > 0; --i) {
    if (code.bytes[i - 1] == '\x1b') return isPlainSgr(code.bytes, i - 1, code.size);
  }
  return false;
}

void markRenditions(TerminalCode& code) {
  code.plainSgr = isPlainSgr(code.bytes, 0, code.size);
  code.endsInPlainSgr = endsInPlainSgr(code);
}

}  // namespace

void TerminalOutput::moveTo(int column, int row) {
  if (row == row_ && column == column_) return;
  if (codes_.cursorAddress != nullptr) {
    append(codes_.cursorAddress(row - 1, column - 1));
    column_ = column;
    row_ = row;
    return;
  }
  // CSI row;column H, the column left out for column 1 and both for the top left corner.
  const std::size_t absoluteSize =
      3 + (row > 1 || column > 1 ? digitCount(row) : 0) + (column > 1 ? 1 + digitCount(column) : 0);

  // From a known position, up or down and then sideways is often shorter: a row or a few columns
  // cost less than both numbers. Each part takes the shortest form the terminal has.
  char relative[24];
  std::size_t relativeSize = sizeof relative;
  if (row_ != 0) {
    relativeSize = 0;
    const int down = row - row_;
    const int up = -down;
    const bool lineFeeds = down > 0 && codes_.lineFeedDown && static_cast<std::size_t>(down) <= csiSize(down);
    const std::size_t verticalSize = down == 0   ? 0
                                     : lineFeeds ? static_cast<std::size_t>(down)
                                                 : csiSize(down > 0 ? down : up);
    // CSI n d is at least 4 bytes: looked at only where the move down or up is longer.
    if (verticalSize > 4 && codes_.rowAddress && 3 + digitCount(row) < verticalSize) {
      relativeSize = writeCsi(row, 'd', relative);
    } else if (lineFeeds) {
      std::fill_n(relative, down, '\n');
      relativeSize = static_cast<std::size_t>(down);
    } else if (down > 0) {
      relativeSize = writeCsi(down, 'B', relative);
    } else if (up > 0) {
      relativeSize = writeCsi(up, 'A', relative);
    }
    const int right = column - column_;
    const int left = -right;
    const bool backspaces = left > 0 && left <= 3;
    const std::size_t sidewaysSize = right == 0   ? 0
                                     : backspaces ? static_cast<std::size_t>(left)
                                                  : csiSize(right > 0 ? right : left);
    if (column == 1 && right != 0) {
      relative[relativeSize++] = '\r';
    } else if (sidewaysSize > 4 && codes_.columnAddress && 3 + digitCount(column) < sidewaysSize) {
      relativeSize += writeCsi(column, 'G', relative + relativeSize);
    } else if (right > 0 && down == 0 && right <= 3 && rewrites(column)) {
      // The cells between once more as they are, where that is shorter than CSI n C.
      for (int at = column_; at < column; ++at) {
        const Glyph& glyph = glyphs_[shown_[row - 1][at - 1].byte];
        std::memcpy(relative + relativeSize, glyph.bytes, glyph.size);
        relativeSize += glyph.size;
      }
    } else if (right > 0) {
      relativeSize += writeCsi(right, 'C', relative + relativeSize);
    } else if (backspaces) {
      std::fill_n(relative + relativeSize, left, '\b');
      relativeSize += static_cast<std::size_t>(left);
    } else if (left > 0) {
      relativeSize += writeCsi(left, 'D', relative + relativeSize);
    }
  }
  if (relativeSize < absoluteSize) {
    append(relative, relativeSize);
  } else {
    char absolute[12] = {'\x1b', '['};
    std::size_t size = 2;
    if (row > 1 || column > 1) size += writeNumber(row, absolute + size);
    if (column > 1) {
      absolute[size++] = ';';
      size += writeNumber(column, absolute + size);
    }
    absolute[size++] = 'H';
    append(absolute, size);
  }
  column_ = column;
  row_ = row;
}

bool TerminalOutput::rewrites(int column) const {
  if (!lookValid_) return false;
  const int right = column - column_;
  std::size_t size = 0;
  for (int at = column_; at < column; ++at) {
    const Cell& shown = shown_[row_ - 1][at - 1];
    if (shown.attribute != lookAttribute_) return false;
    size += glyphs_[shown.byte].size;
  }
  return size < csiSize(right);
}

bool TerminalOutput::appendRepeat(const Cell& cell, int count) {
  const Glyph& glyph = glyphs_[cell.byte];
  const int repeats = count - 1;
  // CSI n b: the glyph n more times, as if written. Only an ASCII glyph: terminals that repeat
  // one may not repeat a character sent in UTF-8.
  if (glyph.size != 1 || static_cast<unsigned char>(glyph.bytes[0]) >= 0x80 ||
      static_cast<std::size_t>(repeats) <= csiSize(repeats)) {
    return false;
  }
  char bytes[8] = {glyph.bytes[0]};
  const std::size_t size = 1 + writeCsi(repeats, 'b', bytes + 1);
  append(bytes, size);
  return true;
}

void TerminalOutput::setLook(const CellLook& look) {
  // Bold and reverse have no sequence of their own to end them: only the reset, which also
  // takes the colours.
  if (!lookValid_ || (bold_ && !look.bold) || (reverse_ && !look.reverse)) {
    appendLook(codes_.reset);
    foreground_ = background_ = -1;
    bold_ = reverse_ = false;
    lookValid_ = true;
  }
  if (look.bold && !bold_) {
    appendLook(codes_.bold);
    bold_ = true;
  }
  if (look.reverse && !reverse_) {
    appendLook(codes_.reverse);
    reverse_ = true;
  }
  if (!colours_) return;
  if (look.foreground != foreground_) {
    appendLook(codes_.foreground[look.foreground & 15]);
    foreground_ = look.foreground;
  }
  if (look.background != background_) {
    appendLook(codes_.background[look.background & 7]);
    background_ = look.background;
  }
}

void TerminalOutput::appendLook(const TerminalCode& code) {
  // Parameters of one rendition joined to the one just sent: "\x1b[93m\x1b[44m" goes as "\x1b[93;44m".
  if (used_ > 0 && used_ == lookEnd_ && code.plainSgr) {
    buffer_[used_ - 1] = ';';
    append(code.bytes + 2, code.size - 2u);
  } else {
    append(code);
  }
  lookEnd_ = code.endsInPlainSgr ? used_ : 0;
}

void TerminalOutput::appendGlyph(const Glyph& glyph) {
  // All four bytes go in, the size counts: no copy of a variable length for one glyph.
  if (used_ + sizeof glyph.bytes > capacity) flush();
  std::memcpy(buffer_ + used_, glyph.bytes, sizeof glyph.bytes);
  used_ += glyph.size;
}

void TerminalOutput::append(const char* bytes, std::size_t count) {
  if (used_ + count > capacity) flush();
  std::memcpy(buffer_ + used_, bytes, count);
  used_ += count;
}

void TerminalOutput::flush() {
  if (used_ > 0 && sink_ != nullptr) sink_(context_, buffer_, used_);
  used_ = 0;
  lookEnd_ = 0;
}

}  // namespace tukej::platform
