// The 80x25 console grid: cells of a code page 852 byte and a colour attribute, a cursor and the
// current text attribute. All coordinates are 1-based (column 1-80, row 1-25). This grid is the
// screen's truth; a backend only presents it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.hpp"

namespace tukej::platform {

// attribute: foreground in bits 0-3, background in bits 4-6.
struct Cell {
  std::uint8_t byte = ' ';
  std::uint8_t attribute = colour::lightGrey;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { hidden = 0, normal = 2 };

// The columns of one row holding a cell changed since the changes were last forgotten: first to
// last, 1-based; empty where first > last.
struct ChangedSpan {
  std::int8_t first;
  std::int8_t last;
  bool empty() const { return first > last; }
};

class Console {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  // Light grey spaces on black, the cursor at (1, 1) and normal, the attribute light grey on black.
  Console();

  void setForeground(std::uint8_t colour);  // 0-15
  void setBackground(std::uint8_t colour);  // 0-7
  std::uint8_t attribute() const { return attribute_; }

  // Every cell becomes a space in the current attribute; the cursor goes to (1, 1).
  void clear();

  // Moves the cursor; a position off the grid is clipped to it.
  void moveTo(int column, int row);
  std::int16_t cursorColumn() const { return column_; }
  std::int16_t cursorRow() const { return row_; }

  void setCursorShape(CursorShape shape) { shape_ = shape; }
  CursorShape cursorShape() const { return shape_; }

  // Coloured output: bytes written at the cursor in the current attribute. Line feed moves one row
  // down in the same column, carriage return to column 1, byte 7 rings the bell, byte 8 moves one
  // column left; every other byte is written as its glyph. Bytes past column 80 are dropped.
  void colouredPrint(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void colouredWrite(const char* bytes, std::size_t count);

  // Plain output: bytes written at the cursor keeping each cell's attribute. A line feed is a line
  // break (column 1 of the next row); output wraps after column 80; the grid scrolls up at the last
  // row, the new row taking the current attribute. Every other byte is written as its glyph.
  void plainPrint(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void plainWrite(const char* bytes, std::size_t count);

  // Cells written from column on in row, cut at column 80, the cursor staying where it is. Cheap
  // where most of them are on the grid already: only the run from the first to the last cell that
  // differs is written. putCells takes glyphs and attributes, putText glyphs in one attribute
  // (as coloured output writes them), putBytes glyphs that keep each cell's attribute (as plain
  // output writes them).
  void putCells(int column, int row, const Cell* cells, int count);
  void putText(int column, int row, const char* bytes, int count, std::uint8_t attribute);
  void putBytes(int column, int row, const char* bytes, int count);

  const Cell& cell(int column, int row) const;
  // The 80 cells of a row, left to right.
  const Cell* rowCells(int row) const { return cells_[row - 1]; }

  // What changed in a row since forgetChanges(): a write that leaves a cell as it was is no change.
  ChangedSpan changedSpan(int row) const { return changed_[row - 1]; }
  void forgetChanges();

  // The 80 bytes of a row, for tests and for leaving the last screen's text behind.
  std::string rowBytes(int row) const;

  // Bell requests made by coloured output since the last call; the backend rings them.
  unsigned takeBellRequests();

  // The formatting behind every print: printf conventions with a full stop for decimals whatever
  // the locale, output longer than formatCapacity - 1 bytes cut; write(bytes, count) takes the text.
  static constexpr std::size_t formatCapacity = 1024;
  template <typename Write>
  static void formatTo(Write write, const char* format, std::va_list args) {
    char text[formatCapacity];
    const std::size_t length = formatText(text, format, args);
    write(static_cast<const char*>(text), length);
  }

 private:
  // Returns the number of bytes in out.
  static std::size_t formatText(char (&out)[formatCapacity], const char* format, std::va_list args);
  void scrollUp();
  void put(int column, const Cell& cell);  // at the cursor's row, column 1-based
  template <typename Same, typename Write>
  void putRun(int column, int row, int count, Same same, Write write);
  void markAllChanged();
  // Widens row's span to take in the columns first to last.
  void markChanged(int row, int first, int last);

  Cell cells_[rows][columns];
  ChangedSpan changed_[rows];
  std::uint8_t attribute_ = colour::lightGrey;
  std::int16_t column_ = 1;  // may be 81 after a write into column 80: the next plain byte wraps
  std::int16_t row_ = 1;
  CursorShape shape_ = CursorShape::normal;
  unsigned bellRequests_ = 0;
};

}  // namespace tukej::platform
