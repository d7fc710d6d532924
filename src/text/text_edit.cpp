// TextBuffer editing by position and width: trims, pads, keeping and removing ranges.
// Each operation recounts the length first and moves the cursor with the characters it stood on.
#include <algorithm>
#include <cstring>

#include "text/text_buffer.hpp"

namespace tukej {

namespace {

// Only space and tab are blank here; a line feed or carriage return at either end of the text
// stays.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::uint16_t TextBuffer::trim() {
  std::uint16_t n = length();
  if (n == 0) return 0;
  while (n > 0 && isBlank(text[n - 1])) --n;
  // Leading blanks are counted only up to the shortened n, so a text of blanks alone gives lead 0
  // and n 0 and ends empty.
  std::uint16_t lead = 0;
  while (lead < n && isBlank(text[lead])) ++lead;
  n = static_cast<std::uint16_t>(n - lead);
  if (lead > 0 && n > 0) std::memmove(text, text + lead, n);
  text[n] = '\0';
  // With "  ab " and the cursor at 3, on the b, lead is 2: the text becomes "ab" and the cursor 1.
  // A cursor in the leading blanks goes to 0, one in the trailing blanks to the new end.
  cursor = cursor <= lead ? std::uint16_t{0} : static_cast<std::uint16_t>(cursor - lead);
  cursor = std::min(cursor, n);
  return n;
}

std::uint16_t TextBuffer::trimRight() {
  std::uint16_t n = length();
  while (n > 0 && isBlank(text[n - 1])) text[--n] = '\0';
  cursor = std::min(cursor, n);
  return n;
}

std::uint16_t TextBuffer::trimLeft() {
  const std::uint16_t n = length();
  std::uint16_t lead = 0;
  while (lead < n && isBlank(text[lead])) ++lead;
  if (lead == 0) return n;
  const auto kept = static_cast<std::uint16_t>(n - lead);
  std::memmove(text, text + lead, kept);
  text[kept] = '\0';
  cursor = cursor <= lead ? std::uint16_t{0} : static_cast<std::uint16_t>(cursor - lead);
  return kept;
}

std::uint16_t TextBuffer::padRight(char c, std::uint16_t n) {
  const std::uint16_t old = length();
  if (old >= n) {
    // n is at most old, and old at most capacity, so this zero falls inside the storage.
    text[n] = '\0';
    return n;
  }
  const std::uint16_t width = std::min(n, capacity);
  if (width == 0) {
    text[0] = '\0';
    return 0;
  }
  std::memset(text + old, c, width - old);
  text[width] = '\0';
  cursor = std::min(cursor, width);
  return width;
}

std::uint16_t TextBuffer::padLeft(char c, std::uint16_t n) {
  const std::uint16_t old = length();
  // Too long a text loses its left end: "abcde" with n 3 becomes keepMiddle(2, 3), which leaves
  // "cde" and moves the cursor too.
  if (old > n) return keepMiddle(static_cast<std::uint16_t>(old - n), n);
  if (old == n) return old;
  const std::uint16_t width = std::min(n, capacity);
  if (width == 0) {
    text[0] = '\0';
    return 0;
  }
  const auto shift = static_cast<std::uint16_t>(width - old);
  // The text has to move right before the pad is written, because the pad overwrites its old first
  // bytes.
  std::memmove(text + shift, text, old);
  std::memset(text, c, shift);
  text[width] = '\0';
  // A cursor beyond the old end stops at the new end, so it never passes the capacity.
  cursor = static_cast<std::uint16_t>(std::min(cursor + shift, int{width}));
  return width;
}

std::uint16_t TextBuffer::keepRight(std::uint16_t n) {
  const std::uint16_t old = length();
  if (n >= old) return old;
  const auto removed = static_cast<std::uint16_t>(old - n);
  std::memmove(text, text + removed, n);
  text[n] = '\0';
  cursor = cursor < removed ? std::uint16_t{0} : static_cast<std::uint16_t>(cursor - removed);
  return n;
}

std::uint16_t TextBuffer::keepMiddle(std::uint16_t start, std::uint16_t count) {
  const std::uint16_t old = length();
  // Testing start against old first keeps old - start from wrapping round in 16 bits.
  const std::uint16_t kept = start > old ? std::uint16_t{0} : std::min(count, static_cast<std::uint16_t>(old - start));
  if (kept == 0) {
    clear();
    return 0;
  }
  std::memmove(text, text + start, kept);
  text[kept] = '\0';
  // With "abcdef", start 2 and count 3 the text becomes "cde": a cursor at 4 moves to 2, one at 1
  // goes to 0 and one at 6 to 3.
  if (cursor <= start) {
    cursor = 0;
  } else if (cursor < start + kept) {
    cursor = static_cast<std::uint16_t>(cursor - start);
  } else {
    cursor = kept;
  }
  return kept;
}

std::uint16_t TextBuffer::removeRange(std::uint16_t start, std::uint16_t count) {
  const std::uint16_t old = length();
  if (start > old) return old;
  if (count >= old - start) {
    text[start] = '\0';
    return start;
  }
  if (count == 0) return old;
  const auto end = static_cast<std::uint16_t>(start + count);
  std::memmove(text + start, text + end, old - end);
  const auto remaining = static_cast<std::uint16_t>(old - count);
  text[remaining] = '\0';
  // Removing 2 characters from index 1 of "abcdef" leaves "adef": a cursor at 5 moves to 3, one at
  // 2 falls back to the start of the gap, 1.
  if (cursor > end) {
    cursor = static_cast<std::uint16_t>(cursor - count);
  } else if (cursor > start) {
    cursor = start;
  }
  return remaining;
}

}  // namespace tukej
