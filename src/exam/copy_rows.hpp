// The copy wrapped into rows of at most a given width, as the copy screen shows it and as the
// error list numbers its lines: each paragraph (a line of the text) is broken after the last
// space that fits, a word longer than the row is cut. Offsets are bytes of the text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tukej {

struct CopyRow {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last byte shown; a breaking space or line feed follows
};

// The rows of text; width 0 keeps each line whole. An empty text, or one ending in a line feed,
// ends in an empty row, where the next character would go.
std::vector<CopyRow> copyRows(std::string_view text, std::size_t width);

// The 1-based row that holds the byte at offset (rows from copyRows, in order).
int rowOf(const std::vector<CopyRow>& rows, std::size_t offset);

}  // namespace tukej
