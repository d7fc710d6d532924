// The bytes that bring the terminal up to the console grid: cursor moves, colour changes and
// glyphs for the changed cells only, gathered in a fixed buffer. Terminal rows and columns here are
// 1-based like the grid's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/cell_area.hpp"
#include "platform/console.hpp"
#include "platform/terminal/terminal_cells.hpp"

namespace tukej::platform {

// One control sequence of the terminal, its padding removed; empty where the terminal lacks it.
struct TerminalCode {
  static constexpr std::size_t capacity = 31;
  char bytes[capacity] = {};
  std::uint8_t size = 0;
  // Whether it is one select graphic rendition, and whether it ends in one that another can be
  // joined to: worked out once by the output's set-up.
  bool plainSgr = false;
  bool endsInPlainSgr = false;
};

// The terminal's own cursor addressing: the sequence that puts the cursor at a 0-based row and
// column.
using CursorAddressing = TerminalCode (*)(int row, int column);

// The terminal's sequences, read once: colours by terminal colour number, video attributes, the
// cursor's visibility and moves, and clearing the screen.
struct TerminalCodes {
  TerminalCode foreground[16];
  TerminalCode background[8];
  TerminalCode bold;
  TerminalCode reverse;
  TerminalCode reset;  // every video attribute and colour back to the terminal's default
  TerminalCode hideCursor;
  TerminalCode showCursor;
  TerminalCode clear;  // the whole screen blank, the cursor at the top left
  // None where the terminal's moves are the ECMA-48 ones (CSI row;column H, CSI n A, B, C and D,
  // carriage return and backspace), which the output then writes itself, relative where shorter;
  // else every move goes through the terminal's own addressing.
  CursorAddressing cursorAddress = nullptr;
  // With the ECMA-48 moves, the shorter forms the terminal's entry also has in their ECMA-48
  // spelling: a line feed for a row down, CSI n G for a column and CSI n d for a row of the
  // cursor's own, CSI n b for n more of the glyph just written.
  bool lineFeedDown = false;
  bool columnAddress = false;
  bool rowAddress = false;
  bool repeatGlyph = false;
};

class TerminalOutput {
 public:
  // Takes the bytes gathered whenever the buffer fills and at the end of each update.
  using Sink = void (*)(void* context, const char* bytes, std::size_t count);

  // glyphs: the character shown for each code page 852 byte; unicode: whether to send it as UTF-8
  // (else its low byte, an ASCII look-alike).
  void setUp(const TerminalCodes& codes, ColourSupport support, const char32_t (&glyphs)[256], bool unicode, Sink sink,
             void* context);

  // The terminal was cleared or written by others: the next update draws every cell and sets the
  // colours, the cursor and its visibility again.
  void forget();

  // Sends what changed since the last update, in one piece where the buffer holds it; below, where
  // given, in the terminal's rows under the grid. Of the grid and the area only the changed spans
  // are looked at, which they then forget.
  void update(Console& console, CellArea* below = nullptr);

  // Sends the reset of the video attributes (before others write to the terminal).
  void resetLook();

  // Clears the whole terminal white on black, the grid's blank (in the terminal's own colours where
  // it has none), whatever was on it; the next update draws every cell again.
  void clearScreen();

  // Clears the terminal and writes one line of code page 852 text at its top left in the
  // terminal's own colours, the cursor hidden; the next update draws every cell again.
  void showNotice(const char* text);

  // Sends the cursor visible (before the terminal is given back).
  void showCursor();

 private:
  struct Glyph {
    char bytes[4];
    std::uint8_t size;
  };

  void append(const char* bytes, std::size_t count);
  void append(const TerminalCode& code) { append(code.bytes, code.size); }
  void appendLook(const TerminalCode& code);
  void flush();
  void moveTo(int column, int row);
  // Whether the cells from the cursor to column on its row, written again as they are in the look
  // the terminal has, are shorter than a move.
  bool rewrites(int column) const;
  // Writes the glyph of cell and a repeat for count - 1 more where the terminal's repeat is
  // shorter than the glyphs; false, with nothing written, where it is not.
  bool appendRepeat(const Cell& cell, int count);
  void appendGlyph(const Glyph& glyph);
  void setLook(const CellLook& look);

  TerminalCodes codes_;
  CellLook looks_[128];  // by attribute
  bool colours_ = false;
  Glyph glyphs_[256] = {};
  Sink sink_ = nullptr;
  void* context_ = nullptr;

  static constexpr int rows = Console::rows + CellArea::rows;
  Cell shown_[rows][Console::columns];
  bool shownValid_ = false;
  bool belowValid_ = false;  // rows under the grid were drawn by the last update
  // Where the terminal's cursor is; 0 where unknown (also after a write into the last column,
  // where terminals differ on whether it has wrapped).
  int column_ = 0;
  int row_ = 0;
  // The terminal's video attributes and colours; -1 where unknown.
  int foreground_ = -1;
  int background_ = -1;
  bool bold_ = false;
  bool reverse_ = false;
  bool lookValid_ = false;
  std::uint8_t lookAttribute_ = 0;  // the attribute whose look was set last, while lookValid_
  int cursorVisible_ = -1;

  static constexpr std::size_t capacity = 32768;
  std::size_t used_ = 0;
  std::size_t lookEnd_ = 0;  // where the last rendition sent ends, while nothing follows it
  // Last: only the part the largest update fills is ever written, and no field after it.
  char buffer_[capacity];
};

}  // namespace tukej::platform
