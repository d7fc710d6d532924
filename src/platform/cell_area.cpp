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
  // Only the run from the first to the last cell that differs is written and marked.
  const int first = std::max(column, 1);
  const int last = static_cast<int>(std::min<std::int64_t>(std::int64_t{column} + std::int64_t(count) - 1, columns));
  Cell* const line = cells_[row - 1];
  const auto same = [&](int at) {
    const Cell& cell = line[at - 1];
    return cell.byte == static_cast<std::uint8_t>(bytes[at - column]) && cell.attribute == attribute;
  };
  int from = first;
  while (from <= last && same(from)) ++from;
  if (from > last) return;
  int to = last;
  while (same(to)) --to;
  for (int at = from; at <= to; ++at) line[at - 1] = Cell{static_cast<std::uint8_t>(bytes[at - column]), attribute};
  markChanged(row, from, to);
}

void CellArea::put(int column, int row, const Cell& cell) {
  Cell& target = cells_[row - 1][column - 1];
  if (target == cell) return;
  target = cell;
  markChanged(row, column, column);
}

void CellArea::markChanged(int row, int first, int last) {
  ChangedSpan& span = changed_[row - 1];
  span.first = static_cast<std::int8_t>(std::min(first, int{span.first}));
  span.last = static_cast<std::int8_t>(std::max(last, int{span.last}));
}

void CellArea::forgetChanges() { std::fill(std::begin(changed_), std::end(changed_), ChangedSpan{columns + 1, 0}); }

const Cell& CellArea::cell(int column, int row) const {
  return cells_[std::clamp(row, 1, rows) - 1][std::clamp(column, 1, columns) - 1];
}

}  // namespace tukej::platform
