// Editing by position and width: the trims of one side, padLeft, keepRight, keepMiddle,
// removeRange, append, assignChar and setCursor, with where each leaves the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "edit_cases.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using testing_text::EditCase;
using testing_text::runEditCases;

// Pins down how TextBuffer edits change the text, the cursor and the returned value together. The
// first two tests are tables: each row describes a buffer and one edit as a lambda, and
// runEditCases takes the whole table. The last two work on raw storage directly, because they
// depend on bytes a row cannot describe: a missing terminator, and neighbouring buffers in one
// array. In the shared text of ten digits each character equals its own index, so an expected
// string shows which positions survived.
const std::string ten = "0123456789";

// A cursor follows its character when text before it goes: keepRight(3) of ten digits drops 7, so
// 8 becomes 1, while 5 would fall below zero and stops at 0. A cut at the end does not pull the
// cursor back in removeRange: removeRange(8, 5) leaves it at 9 with a length of 8. The counts of
// 65535 check that start plus count does not wrap round in 16 bits.
TEST(TextEditTest, PositionEditsAndTheirCursor) {
  // A row holds its name, the capacity, the starting text and cursor, the edit, then the expected
  // text, cursor and returned value. keepRight, keepMiddle, removeRange, padLeft and the trims
  // return the new length. Rows whose lambda returns the cursor carry the same number twice at the
  // end.
  const EditCase cases[] = {
      {"keepRight 3 of ten", 20, ten, 8, [](TextBuffer& b) { return b.keepRight(3); }, "789", 1, 3},
      {"keepRight puts a cursor before the kept part at 0", 20, ten, 5, [](TextBuffer& b) { return b.keepRight(3); },
       "789", 0, 3},
      {"keepRight of more than the length", 20, ten, 4, [](TextBuffer& b) { return b.keepRight(12); }, ten, 4, 10},
      {"keepRight 0", 20, ten, 10, [](TextBuffer& b) { return b.keepRight(0); }, "", 0, 0},
      {"keepMiddle to the end", 20, ten, 5, [](TextBuffer& b) { return b.keepMiddle(2, 100); }, "23456789", 3, 8},
      {"keepMiddle puts a cursor at its start at 0", 20, ten, 2, [](TextBuffer& b) { return b.keepMiddle(2, 3); },
       "234", 0, 3},
      {"keepMiddle puts a cursor after the kept part at its end", 20, ten, 9,
       [](TextBuffer& b) { return b.keepMiddle(2, 3); }, "234", 3, 3},
      {"keepMiddle keeps a cursor inside on its character", 20, ten, 4,
       [](TextBuffer& b) { return b.keepMiddle(2, 3); }, "234", 2, 3},
      {"keepMiddle from past the end", 20, ten, 7, [](TextBuffer& b) { return b.keepMiddle(11, 2); }, "", 0, 0},
      {"keepMiddle from the end", 20, ten, 7, [](TextBuffer& b) { return b.keepMiddle(10, 2); }, "", 0, 0},
      {"keepMiddle of count 0", 20, ten, 7, [](TextBuffer& b) { return b.keepMiddle(3, 0); }, "", 0, 0},
      {"keepMiddle with the largest count", 20, ten, 7, [](TextBuffer& b) { return b.keepMiddle(5, 65535); },
       "56789", 2, 5},
      {"removeRange inside", 20, ten, 9, [](TextBuffer& b) { return b.removeRange(2, 3); }, "0156789", 6, 7},
      {"removeRange puts a cursor inside the range at its start", 20, ten, 5,
       [](TextBuffer& b) { return b.removeRange(2, 3); }, "0156789", 2, 7},
      {"removeRange keeps a cursor before the range", 20, ten, 2,
       [](TextBuffer& b) { return b.removeRange(2, 3); }, "0156789", 2, 7},
      {"removeRange past the end ends the text at start", 20, ten, 9,
       [](TextBuffer& b) { return b.removeRange(8, 5); }, "01234567", 9, 8},
      {"removeRange with the largest count", 20, ten, 9, [](TextBuffer& b) { return b.removeRange(3, 65535); },
       "012", 9, 3},
      {"removeRange of count 0", 20, ten, 4, [](TextBuffer& b) { return b.removeRange(2, 0); }, ten, 4, 10},
      {"removeRange from past the end", 20, ten, 4, [](TextBuffer& b) { return b.removeRange(11, 2); }, ten, 4, 10},
      {"padLeft right-aligns a shorter text", 20, "abcd", 4, [](TextBuffer& b) { return b.padLeft(' ', 6); },
       "  abcd", 6, 6},
      {"padLeft keeps the last characters of a longer text", 20, ten, 9,
       [](TextBuffer& b) { return b.padLeft(' ', 6); }, "456789", 5, 6},
      {"padLeft of an exact width", 20, "abcd", 1, [](TextBuffer& b) { return b.padLeft('.', 4); }, "abcd", 1, 4},
      {"padLeft stops at the capacity", 5, "ab", 2, [](TextBuffer& b) { return b.padLeft('.', 8); }, "...ab", 5, 5},
      {"padLeft stops a cursor beyond the text at the new end", 10, "abcdefgh", 8,
       [](TextBuffer& b) {
         // Shortens the text to "ab" but leaves the cursor at 8, which sets up a cursor beyond the
         // text for the next call.
         b.cutAt(2);
         // Eight dots go in front, so the cursor would move from 8 to 16; it must stop at the new
         // length, 10.
         return b.padLeft('.', 10);
       },
       "........ab", 10, 10},
      {"padLeft at capacity 0", 0, "", 0, [](TextBuffer& b) { return b.padLeft('.', 3); }, "", 0, 0},
      {"trimLeft moves a cursor back", 20, "   abcd", 5, [](TextBuffer& b) { return b.trimLeft(); }, "abcd", 2, 4},
      {"trimLeft puts a cursor inside the blanks at 0", 20, "   abcd", 2, [](TextBuffer& b) { return b.trimLeft(); },
       "abcd", 0, 4},
      {"trimLeft keeps trailing blanks", 20, " \tab ", 5, [](TextBuffer& b) { return b.trimLeft(); }, "ab ", 3, 3},
      {"trimLeft of blanks only", 20, " \t ", 3, [](TextBuffer& b) { return b.trimLeft(); }, "", 0, 0},
      {"trimLeft without blanks", 20, "ab", 1, [](TextBuffer& b) { return b.trimLeft(); }, "ab", 1, 2},
      {"trimRight cuts the cursor", 20, "abcd \t", 6, [](TextBuffer& b) { return b.trimRight(); }, "abcd", 4, 4},
      {"trimRight keeps leading blanks and an inner cursor", 20, " ab  ", 2, [](TextBuffer& b) { return b.trimRight(); },
       " ab", 2, 3},
      {"trimRight stops at a line feed", 20, "ab \n", 4, [](TextBuffer& b) { return b.trimRight(); }, "ab \n", 4, 4},
      {"trimRight of an empty text", 20, "", 0, [](TextBuffer& b) { return b.trimRight(); }, "", 0, 0},
      {"append cuts at the capacity", 5, "ab", 2, [](TextBuffer& b) { return b.append("cdefg").cursor; }, "abcde", 5,
       5},
      {"append writes at the cursor and ends the text", 10, "abcdef", 1,
       [](TextBuffer& b) { return b.append("XY").cursor; }, "aXY", 3, 3},
      {"append of nothing changes nothing", 10, "abcdef", 1, [](TextBuffer& b) { return b.append("").cursor; },
       "abcdef", 1, 1},
      {"append at the capacity changes nothing", 3, "abc", 3, [](TextBuffer& b) { return b.append("d").cursor; },
       "abc", 3, 3},
      {"assignChar", 10, "abc", 2, [](TextBuffer& b) { return b.assignChar('x').cursor; }, "x", 1, 1},
      {"assignChar of zero changes nothing", 10, "abc", 2, [](TextBuffer& b) { return b.assignChar('\0').cursor; },
       "abc", 2, 2},
      {"assignChar at capacity 0 changes nothing", 0, "", 0, [](TextBuffer& b) { return b.assignChar('x').cursor; },
       "", 0, 0},
      {"setCursor inside", 10, "abc", 0,
       [](TextBuffer& b) {
         b.setCursor(1);
         return b.cursor;
       },
       "abc", 1, 1},
      {"setCursor past the end stops at the length", 10, "abc", 0,
       [](TextBuffer& b) {
         // 100 is beyond the three characters, so the cursor lands on 3, the place just after the
         // last one.
         b.setCursor(100);
         return b.cursor;
       },
       "abc", 3, 3},
  };
  runEditCases(cases);
}

