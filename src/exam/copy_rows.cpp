// Greedy wrapping of the copy at word boundaries.
#include "exam/copy_rows.hpp"

#include <algorithm>

namespace tukej {

std::vector<CopyRow> copyRows(std::string_view text, std::size_t width) {
  std::vector<CopyRow> rows;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t lineEnd = std::min(text.find('\n', begin), text.size());
    while (width > 0 && lineEnd - begin > width) {
      // The space that breaks the row may stand just past its last column.
      const std::size_t space = text.rfind(' ', begin + width);
      if (space != std::string_view::npos && space > begin) {
        rows.push_back({begin, space});
        begin = space + 1;
      } else {
        rows.push_back({begin, begin + width});
        begin += width;
      }
    }
    rows.push_back({begin, lineEnd});
    if (lineEnd == text.size()) return rows;
    begin = lineEnd + 1;
  }
}

int rowOf(const std::vector<CopyRow>& rows, std::size_t offset) {
  const auto after = std::upper_bound(rows.begin(), rows.end(), offset,
                                      [](std::size_t at, const CopyRow& row) { return at < row.begin; });
  return static_cast<int>(std::max<std::ptrdiff_t>(after - rows.begin(), 1));
}

}  // namespace tukej
