// TextBuffer's writing and reading at the cursor, each bounded by the storage it writes into.
#include <algorithm>
#include <cstring>

#include "text/text_buffer.hpp"

namespace tukej {

std::int16_t TextBuffer::writeAtCursor(const char* s, std::uint16_t count) {
  const std::uint16_t n = sourceLength(s, count);
  if (cursor + n > capacity) return 0;
  if (n == 0) return 1;
  std::memmove(text + cursor, s, n);
  cursor = static_cast<std::uint16_t>(cursor + n);
  return 1;
}

std::int16_t TextBuffer::readRest(char* destination, std::uint16_t size) const {
  if (size == 0) return 1;
  if (at(cursor) == '\0') {
    destination[0] = '\0';
    return 0;
  }
  // A copy bounded by size: the rest and zeros up to size, or size characters and no terminator.
  const std::size_t rest = strnlen(text + cursor, capacity - cursor);
  const std::size_t copied = std::min<std::size_t>(rest, size);
  std::memmove(destination, text + cursor, copied);
  std::memset(destination + copied, 0, size - copied);
  return 1;
}

}  // namespace tukej
