// A cell area of its own below the 80x25 console grid: 80 columns by 7 rows of the same cells,
// written at a position in an attribute. Columns and rows are 1-based within the area; its row 1
// stands in the terminal's row 26 where the terminal has room for it. Like the grid, it keeps the
// span of columns each row changed, so the writer looks at those alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.hpp"

namespace tukej::platform {

class CellArea {
 public:
  static constexpr int columns = Console::columns;
  static constexpr int rows = 7;

  CellArea();

  // Every cell becomes a light grey space on black.
  void clear();

  // Writes the bytes from (column, row) on in the attribute, each as its glyph; what falls off the
  // area is dropped.
  void write(int column, int row, const char* bytes, std::size_t count, std::uint8_t attribute);

  const Cell& cell(int column, int row) const;
  // The 80 cells of a row, left to right.
  const Cell* rowCells(int row) const { return cells_[row - 1]; }

  // What changed in a row since forgetChanges(): a write that leaves a cell as it was is no change.
  ChangedSpan changedSpan(int row) const { return changed_[row - 1]; }
  void forgetChanges();

 private:
  void put(int column, int row, const Cell& cell);
  // Widens row's span to take in the columns first to last.
  void markChanged(int row, int first, int last);

  Cell cells_[rows][columns];
  ChangedSpan changed_[rows];
};

}  // namespace tukej::platform