// Operations that take a string accept one inside the buffer's own storage.
TEST(TextEditTest, StringsFromTheOwnStorageOverlapSafely) {
  // Source and destination share bytes here, so a plain forward copy would go wrong. In the
  // writeAtCursor row, writing "ab" at index 2 replaces the "c" still to be read, giving "ababaf"
  // instead of "ababcf". Appending "abcd" to itself overwrites the zero that ends the source, so
  // its length must be known before the first byte is written.
  const EditCase cases[] = {
      {"assign of its own tail", 10, "abcdef", 0, [](TextBuffer& b) { return b.assign(b.text + 2).cursor; }, "cdef", 4,
       4},
      {"assign of itself", 10, "abcdef", 0, [](TextBuffer& b) { return b.assign(b).cursor; }, "abcdef", 6, 6},
      {"append of itself", 10, "abcd", 4, [](TextBuffer& b) { return b.append(b.text).cursor; }, "abcdabcd", 8, 8},
      {"append of itself cut at the capacity", 6, "abcd", 4, [](TextBuffer& b) { return b.append(b.text).cursor; },
       "abcdab", 6, 6},
      {"writeAtCursor of its own head", 10, "abcdef", 2, [](TextBuffer& b) { return b.writeAtCursor(b.text, 3); },
       "ababcf", 5, 1},
      {"find of its own tail", 10, "abcabc", 0, [](TextBuffer& b) { return b.find(b.text + 3); }, "abcabc", 0, 0},
  };
  runEditCases(cases);
}

