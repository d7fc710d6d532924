// The cell area below the console grid: positioned writes clipped to its 80x7 cells.
#include "platform/cell_area.hpp"

#include <algorithm>

namespace tukej::platform {

void CellArea::clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{});
}

void CellArea::write(int column, int row, const char* bytes, std::size_t count, std::uint8_t attribute) {
  if (row < 1 || row > rows) return;
  for (std::size_t i = 0; i < count; ++i, ++column) {
    if (column >= 1 && column <= columns)
      cells_[row - 1][column - 1] = Cell{static_cast<std::uint8_t>(bytes[i]), attribute};
  }
}

const Cell& CellArea::cell(int column, int row) const {
  return cells_[std::clamp(row, 1, rows) - 1][std::clamp(column, 1, columns) - 1];
}

}  // namespace tukej::platform
