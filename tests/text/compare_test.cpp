// The six relations of a buffer's text against another buffer and against a string, by unsigned
// bytes, a leading part being the smaller.
#include <gtest/gtest.h>

#include <compare>
#include <string>

#include "platform/code_page.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

// Evaluates the six relational operators on a pair of texts and compares them, as one record, with
// what the expected ordering implies. relations fills the record from the operators under test,
// expected fills one from a std::strong_ordering, and the defaulted == compares the two in a
// single check, with PrintTo naming the values on failure. Each case of the table runs against a
// plain string and against a second buffer.
struct Relations {
  bool equal, notEqual, less, lessOrEqual, greater, greaterOrEqual;
  bool operator==(const Relations&) const = default;
};

template <typename Right>
Relations relations(const TextBuffer& left, const Right& right) {
  // The values are matched to the fields by position, so this list, the one in expected and the
  // declaration must keep the same order.
  return {left == right, left != right, left<right, left <= right, left> right, left >= right};
}

Relations expected(std::strong_ordering order) {
  return {order == 0, order != 0, order<0, order <= 0, order> 0, order >= 0};
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Relations.
void PrintTo(const Relations& r, std::ostream* os) {
  *os << "{== " << r.equal << ", != " << r.notEqual << ", < " << r.less << ", <= " << r.lessOrEqual << ", > "
      << r.greater << ", >= " << r.greaterOrEqual << "}";
}

TEST(CompareTest, AllRelationsAgainstBuffersAndStrings) {
  const struct {
    const char* left;
    const char* right;
    std::strong_ordering order;
  } cases[] = {
      {"abc", "abcd", std::strong_ordering::less},
      {"abcd", "abc", std::strong_ordering::greater},
      {"abc", "abc", std::strong_ordering::equal},
      {"", "", std::strong_ordering::equal},
      {"", "a", std::strong_ordering::less},
      {"abd", "abc", std::strong_ordering::greater},
      {"Abc", "abc", std::strong_ordering::less},  // no case folding
      {"á"_cp, "a", std::strong_ordering::greater},
      {"á"_cp, "z", std::strong_ordering::greater},  // 0xA0 above every ASCII code
      {"ab", "ač"_cp, std::strong_ordering::less},
      {"čá"_cp, "ža"_cp, std::strong_ordering::less},  // 0x9F below 0xA7
      {"ž"_cp, "č"_cp, std::strong_ordering::greater},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    char leftStorage[11];
    char rightStorage[11];
    const TextBuffer left(leftStorage, 10, c.left);
    const TextBuffer right(rightStorage, 10, c.right);
    EXPECT_EQ(relations(left, c.right), expected(c.order));
    EXPECT_EQ(relations(left, right), expected(c.order));
    EXPECT_EQ(left <=> c.right, c.order);
  }
}

TEST(CompareTest, ComparesTheTextNotTheCursor) {
  char leftStorage[11];
  char rightStorage[11];
  TextBuffer left(leftStorage, 10, "abc");
  TextBuffer right(rightStorage, 4, "abcdef");
  // The text is still "abc" although the cursor says 0; a comparison that took the cursor for the
  // length would see an empty text.
  left.cursor = 0;
  EXPECT_TRUE(left == "abc");
  EXPECT_TRUE(left < right);  // right holds "abcd", cut to its capacity
  EXPECT_TRUE(right == "abcd");
}

}  // namespace
}  // namespace tukej
