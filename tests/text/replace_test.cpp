// replaceAll: non-overlapping left-to-right occurrences, partial matches, a small destination, and
// the same results when the destination is the buffer itself.
#include <gtest/gtest.h>

#include <string>

#include "edit_cases.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using testing_text::GuardedStorage;

// Runs one table of replacements into a separate buffer and again in place, and expects the same
// text and count both times. A case gives the text, the pattern, the replacement, the capacity of
// the destination and what must come out. A replacement cut by the capacity still counts, but
// occurrences met after the destination is full do not. The last test covers a source whose cursor
// stands past its end.
struct ReplaceCase {
  const char* name;
  const char* text;
  const char* pattern;
  const char* replacement;
  std::uint16_t destinationCapacity;
  const char* result;
  // "aXaXaX" with "123" into capacity 7 gives 123, 123 and 1, so 3 occurrences count. "abab" with
  // "XYZ" into capacity 3 is full after the first, so only 1 counts.
  int found;
};

// clang-format off
const ReplaceCase replaceCases[] = {
    {"two occurrences shrink the text", "abcabd", "ab", "1", 20, "1c1d", 2},
    {"a first character alone at the end is kept", "xxabxa", "ab", "1", 20, "xx1xa", 1},
    {"a broken partial match restarts after its first character", "aab", "ab", "1", 20, "a1", 1},
    {"a partial match running into the end is copied", "abca", "abc", "", 20, "a", 1},
    {"a small destination gets the first characters", "abcabd", "ab", "1", 3, "1c1", 2},
    {"a cut replacement still counts", "cab", "ab", "XYZ", 3, "cXY", 1},
    {"occurrences beyond a full destination do not count", "abab", "ab", "XYZ", 3, "XYZ", 1},
    {"a growing replacement", "a.b.c", ".", "--", 20, "a--b--c", 2},
    {"a growing replacement cut at the end", "abab", "ab", "123", 4, "1231", 2},
    {"a third replacement cut to one character", "aXaXaX", "aX", "123", 7, "1231231", 3},
    {"matches do not overlap", "aaaaa", "aa", "b", 20, "bba", 2},
    {"overlapping candidates grow left to right", "aaa", "aa", "xyz", 20, "xyza", 1},
    {"an empty replacement removes", "a b c", " ", "", 20, "abc", 2},
    {"an empty pattern copies", "abcdef", "", "x", 4, "abcd", 0},
    {"no occurrence copies", "abcdef", "zz", "x", 20, "abcdef", 0},
    {"an empty text", "", "a", "b", 20, "", 0},
    {"a destination of capacity 0", "abc", "b", "x", 0, "", 0},
    {"the whole text is the pattern", "abc", "abc", "Q", 20, "Q", 1},
    {"code page 852 letters match bytewise", "\x9F" "a\x9F", "\x9F", "c", 20, "cac", 2},
};
// clang-format on

TEST(ReplaceAllTest, IntoAnotherBuffer) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.name);
    char storage[21];
    TextBuffer source(storage, 20, c.text);
    // For the empty text this cursor already lies past the end; replaceAll must bring it down to 0
    // there and leave it at 1 elsewhere.
    source.cursor = 1;
    GuardedStorage destinationStorage(c.destinationCapacity, 'q');
    // The old text, cut to the capacity, must be gone afterwards, even when the result is empty.
    TextBuffer destination(destinationStorage.data(), c.destinationCapacity, "old");
    destination.cursor = 0;
    EXPECT_EQ(source.replaceAll(destination, c.pattern, c.replacement), c.found);
    EXPECT_STREQ(destination.text, c.result);
    EXPECT_EQ(destination.cursor, 0);
    EXPECT_STREQ(source.text, c.text);
    EXPECT_EQ(source.cursor, std::min<std::size_t>(1, std::string(c.text).size()));
    EXPECT_TRUE(destinationStorage.guardsIntact());
  }
}

// The buffer itself, or a copy over the same storage with the destination's capacity.
TEST(ReplaceAllTest, IntoItselfGivesTheSameResult) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.name);
    GuardedStorage storage(20);
    TextBuffer source(storage.data(), 20, c.text);
    TextBuffer sameStorage = source;
    // The copy has its own capacity, so lowering it limits the result without touching source.
    // Growing in place is the hard case: after the first match in "abab", "123" needs 3 places
    // where 2 characters were read, so the unread text must not be overwritten.
    sameStorage.capacity = c.destinationCapacity;
    EXPECT_EQ(source.replaceAll(sameStorage, c.pattern, c.replacement), c.found);
    EXPECT_STREQ(source.text, c.result);
    EXPECT_TRUE(storage.guardsIntact());

    // The constructor would cut a longer text to the capacity and the search would run on a
    // different one: "abcabd" would start as "abc" at capacity 3.
    if (std::string(c.text).size() <= c.destinationCapacity) {
      GuardedStorage ownStorage(c.destinationCapacity);
      TextBuffer own(ownStorage.data(), c.destinationCapacity, c.text);
      EXPECT_EQ(own.replaceAll(own, c.pattern, c.replacement), c.found);
      EXPECT_STREQ(own.text, c.result);
      // The cursor stood at the old end: it is cut to a shorter new end, else it stays.
      EXPECT_EQ(own.cursor, std::min(std::string(c.text).size(), std::string(c.result).size()));
      EXPECT_TRUE(ownStorage.guardsIntact());
    }
  }
}

TEST(ReplaceAllTest, LimitsTheSourceCursorToItsLength) {
  char storage[21];
  TextBuffer source(storage, 20, "abcdefgh");
  source.cutAt(3);  // the cursor stays at 8, past the end
  char destinationStorage[21];
  TextBuffer destination(destinationStorage, 20);
  EXPECT_EQ(source.replaceAll(destination, "b", "xx"), 1);
  EXPECT_STREQ(destination.text, "axxc");
  // The text left by the cut has 3 characters, so the source's cursor goes from 8 to 3 even though
  // the result went to another buffer.
  EXPECT_EQ(source.cursor, 3);
}

}  // namespace
}  // namespace tukej
