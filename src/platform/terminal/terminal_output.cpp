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
      moveTo(column, row);
      // The terminal keeps the look set for the last cell: a run of one attribute sets it once.
      if (!lookValid_ || cell.attribute != lookAttribute_) {
        setLook(looks_[cell.attribute & 0x7F]);
        lookAttribute_ = cell.attribute;
      }
      // The cells after it that are the same glyph in the same look may go with it, in a repeat.
      int count = 1;
      if (codes_.repeatGlyph) {
        while (column + count <= span.last && cells[column + count - 1] == cell) ++count;
      }
      count = appendRun(cell, count);
      std::fill_n(&shown, count, cell);
      column += count - 1;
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
  // cost less than both numbers. Each part's length is worked out first, and bytes are written
  // only for the forms that win.
  enum class Vertical { none, lineFeeds, down, up, toRow } vertical = Vertical::none;
  enum class Sideways { none, rewrite, carriageReturn, forward, backspaces, back, toColumn } sideways = Sideways::none;
  std::size_t verticalSize = 0;
  std::size_t sidewaysSize = 0;
  if (row_ != 0) {
    const int down = row - row_;
    if (down > 0) {
      vertical = Vertical::down;
      verticalSize = csiSize(down);
      if (codes_.lineFeedDown && static_cast<std::size_t>(down) <= verticalSize) {
        vertical = Vertical::lineFeeds;
        verticalSize = static_cast<std::size_t>(down);
      }
    } else if (down < 0) {
      vertical = Vertical::up;
      verticalSize = csiSize(-down);
    }
    if (down != 0 && codes_.rowAddress && 3 + digitCount(row) < verticalSize) {
      vertical = Vertical::toRow;
      verticalSize = 3 + digitCount(row);
    }
    const int right = column - column_;
    if (column == 1 && right != 0) {
      sideways = Sideways::carriageReturn;
      sidewaysSize = 1;
    } else if (right > 0) {
      sideways = Sideways::forward;
      sidewaysSize = csiSize(right);
      const std::size_t rewrite = down == 0 ? rewriteSize(column) : 0;
      if (rewrite > 0 && rewrite < sidewaysSize) {
        sideways = Sideways::rewrite;
        sidewaysSize = rewrite;
      }
    } else if (right < 0) {
      sideways = -right <= 3 ? Sideways::backspaces : Sideways::back;
      sidewaysSize = -right <= 3 ? static_cast<std::size_t>(-right) : csiSize(-right);
    }
    if (right != 0 && codes_.columnAddress && 3 + digitCount(column) < sidewaysSize) {
      sideways = Sideways::toColumn;
      sidewaysSize = 3 + digitCount(column);
    }
  }
  if (row_ != 0 && verticalSize + sidewaysSize < absoluteSize) {
    char bytes[24];
    std::size_t size = 0;
    switch (vertical) {
      case Vertical::none: break;
      case Vertical::lineFeeds:
        std::fill_n(bytes, row - row_, '\n');
        size = static_cast<std::size_t>(row - row_);
        break;
      case Vertical::down: size = writeCsi(row - row_, 'B', bytes); break;
      case Vertical::up: size = writeCsi(row_ - row, 'A', bytes); break;
      case Vertical::toRow: size = writeCsi(row, 'd', bytes); break;
    }
    switch (sideways) {
      case Sideways::none: break;
      case Sideways::rewrite:
        // The cells between, once more as they are: the cursor ends where it is wanted.
        for (int at = column_; at < column; ++at) {
          const Glyph& glyph = glyphs_[shown_[row - 1][at - 1].byte];
          std::memcpy(bytes + size, glyph.bytes, glyph.size);
          size += glyph.size;
        }
        break;
      case Sideways::carriageReturn: bytes[size++] = '\r'; break;
      case Sideways::forward: size += writeCsi(column - column_, 'C', bytes + size); break;
      case Sideways::backspaces:
        std::fill_n(bytes + size, column_ - column, '\b');
        size += static_cast<std::size_t>(column_ - column);
        break;
      case Sideways::back: size += writeCsi(column_ - column, 'D', bytes + size); break;
      case Sideways::toColumn: size += writeCsi(column, 'G', bytes + size); break;
    }
    append(bytes, size);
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

std::size_t TerminalOutput::rewriteSize(int column) const {
  // Only a few cells can be shorter than a move, and only in the look the terminal has set.
  constexpr int mostCells = 4;
  if (!lookValid_ || column - column_ > mostCells) return 0;
  std::size_t size = 0;
  for (int at = column_; at < column; ++at) {
    const Cell& shown = shown_[row_ - 1][at - 1];
    if (shown.attribute != lookAttribute_) return 0;
    size += glyphs_[shown.byte].size;
  }
  return size;
}

int TerminalOutput::appendRun(const Cell& cell, int count) {
  const Glyph& glyph = glyphs_[cell.byte];
  const int repeats = count - 1;
  // CSI n b: the glyph n more times, as if written; else the one cell. Only an ASCII glyph:
  // terminals that repeat it may not repeat a character sent in UTF-8.
  if (repeats > 0 && glyph.size == 1 && static_cast<unsigned char>(glyph.bytes[0]) < 0x80 &&
      static_cast<std::size_t>(repeats) > csiSize(repeats)) {
    append(glyph.bytes, glyph.size);
    char bytes[8];
    const std::size_t size = writeCsi(repeats, 'b', bytes);
    append(bytes, size);
  } else {
    append(glyph.bytes, glyph.size);
    count = 1;
  }
  // A write into the last column leaves the cursor where terminals differ.
  column_ += count;
  if (column_ > Console::columns) column_ = row_ = 0;
  return count;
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
