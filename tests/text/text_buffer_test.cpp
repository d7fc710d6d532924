// Whole-text operations of TextBuffer: assignment, appending at the cursor, search, trimming,
// cutting, filling, padding, the last character, the recounted length, copies and detaching, and
// the storage that carries its own capacity.
#include "text/text_buffer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "edit_cases.hpp"
#include "text/text_storage.hpp"

namespace tukej {
namespace {

using testing_text::EditCase;
using testing_text::GuardedStorage;
using testing_text::runEditCases;

// Checks the edits that work on a whole text, most of them in one table for runEditCases: a text
// with its cursor, one edit, then the expected text, cursor and return value. The tests after it
// cover search, storage without a zero, construction and the sharing of storage. A TextBuffer
// points at storage held elsewhere: copy construction shares it, assignment copies the text into
// the receiver's own, and detaching lets go of it. The cursor belongs to each buffer and need not
// equal the length.
const std::string seventyFive(75, 'x');
const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

int appendTimes(TextBuffer& b, int times) {
  // letters has 62 characters, so the index wraps: 66 calls add all of them and then abcd. On a
  // full buffer appendChar has no effect and the cursor stays, so the same 66 calls return 3 at
  // capacity 3.
  for (int i = 0; i < times; ++i) b.appendChar(letters[static_cast<std::size_t>(i) % letters.size()]);
  return b.cursor;
}

TEST(TextBufferTest, WholeTextEditsAndTheirCursor) {
  const EditCase cases[] = {
      {"assign cuts a long text at the capacity", 255, "", 0,
       [](TextBuffer& b) { return b.assign(std::string(300, 'q').c_str()).length(); }, std::string(255, 'q'), 255,
       255},
      {"assign of an empty string", 10, "abc", 1, [](TextBuffer& b) { return b.assign("").cursor; }, "", 0, 0},
      {"assign of a shorter text ends it", 10, "abcdef", 2, [](TextBuffer& b) { return b.assign("xy").cursor; },
       "xy", 2, 2},
      {"assign to capacity 0", 0, "", 0, [](TextBuffer& b) { return b.assign("abc").cursor; }, "", 0, 0},
      {"66 appendChar calls at capacity 80", 80, "", 0, [](TextBuffer& b) { return appendTimes(b, 66); },
       letters + letters.substr(0, 4), 66, 66},
      {"only 3 of 66 appendChar calls at capacity 3", 3, "", 0, [](TextBuffer& b) { return appendTimes(b, 66); },
       "abc", 3, 3},
      {"appendChar after assign adds at index 3", 10, "abc", 3,
       [](TextBuffer& b) { return b.appendChar('d').length(); }, "abcd", 4, 4},
      {"appendChar of zero changes nothing", 10, "abc", 3,
       [](TextBuffer& b) { return b.appendChar('\0').length(); }, "abc", 3, 3},
      {"appendChar inside the text replaces and ends it", 10, "abcdef", 1,
       [](TextBuffer& b) { return b.appendChar('X').length(); }, "aX", 2, 2},
      {"trim of both ends moves the cursor", 10, "  a b\t ", 5, [](TextBuffer& b) { return b.trim(); }, "a b", 3,
       3},
      {"trim puts a cursor inside the leading blanks at 0", 10, "  ab", 1, [](TextBuffer& b) { return b.trim(); },
       "ab", 0, 2},
      {"trim cuts a cursor past the new end", 10, "ab   ", 5, [](TextBuffer& b) { return b.trim(); }, "ab", 2, 2},
      {"trim keeps blanks before a line feed", 10, "ab \n", 4, [](TextBuffer& b) { return b.trim(); }, "ab \n", 4,
       4},
      {"trim keeps a carriage return as text", 10, " \rab", 4, [](TextBuffer& b) { return b.trim(); }, "\rab", 3,
       3},
      {"trim of blanks only", 10, " \t  ", 3, [](TextBuffer& b) { return b.trim(); }, "", 0, 0},
      {"trim of an empty text", 10, "", 0, [](TextBuffer& b) { return b.trim(); }, "", 0, 0},
      {"trim of a text without blanks", 10, "abc", 1, [](TextBuffer& b) { return b.trim(); }, "abc", 1, 3},
      {"cutAt 68 of 75 characters", 80, seventyFive, 75,
       [](TextBuffer& b) {
         // cutAt does not move the cursor: it stays at 75 although the text now has 68 characters.
         // length() goes by the text itself and gives 68.
         b.cutAt(68);
         return b.length();
       },
       seventyFive.substr(0, 68), 75, 68},
      {"cutAt beyond a shorter text", 80, std::string(40, 'y'), 40,
       [](TextBuffer& b) {
         b.cutAt(68);
         return b.length();
       },
       std::string(40, 'y'), 40, 40},
      {"cutAt beyond the capacity", 80, seventyFive, 75,
       [](TextBuffer& b) {
         // The storage ends at index 80, so a cut at 90 must have no effect rather than store a
         // zero there.
         b.cutAt(90);
         return b.length();
       },
       seventyFive, 75, 75},
      {"cutAt 0 keeps the cursor", 80, "abc", 2,
       [](TextBuffer& b) {
         b.cutAt(0);
         return b.length();
       },
       "", 2, 0},
      {"fill below the capacity", 70, "abc", 1,
       [](TextBuffer& b) {
         b.fill('-', 69);
         return b.length();
       },
       std::string(69, '-'), 69, 69},
      {"fill beyond the capacity", 70, "", 0,
       [](TextBuffer& b) {
         // The count is cut to the capacity, 70, and the cursor moves to the new end, unlike with
         // cutAt.
         b.fill('-', 100);
         return b.length();
       },
       std::string(70, '-'), 70, 70},
      {"fill with 0 empties", 70, "abc", 3,
       [](TextBuffer& b) {
         b.fill('-', 0);
         return b.length();
       },
       "", 0, 0},
      {"padRight extends with the character", 80, "abc", 3, [](TextBuffer& b) { return b.padRight(' ', 68); },
       "abc" + std::string(65, ' '), 3, 68},
      {"padRight cuts a longer text and keeps the cursor", 80, seventyFive, 75,
       [](TextBuffer& b) { return b.padRight(' ', 68); }, seventyFive.substr(0, 68), 75, 68},
      {"padRight of an exact width", 80, "abc", 1, [](TextBuffer& b) { return b.padRight('.', 3); }, "abc", 1, 3},
      {"padRight stops at the capacity", 50, "abc", 3, [](TextBuffer& b) { return b.padRight(' ', 68); },
       "abc" + std::string(47, ' '), 3, 50},
      {"padRight cuts a cursor beyond the new width", 10, "abcdefgh", 8,
       [](TextBuffer& b) {
         // The cut leaves the cursor at 8, past the text, which gives padRight a cursor beyond its
         // width of 5. It comes down to 5, while a cursor within the width stays where it is.
         b.cutAt(2);
         return b.padRight('.', 5);
       },
       "ab...", 5, 5},
      {"padRight at capacity 0", 0, "", 0, [](TextBuffer& b) { return b.padRight('.', 5); }, "", 0, 0},
      {"setLastChar with zero shortens by one", 10, "ab \n", 4,
       [](TextBuffer& b) {
         // trim keeps blanks that stand before a line feed, so the line feed has to go first: that
         // leaves "ab " with its blank at the end, and trim then gives "ab".
         b.setLastChar('\0');
         return b.trim();
       },
       "ab", 2, 2},
      {"setLastChar replaces the last character", 10, "abc", 1, [](TextBuffer& b) { return b.setLastChar('Z'); },
       "abZ", 1, 'Z'},
      {"setLastChar on an empty text", 10, "", 0, [](TextBuffer& b) { return b.setLastChar('Z'); }, "", 0, 0},
      {"lastChar", 10, "ab\r", 0, [](TextBuffer& b) { return b.lastChar(); }, "ab\r", 0, '\r'},
      {"lastChar of an empty text", 10, "", 0, [](TextBuffer& b) { return b.lastChar(); }, "", 0, 0},
      {"clear", 10, "abc", 2,
       [](TextBuffer& b) {
         // clear also puts the cursor at 0, where cutAt(0) leaves it alone.
         b.clear();
         return b.length();
       },
       "", 0, 0},
  };
  runEditCases(cases);
}

TEST(TextBufferTest, FindReturnsTheFirstExactOccurrence) {
  const struct {
    const char* text;
    const char* pattern;
    // Counted from the start of the text, or -1 when there is no occurrence. The cursor plays no
    // part: construction leaves it at the end, yet "abab" gives 0.
    int index;
  } cases[] = {
      {"xy$LEKCE:07", "$LEKCE:", 2},
      {"$LEKCE:", "$LEKCE:", 0},
      {"xy$lekce:07", "$LEKCE:", -1},
      {"xy$LEKCE", "$LEKCE:", -1},  // a partial occurrence at the end
      {"abc", "", 0},
      {"", "", 0},
      {"", "a", -1},
      {"aab", "ab", 1},
      {"abab", "ab", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    char storage[32];
    const TextBuffer buffer(storage, 31, c.text);
    EXPECT_EQ(buffer.find(c.pattern), c.index);
  }
}

TEST(TextBufferTest, LengthEndsAnOverfilledStorageAtTheCapacity) {
  // All capacity + 1 bytes are filled with x below, so length() finds no zero and must stop at the
  // capacity and store one there. At capacity 0 that is the only byte.
  for (std::uint16_t capacity : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{7}, std::uint16_t{80}}) {
    SCOPED_TRACE(capacity);
    GuardedStorage storage(capacity);
    TextBuffer buffer(storage.data(), capacity);
    std::fill_n(storage.data(), capacity + 1, 'x');  // as code writing into the storage directly
    EXPECT_EQ(buffer.length(), capacity);
    EXPECT_EQ(storage.data()[capacity], '\0');
    EXPECT_EQ(buffer.lastChar(), capacity == 0 ? '\0' : 'x');
    EXPECT_TRUE(storage.guardsIntact());
  }
}

TEST(TextBufferTest, ConstructionTouchesOnlyTheFirstByte) {
  char storage[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
  const TextBuffer buffer(storage, 5);
  // The length 6 is given because the expected bytes begin with a zero, where a plain C string
  // would end.
  EXPECT_EQ(std::string(storage, 6), std::string("\0bcdef", 6));
  EXPECT_EQ(buffer.cursor, 0);
}

TEST(TextStorageTest, TheBufferHoldsTheCapacityOfItsOwnStorage) {
  TextStorage<5> storage;
  EXPECT_EQ(storage.buffer.capacity, 5);
  EXPECT_EQ(storage.buffer.text, storage.bytes);
  // Eight characters meet capacity 5: abcde fills bytes 0 to 4 and the zero goes into byte 5.
  storage.buffer.assign("abcdefgh");
  EXPECT_EQ(std::string(storage.bytes), "abcde");
  EXPECT_EQ(storage.bytes[5], '\0') << "the terminator's byte lies inside the storage";
}

TEST(TextBufferTest, CopiesShareTheTextButNotTheCursor) {
  char storage[11];
  TextBuffer original(storage, 10, "abc");
  {
    TextBuffer copy(original);
    // The copy appends at its own cursor, 3, in the shared storage. The original sees the d, but
    // its cursor stays at 3, one short of the new end.
    copy.appendChar('d');
    EXPECT_STREQ(original.text, "abcd");
    EXPECT_EQ(original.cursor, 3);
  }  // destroying the copy detaches only the copy
  EXPECT_EQ(original.text, storage);
  EXPECT_STREQ(original.text, "abcd");
  EXPECT_EQ(original.capacity, 10);
}

TEST(TextBufferTest, AssignmentCopiesTheTextIntoTheReceiversStorage) {
  char sourceStorage[11];
  char targetStorage[4];
  TextBuffer source(sourceStorage, 10, "abcdef");
  source.cursor = 1;
  TextBuffer target(targetStorage, 3);
  // The text is cut to the receiver's capacity, 3, and the cursor goes to the end of what was
  // copied, not to the source's 1. The pointer and the capacity stay the receiver's own.
  target = source;
  EXPECT_EQ(target.text, targetStorage);
  EXPECT_STREQ(target.text, "abc");
  EXPECT_EQ(target.cursor, 3);
  EXPECT_EQ(target.capacity, 3);
  target.appendChar('z');  // full: no effect on either
  EXPECT_STREQ(source.text, "abcdef");
  EXPECT_EQ(source.cursor, 1);

  // Source and receiver are the same bytes here, so an assignment that emptied the receiver first
  // would lose the text.
  const TextBuffer& same = target;
  target = same;  // assigning a buffer to itself keeps the text
  EXPECT_STREQ(target.text, "abc");
}

TEST(TextBufferTest, DetachingLeavesTheStorageAndBehavesAsEmpty) {
  char storage[11];
  TextBuffer buffer(storage, 10, "abc");
  // The characters stay in the storage; only the buffer lets go of them. Its text then points at
  // an empty string of capacity 0, so length() and appendChar can still be called.
  buffer.detach();
  EXPECT_STREQ(storage, "abc");
  EXPECT_NE(buffer.text, storage);
  EXPECT_EQ(buffer.capacity, 0);
  EXPECT_EQ(buffer.cursor, 0);
  EXPECT_EQ(buffer.length(), 0);
  buffer.appendChar('x');
  EXPECT_EQ(buffer.length(), 0);
  EXPECT_EQ(buffer.text, TextBuffer().text);  // one shared empty text
}

}  // namespace
}  // namespace tukej
