// Writing at the cursor without a terminator, and reading the rest of the text into a bounded array.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "edit_cases.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using testing_text::EditCase;
using testing_text::GuardedStorage;
using testing_text::runEditCases;

// Checks writing and reading at the cursor. writeAtCursor takes the shorter of the string and the
// count, overwrites that many characters and moves the cursor behind them, or returns 0 and
// changes nothing when they do not fit: 4 characters at cursor 7 need 11 places where the capacity
// is 10. readRest fills a destination of a given size from the cursor on and leaves the cursor
// where it was. The table of writes goes through runEditCases, which gives each case its own
// guarded storage.
TEST(CursorIoTest, WriteAtCursorReplacesInPlaceOrRefusesWhole) {
  const EditCase cases[] = {
      {"a write past the capacity is refused", 10, "abcdefgh", 7,
       [](TextBuffer& b) { return b.writeAtCursor("wxyz", 4); }, "abcdefgh", 7, 0},
      {"a write inside replaces and keeps the rest", 10, "abcdefgh", 2,
       [](TextBuffer& b) { return b.writeAtCursor("WXYZ", 4); }, "abWXYZgh", 6, 1},
      {"the count cuts the string", 10, "abcdefgh", 2, [](TextBuffer& b) { return b.writeAtCursor("WXYZ", 2); },
       "abWXefgh", 4, 1},
      {"a short string cuts the count", 10, "abcdefgh", 2, [](TextBuffer& b) { return b.writeAtCursor("W", 9); },
       "abWdefgh", 3, 1},
      {"a write up to the capacity", 10, "abcdefgh", 6, [](TextBuffer& b) { return b.writeAtCursor("WXYZ", 4); },
       "abcdefWXYZ", 10, 1},
      {"nothing to write succeeds", 10, "abc", 3, [](TextBuffer& b) { return b.writeAtCursor("", 4); }, "abc", 3, 1},
      {"count 0 succeeds even at the capacity", 3, "abc", 3, [](TextBuffer& b) { return b.writeAtCursor("x", 0); },
       "abc", 3, 1},
  };
  runEditCases(cases);
}

// No zero follows the written characters: the text runs on to the zero already in the storage.
TEST(CursorIoTest, WriteAtCursorPastTheEndEndsAtTheStoredZero) {
  GuardedStorage storage(10, 'q');
  TextBuffer buffer(storage.data(), 10);
  // This puts zeros at 3 and 7. Writing "DE" at 3 covers the first zero and the x, and the text
  // then runs on through yz to the zero at 7.
  std::memcpy(storage.data(), "abc\0xyz\0", 8);
  buffer.cursor = 3;
  EXPECT_EQ(buffer.writeAtCursor("DE", 2), 1);
  EXPECT_EQ(buffer.cursor, 5);
  EXPECT_STREQ(buffer.text, "abcDEyz");

  // With no zero left before the capacity the text ends at index capacity.
  std::memset(storage.data(), 'q', 11);
  // This is the one zero in the storage, and writing the D removes it.
  buffer.text[0] = '\0';
  buffer.cursor = 0;
  EXPECT_EQ(buffer.writeAtCursor("DE", 2), 1);
  // With no zero before it, length() ends the text at index capacity, so the 2 written characters
  // and 8 of 'q' count as 10.
  EXPECT_EQ(buffer.length(), 10);
  EXPECT_STREQ(buffer.text, "DEqqqqqqqq");
  EXPECT_TRUE(storage.guardsIntact());
}

TEST(CursorIoTest, ReadRestCopiesWithinTheDestinationSize) {
  // A rest shorter than the size is padded with zeros: from cursor 8 of "abcdefghij", 5 bytes get
  // ij and three zeros. With the cursor at the end only the first byte becomes zero and the result
  // is 0.
  const struct {
    const char* name;
    const char* text;
    std::uint16_t cursor;
    std::uint16_t size;
    int result;
    std::string destination;  // all size bytes, or the untouched canaries for size 0
  } cases[] = {
      {"the rest does not fit: no terminator", "abcdefghij", 2, 5, 1, "cdefg"},
      {"the rest fits: zeros to the end", "abcdefghij", 8, 5, 1, std::string("ij\0\0\0", 5)},
      {"the rest and its zero fit exactly", "abcdefghij", 6, 5, 1, std::string("ghij\0", 5)},
      {"the rest fills the size exactly: no terminator", "abcdefghij", 5, 5, 1, "fghij"},
      {"the cursor at the end", "abc", 3, 5, 0, std::string("\0ZZZZ", 5)},
      {"size 0 touches nothing", "abc", 0, 0, 1, ""},
      {"size 1 with a rest", "abc", 1, 1, 1, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char storage[21];
    const TextBuffer buffer(storage, 20, c.text);
    TextBuffer reader = buffer;
    reader.cursor = c.cursor;
    // Size 0 is kept apart because 0 - 1 would wrap to a 16-bit capacity of 65535.
    GuardedStorage destination(c.size == 0 ? 0 : static_cast<std::uint16_t>(c.size - 1), 'Z');
    EXPECT_EQ(reader.readRest(destination.data(), c.size), c.result);
    EXPECT_EQ(std::string(destination.data(), c.size), c.destination);
    EXPECT_EQ(reader.cursor, c.cursor);
    EXPECT_STREQ(buffer.text, c.text);
    EXPECT_TRUE(destination.guardsIntact());
  }
}

}  // namespace
}  // namespace tukej