// A string inside the storage that other code left without a zero ends at index capacity.
TEST(TextEditTest, UnterminatedOwnStringIsReadUpToTheCapacity) {
  testing_text::GuardedStorage storage(6);
  TextBuffer buffer(storage.data(), 6);
  // Filled after the buffer is constructed, so nothing the constructor does to the storage can
  // alter these bytes.
  std::memcpy(storage.data(), "abcdefg", 7);  // all capacity + 1 bytes, no zero
  // The source starts at index 2 and must end before index 6, the capacity, which gives the four
  // characters "cdef". The "g" at index 6 sits in the terminator's place and is not text.
  buffer.assign(buffer.text + 2);
  EXPECT_STREQ(buffer.text, "cdef");
  EXPECT_EQ(buffer.cursor, 4);
  EXPECT_TRUE(storage.guardsIntact());
}

TEST(TextEditTest, InitBufferArrayLaysBuffersSideBySide) {
  // Each buffer needs its capacity of 4 plus one byte for the terminating zero.
  char storage[3 * 5];
  // Nonzero filler makes the later length check meaningful: a length of 0 can then only come from
  // a zero written by initBufferArray.
  std::memset(storage, 'x', sizeof storage);
  TextBuffer buffers[3];
  // The 3 is the number of buffers and the 4 the capacity of each, without its terminator.
  TextBuffer::initBufferArray(storage, 3, buffers, 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Buffers start capacity + 1 bytes apart, at offsets 0, 5 and 10.
    EXPECT_EQ(buffers[i].text, storage + i * 5);
    EXPECT_EQ(buffers[i].capacity, 4);
    EXPECT_EQ(buffers[i].cursor, 0);
    EXPECT_EQ(buffers[i].length(), 0);
  }
  // Asks for 9 characters where 4 fit, so each fill must stop at its own capacity. It runs in a
  // second loop so that all three buffers are checked as empty before any is filled.
  for (int i = 0; i < 3; ++i) buffers[i].fill(static_cast<char>('a' + i), 9);
  // Compares all 15 bytes with explicit sizes, since a C string comparison would stop at the first
  // zero and miss the second and third buffers.
  EXPECT_EQ(std::string(storage, sizeof storage), std::string("aaaa\0bbbb\0cccc\0", 15));
}

}  // namespace
}  // namespace tukej
