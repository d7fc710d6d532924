// The character class table and the scans by class from the cursor: readToken and skipClass in
// the take-while and take-until modes, with the bits of their results.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstring>
#include <string>

#include "edit_cases.hpp"
#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using namespace charclass;
using platform::operator""_cp;

// Checks the table of character classes and the two scans that go by class. expectedClass works
// out the class of a code a second way, from the C library, and the first test holds the table
// against it code by code. The later tests set the cursor by hand, make one readToken or skipClass
// call and compare the result bits and the cursor. A result joins taken, set when at least one
// character was passed, with the class or limit that stopped the scan.
constexpr std::uint16_t letters = upper | lower;

// The class a character should have, from the C library's classification of ASCII.
std::uint16_t expectedClass(int c) {
  // No code meets two of these conditions, so their order does not matter. The caller passes only
  // codes below 128, which keeps national letters away from the C library's locale.
  if (std::isupper(c)) return upper;
  if (std::islower(c)) return lower;
  if (std::isdigit(c)) return digit;
  if (c == '_') return underscore;
  // strchr also finds the zero that ends its string, so without the check for 0 the code 0 would
  // count as a separator.
  if (std::strchr(",./:;", c) != nullptr && c != 0) return separator;
  if (c == ' ' || c == '\t') return blank;
  if (c == '\n' || c == '\f' || c == '\r' || c == 26) return lineEnd;
  if (c == '+' || c == '-') return sign;
  return 0;
}

TEST(CharClassTest, EveryCodeHasItsOneClass) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    // Where char is signed, codes from 128 up arrive as negative values, so the loop also covers a
    // lookup that must not index the table with them directly.
    const std::uint16_t cls = TextBuffer::charClass(static_cast<char>(c));
    EXPECT_EQ(cls, c < 128 ? expectedClass(c) : 0);
    EXPECT_LE(std::popcount(cls), 1);
    if (c < 128) {
      EXPECT_EQ(CharClassTable[static_cast<std::size_t>(c)], cls);
    }
    EXPECT_EQ(TextBuffer::charInClass(static_cast<char>(c), 0xFFFF), cls);
  }
  EXPECT_EQ(TextBuffer::charClass('7'), 4);
  EXPECT_EQ(TextBuffer::charClass('_'), 8);
  EXPECT_EQ(TextBuffer::charClass('\x1A'), 64);
  EXPECT_EQ(TextBuffer::charInClass('a', letters), lower);
  EXPECT_EQ(TextBuffer::charInClass('a', upper), 0);
  EXPECT_EQ(TextBuffer::charInClass(*"ř"_cp, 0xFFFF), 0);
}

TEST(CharClassTest, ReadTokenTakesFromTheCursor) {
  const struct {
    const char* name;
    std::string text;
    std::uint16_t cursor;
    // Counts the terminator: size 3 leaves room for "ab" and its zero, so "abcd efg" stops with
    // destinationFull at cursor 2.
    std::uint16_t size;
    std::uint16_t mask;
    std::string token;
    // A national letter has no class bit, so a take-while scan stopped by one reports taken alone.
    std::uint16_t result;
    std::uint16_t cursorAfter;
    // clang-format off
  } cases[] = {
      {"a word stopped by a blank", "abcd efg", 0, 16, letters, "abcd", taken | blank, 4},
      {"a full destination", "abcd efg", 0, 3, letters, "ab", taken | destinationFull, 2},
      {"a word up to the end", "abcd", 0, 16, letters, "abcd", taken | endOfText, 4},
      {"nothing taken: the stopping class alone", " abc", 0, 16, letters, "", blank, 0},
      {"nothing at the end of the text", "abc", 3, 16, letters, "", endOfText, 3},
      {"a national letter stops take-while", std::string("ab") + "čd"_cp, 0, 16, letters, "ab", taken, 2},
      {"from a cursor inside", "ab 12x", 3, 16, digit, "12", taken | lower, 5},
      {"signed digits", "-12+", 0, 16, digit | sign, "-12+", taken | endOfText, 4},
      {"take-until a blank", "ab cd", 0, 16, takeUntil | blank, "ab", taken | blank, 2},
      {"take-until takes national letters", std::string("čd"_cp) + " e", 0, 16, takeUntil | blank, "čd"_cp, taken | blank, 2},
      {"take-until the end of the text", "a,b", 0, 16, takeUntil | blank, "a,b", taken | endOfText, 3},
      {"take-until a line end", "abc\r\n", 0, 16, takeUntil | lineEnd, "abc", taken | lineEnd, 3},
      {"take-until stopped at once", ";x", 0, 16, takeUntil | separator, "", separator, 0},
      {"size 1 holds only the terminator", "abc", 0, 1, letters, "", destinationFull, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    char storage[33];
    TextBuffer buffer(storage, 32, c.text.c_str());
    // The constructor leaves the cursor at the end of the text, so each case has to set it
    // afterwards.
    buffer.cursor = c.cursor;
    // GuardedStorage adds one byte to its capacity, so size - 1 gives exactly size bytes. Every
    // size in this table is at least 1, so the subtraction cannot wrap.
    testing_text::GuardedStorage destination(static_cast<std::uint16_t>(c.size - 1), 'Z');
    std::uint16_t count = 999;
    EXPECT_EQ(buffer.readToken(destination.data(), c.size, c.mask, &count), c.result);
    EXPECT_EQ(std::string(destination.data()), c.token);
    EXPECT_EQ(count, c.token.size());
    EXPECT_EQ(buffer.cursor, c.cursorAfter);
    EXPECT_TRUE(destination.guardsIntact());
  }
}

TEST(CharClassTest, ReadTokenIntoNoRoom) {
  char storage[11];
  TextBuffer buffer(storage, 10, "abc");
  buffer.cursor = 0;
  char destination = 'Z';
  std::uint16_t count = 999;
  // With size 0 there is no room even for the terminator: the byte stays untouched, while the
  // count is still set to 0 and the cursor does not move.
  EXPECT_EQ(buffer.readToken(&destination, 0, letters, &count), destinationFull);
  EXPECT_EQ(destination, 'Z');
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer.cursor, 0);
  char token[3];
  EXPECT_EQ(buffer.readToken(token, 3, letters), taken | destinationFull);  // no count place
  EXPECT_STREQ(token, "ab");
}

