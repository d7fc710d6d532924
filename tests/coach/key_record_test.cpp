// The lesson's key record: gross strokes of every key typed and the misses per model character.
#include "coach/key_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej {
namespace {

using platform::operator""_cp;

// Records the keys typed against the model characters the cursor stood on (code page 852 strings
// of one length).
KeyRecord recorded(const char* model, const char* typed) {
  KeyRecord record;
  record.start(Layout::qwertz);
  for (std::size_t i = 0; model[i] != 0; ++i) {
    record.recordKey(static_cast<std::uint8_t>(model[i]), static_cast<std::uint8_t>(typed[i]));
  }
  return record;
}

// The shown misses as "character count mostTyped" words.
std::string misses(const KeyRecord& record, int max = KeyRecord::maxShownMisses) {
  Miss found[KeyRecord::maxShownMisses];
  const int count = record.topMisses(found, max);
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::string(1, static_cast<char>(found[i].character)) + std::to_string(found[i].count) +
            static_cast<char>(found[i].mostTyped) + " ";
  }
  return text;
}

TEST(KeyRecord, CountsTheStrokesOfEveryKeyTypedRightOrWrong) {
  const struct {
    const char* model;
    const char* typed;
    std::int32_t strokes;
    // clang-format off
  } cases[] = {
      {"abc", "abc", 3},
      {"abc", "Abc", 4},           // a wrong capital counts its Shift
      {"ďĎ"_cp, "ďĎ"_cp, 7},       // caron and d, caron and Shift d
      {"12 ", "12 ", 5},
      {"aaa", "¤¤¤"_cp, 3},        // keys the layout cannot type count 1
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(recorded(c.model, c.typed).grossStrokes(), c.strokes) << c.model;
}

TEST(KeyRecord, ShowsTheMostMissedCharactersWithTheKeyMostOftenTypedInstead) {
  const struct {
    const char* model;
    const char* typed;
    int max;
    const char* shown;
    // clang-format off
  } cases[] = {
      {"abc", "abc", 5, ""},
      {"řřřůů   "_cp, "rrtuu x "_cp, 5, "ř3r ů2u  1x "_cp},
      {"bbaa", "xxyy", 5, "a2y b2x "},            // equal counts: the lower byte first
      {"rrrr", "ttee", 5, "r4e "},                // equal wrong keys: the lower byte
      {"aabaab", "zyxyzx", 5, "a4y b2x "},        // keys and characters missed out of order
      {"abcdefg", "xxxxxxx", 5, "a1x b1x c1x d1x e1x "},  // five at most
      {"abcddd", "xxxyyy", 2, "d3y a1x "},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(misses(recorded(c.model, c.typed), c.max), c.shown) << c.model;
}

TEST(KeyRecord, StartsAfreshForEachLesson) {
  KeyRecord record = recorded("ab", "xy");
  ASSERT_TRUE(record.hasMisses());
  record.start(Layout::qwerty);
  EXPECT_FALSE(record.hasMisses());
  EXPECT_EQ(record.grossStrokes(), 0);
  EXPECT_EQ(misses(record), "");
}

TEST(KeyRecord, CountersGoPastSixteenBits) {
  KeyRecord record;
  record.start(Layout::qwertz);
  for (int i = 0; i < 40000; ++i) record.recordKey('a', 'x');
  for (int i = 0; i < 20000; ++i) record.recordKey('a', 'y');
  EXPECT_EQ(misses(record), "a60000x ");
}

TEST(KeyRecord, NamesTheSpace) {
  char single[2];
  EXPECT_STREQ(characterName(' ', single), "mezera");
  EXPECT_STREQ(characterName(static_cast<std::uint8_t>("ř"_cp[0]), single), "ř"_cp);
}

}  // namespace
}  // namespace tukej
