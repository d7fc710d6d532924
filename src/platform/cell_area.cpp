// The cell area below the console grid: positioned writes clipped to its 80x7 cells, each row's
// changed span widened only by cells that change.
#include "platform/cell_area.hpp"

#include <algorithm>

namespace tukej::platform {

CellArea::CellArea() { std::fill(std::begin(changed_), std::end(changed_), ChangedSpan{1, columns}); }

void CellArea::clear() {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) put(column, row, Cell{});
  }
}

void CellArea::write(int column, int row, const char* bytes, std::size_t count, std::uint8_t attribute) {
  if (row < 1 || row > rows) return;
  for (std::size_t i = 0; i < count; ++i, ++column) {
    if (column >= 1 && column <= columns) put(column, row, Cell{static_cast<std::uint8_t>(bytes[i]), attribute});
  }
}

void CellArea::put(int column, int row, const Cell& cell) {
  Cell& target = cells_[row - 1][column - 1];
  if (target == cell) return;
  target = cell;
  ChangedSpan& span = changed_[row - 1];
  span.first = static_cast<std::int8_t>(std::min(column, int{span.first}));
  span.last = static_cast<std::int8_t>(std::max(column, int{span.last}));
}

void CellArea::forgetChanges() { std::fill(std::begin(changed_), std::end(changed_), ChangedSpan{columns + 1, 0}); }

const Cell& CellArea::cell(int column, int row) const {
  return cells_[std::clamp(row, 1, rows) - 1][std::clamp(column, 1, columns) - 1];
}

}  // namespace tukej::platform