// The storage bytes after the text matter here: a take-while scan runs over zero bytes.
TEST(CharClassTest, SkipClassMovesTheCursor) {
  // In take-while mode readToken stops at the end of the text, but skipClass passes zero bytes and
  // goes on. In "ab\0c\0-\0", capacity 6, letters and signs carry it over the zeros at 2 and 4 to
  // cursor 6, the capacity. In take-until mode a zero stops it unless passZero is set.
  const struct {
    const char* name;
    std::string storage;  // capacity + 1 bytes
    std::uint16_t cursor;
    std::uint16_t mask;
    std::uint16_t result;
    std::uint16_t cursorAfter;
    // clang-format off
  } cases[] = {
      {"blanks before a letter", std::string("  a\0\0\0", 6), 0, blank, taken | lower, 2},
      {"nothing passed: the stopping class alone", std::string("a \0", 3), 0, blank, lower, 0},
      {"take-while passes the end of the text", std::string("ab\0c\0-\0", 7), 0, letters | sign, taken | atCapacity, 6},
      {"take-while stopped after the end of the text", std::string("ab\0c\0.\0", 7), 0, letters, taken | separator, 5},
      {"take-while stopped by a national letter", std::string("a") + "č"_cp + std::string("\0", 1), 0, letters, taken, 1},
      {"take-until stops at the end of the text", std::string("ab\0 \0", 5), 0, takeUntil | blank,
       taken | endOfText, 2},
      {"take-until passes zeros when asked", std::string("ab\0c d\0\0", 8), 0, takeUntil | passZero | blank,
       taken | blank, 4},
      {"take-until passes zeros up to the capacity", std::string("ab\0c\0", 5), 0, takeUntil | passZero | blank,
       taken | atCapacity, 4},
      {"take-until passes national letters", "č"_cp + std::string("x y\0", 4), 0, takeUntil | blank, taken | blank, 2},
      {"take-until at the end at once", std::string("ab\0\0", 4), 2, takeUntil | blank, endOfText, 2},
      {"a cursor at the capacity", std::string("abc\0", 4), 3, letters, atCapacity, 3},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto capacity = static_cast<std::uint16_t>(c.storage.size() - 1);
    testing_text::GuardedStorage storage(capacity);
    TextBuffer buffer(storage.data(), capacity);
    // The constructor stores a zero in the first byte, so the case's bytes must be copied in after
    // it. Passing them as its text would lose what follows their first zero.
    std::memcpy(storage.data(), c.storage.data(), c.storage.size());
    buffer.cursor = c.cursor;
    EXPECT_EQ(buffer.skipClass(c.mask), c.result);
    EXPECT_EQ(buffer.cursor, c.cursorAfter);
    // The explicit length compares the bytes behind embedded zeros too: the scan must not change
    // any of them.
    EXPECT_EQ(std::string(storage.data(), c.storage.size()), c.storage);
    EXPECT_TRUE(storage.guardsIntact());
  }
}

}  // namespace
}  // namespace tukej
