// UTF-8 conversion: decoding and encoding single characters, telling UTF-8 text from code page 852
// bytes, the code page 852 bytes or nearest ASCII that each character becomes, and combining marks.
#include "platform/utf8_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

using Kind = Utf8Step::Kind;

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string converted(char32_t c) {
  char out[maxCp852Bytes];
  return std::string(out, toCp852(c, out));
}

TEST(Utf8Decode, CharactersBrokenAndCutSequences) {
  const struct {
    std::string bytes;
    Kind kind;
    char32_t codePoint;
    std::size_t length;
    // clang-format off
  } cases[] = {
      {"a", Kind::character, U'a', 1},
      {std::string(1, '\0'), Kind::character, 0, 1},
      {"ř", Kind::character, U'ř', 2},
      {"…x", Kind::character, U'…', 3},
      {"\xF0\x9F\x98\x80", Kind::character, 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", Kind::character, 0x10FFFF, 4},
      {"\xEF\xBB\xBF", Kind::character, 0xFEFF, 3},
      // A stray continuation byte, code page 852 letters that are not UTF-8 leads.
      {"\xA0\x9F", Kind::broken, 0, 1},
      {"\x80", Kind::broken, 0, 1},
      // Overlong forms, a surrogate, beyond U+10FFFF, leads that never start a character.
      {"\xC0\xAF", Kind::broken, 0, 1},
      {"\xC1\xBF", Kind::broken, 0, 1},
      {"\xE0\x80\xAF", Kind::broken, 0, 1},
      {"\xF0\x80\x80\xAF", Kind::broken, 0, 1},
      {"\xED\xA0\x80", Kind::broken, 0, 1},
      {"\xF4\x90\x80\x80", Kind::broken, 0, 1},
      {"\xF5\x80\x80\x80", Kind::broken, 0, 1},
      {"\xFF", Kind::broken, 0, 1},
      // The byte that breaks a sequence is not taken with it.
      {"\xC5" "a", Kind::broken, 0, 1},
      {"\xE2\x80" "a", Kind::broken, 0, 2},
      {"\xF0\x9F\x98" "a", Kind::broken, 0, 3},
      {"\xE2\x80\xE2\x80\xA6", Kind::broken, 0, 2},
      // Cut by the end of the bytes given.
      {"\xC5", Kind::cut, 0, 1},
      {"\xE2\x80", Kind::cut, 0, 2},
      {"\xF0\x9F\x98", Kind::cut, 0, 3},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const Utf8Step step = decodeUtf8(bytesOf(c.bytes), c.bytes.size());
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.length, c.length);
    if (c.kind == Kind::character) {
      EXPECT_EQ(step.codePoint, c.codePoint);
    }
  }
}

// The run of ASCII bytes is taken eight at a time: a first high byte inside the first word, at a
// word's edge, in the tail after the last whole word, or none at all.
TEST(Utf8AsciiRun, EndsAtTheFirstByteAbove7FWhereverItFalls) {
  const struct {
    std::string bytes;
    std::size_t run;
  } cases[] = {
      {"", 0},
      {"\x80", 0},
      {"abc\xC5\x99", 3},
      {"abcdefg\x80", 7},
      {"abcdefgh\x80", 8},
      {"abcdefghi\xFF", 9},
      {"abcdefghijklmnopq", 17},
      {"abcdefghijklmno\x7F", 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asciiRunLength(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.run) << c.bytes;
  }
}

TEST(Utf8Detect, UTF8TextFromCodePageBytes) {
  const struct {
    const char* name;
    std::string bytes;
    bool mayBeCut;
    bool utf8;
    // clang-format off
  } cases[] = {
      {"Czech letters", "Žluťoučký kůň\n", false, true},
      {"a typographic quote only", "\"ano\" a „ne“\n", false, true},
      {"ASCII only: nothing to convert", "fff jjj\n", false, false},
      {"empty", "", true, false},
      {"code page 852 letters", "\xA0\x9F\n", false, false},
      {"code page 852 that looks valid for a while", "\xD8\x9F" "a\xA0", false, false},
      {"valid at first, code page 852 later", "řeka \xFD" "eka\n", false, false},
      {"a byte order mark before ASCII", "\xEF\xBB\xBF" "abc", false, true},
      {"a byte order mark before broken bytes", "\xEF\xBB\xBF" "\xA0\x9F", false, true},
      {"a character cut at the end of a prefix", "ř\n\xC5", true, true},
      {"a character cut at the end of the file", "ř\n\xC5", false, false},
      {"only a cut character: nothing says UTF-8 yet", "abc\xC5", true, false},
      {"overlong NUL", "a\xC0\x80", false, false},
      // Code page 852 words that are valid UTF-8 byte for byte decode to characters no Czech text holds.
      {"šťáva in code page 852 (U+7720)", "\xE7\x9C\xA0va\n", false, false},
      {"věž in code page 852 (U+0627)", "v\xD8\xA7\n", false, false},
      {"Ďábel in code page 852 (U+04A0)", "\xD2\xA0" "bel\n", false, false},
      {"a drill of all three", "\xE7\x9C\xA0va v\xD8\xA7 \xD2\xA0" "bel\n", false, false},
      {"real UTF-8 Czech", "šťáva věž Ďábel\n", false, true},
      {"UTF-8 with what becomes ASCII", "„Ďábel“ – ñandú…\n", false, true},
      {"UTF-8 with box drawing code page 852 holds", "┌─┐ řeka\n", false, true},
      {"UTF-8 with a combining caron", "c\u030C" "ert\n", false, true},
      {"UTF-8 Czech, then a word in code page 852 that is valid UTF-8", "řeka v\xD8\xA7\n", false, false},
      {"code page 852 that is valid UTF-8, then real UTF-8", "\xD2\xA0" "bel řeka\n", false, false},
      {"UTF-8 Czech with one Cyrillic letter", "řeka Ж\n", false, false},
      {"a byte order mark before code page 852 that is valid UTF-8", "\xEF\xBB\xBF" "v\xD8\xA7\n", false, true},
      {"a byte order mark before real UTF-8 Czech", "\xEF\xBB\xBF" "věž\n", false, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(isUtf8Text(bytesOf(c.bytes), c.bytes.size(), c.mayBeCut), c.utf8) << c.name;
  }
}

TEST(Utf8ToCp852, EachCharacterBecomesItsByteItsNearestAsciiOrAQuestionMark) {
  const struct {
    char32_t character;
    std::string bytes;
    // clang-format off
  } cases[] = {
      // Letters and signs of the code page keep their byte.
      {U'á', "á"_cp}, {U'č', "č"_cp}, {U'ě', "ě"_cp}, {U'ř', "ř"_cp}, {U'ů', "ů"_cp}, {U'Ž', "Ž"_cp},
      {U'ß', "ß"_cp}, {U'«', "«"_cp}, {U'»', "»"_cp}, {U'§', "§"_cp}, {U'°', "°"_cp}, {U'×', "×"_cp},
      // ASCII and control characters stay themselves.
      {U'a', "a"}, {U'~', "~"}, {U'\t', "\t"}, {U'\n', "\n"}, {0x1A, "\x1A"}, {0, std::string(1, '\0')},
      // Typographic quotes, apostrophes, dashes, the ellipsis and spaces.
      {U'“', "\""}, {U'”', "\""}, {U'„', "\""}, {U'‟', "\""}, {U'″', "\""},
      {U'‘', "'"}, {U'’', "'"}, {U'‚', "'"}, {U'‛', "'"}, {U'′', "'"},
      {U'–', "-"}, {U'—', "-"}, {U'‑', "-"}, {U'−', "-"}, {U'‐', "-"},
      {U'…', "..."}, {U'‹', "<"}, {U'›', ">"},
      {U'\u00A0', " "}, {U'\u2002', " "}, {U'\u2009', " "}, {U'\u202F', " "}, {U'\u3000', " "},
      // Nothing for what has no width.
      {U'\uFEFF', ""}, {U'\u200B', ""}, {U'\u00AD', ""}, {U'\u030C', ""},
      // Letters the code page lacks lose their diacritics; ligatures are spelt out.
      {U'à', "a"}, {U'ñ', "n"}, {U'ø', "o"}, {U'Ø', "O"}, {U'È', "E"}, {U'ÿ', "y"}, {U'Ÿ', "Y"},
      {U'ā', "a"}, {U'Ē', "E"}, {U'ĝ', "g"}, {U'Ħ', "H"}, {U'ı', "i"}, {U'ĸ', "k"}, {U'Ŀ', "L"},
      {U'ŀ', "l"}, {U'ŋ', "n"}, {U'ō', "o"}, {U'Ŗ', "R"}, {U'ŝ', "s"}, {U'ŧ', "t"}, {U'Ū', "U"},
      {U'ŵ', "w"}, {U'ſ', "s"},
      {U'Æ', "AE"}, {U'æ', "ae"}, {U'Œ', "OE"}, {U'œ', "oe"}, {U'þ', "th"}, {U'ﬁ', "fi"},
      // Anything else.
      {U'€', "?"}, {U'Ж', "?"}, {U'α', "?"}, {U'中', "?"}, {0x1F600, "?"}, {U'►', "?"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(converted(c.character), c.bytes) << "U+" << std::hex << static_cast<unsigned>(c.character);
  }
}

// A row of the base letters that slipped by one would give letters of the wrong case.
TEST(Utf8ToCp852, LatinLettersKeepTheirCase) {
  for (char32_t c = 0x00C0; c <= 0x017F; ++c) {
    const std::string bytes = converted(c);
    ASSERT_FALSE(bytes.empty());
    const bool isAsciiLetter = bytes[0] >= 'A' && bytes[0] <= 'z';
    if (!isAsciiLetter) {
      EXPECT_TRUE(bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80)
          << "U+" << std::hex << static_cast<unsigned>(c) << " became " << bytes;
      continue;
    }
    // Latin-1 has its capitals before U+00DF; Latin Extended-A pairs them, capital first, except
    // in U+0139-U+0148 and U+0179-U+017E; U+0138, U+0149 and U+017F are lower case, U+0178 a capital.
    bool capital = c < 0x00DF;
    if (c >= 0x0100) {
      const bool oddCapitals = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
      capital = c == 0x0178 || (c != 0x0138 && c != 0x0149 && c != 0x017F && (c % 2 == 1) == oddCapitals);
    }
    EXPECT_EQ(bytes[0] >= 'A' && bytes[0] <= 'Z', capital)
        << "U+" << std::hex << static_cast<unsigned>(c) << " became " << bytes;
  }
}

TEST(Utf8Compose, MarksJoinTheLetterBeforeThemWhenTheCodePageHoldsTheResult) {
  const struct {
    char32_t base;
    char32_t mark;
    char32_t letter;
    // clang-format off
  } cases[] = {
      {U'c', 0x030C, U'č'}, {U'E', 0x030C, U'Ě'}, {U'r', 0x030C, U'ř'}, {U'z', 0x030C, U'ž'},
      {U'a', 0x0301, U'á'}, {U'Y', 0x0301, U'Ý'}, {U'u', 0x030A, U'ů'}, {U'U', 0x030A, U'Ů'},
      {U'o', 0x0308, U'ö'}, {U'o', 0x030B, U'ő'}, {U'e', 0x0328, U'ę'}, {U'z', 0x0307, U'ż'},
      {U's', 0x0327, U'ş'}, {U'a', 0x0306, U'ă'}, {U'o', 0x0302, U'ô'},
      // No such letter in the code page: the mark is dropped.
      {U'a', 0x0300, U'a'}, {U'x', 0x030C, U'x'}, {U'č', 0x030C, U'č'}, {U'\n', 0x0301, U'\n'},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(composeWithMark(c.base, c.mark), c.letter)
        << std::hex << static_cast<unsigned>(c.base) << " + " << static_cast<unsigned>(c.mark);
  }
  // Every letter a mark can make is one the code page holds.
  for (char32_t mark = 0x0300; mark <= 0x036F; ++mark) {
    for (char32_t base = U'A'; base <= U'z'; ++base) {
      const char32_t letter = composeWithMark(base, mark);
      if (letter != base) {
        EXPECT_GE(fromUnicode(letter), 0x80) << std::hex << static_cast<unsigned>(letter);
      }
    }
  }
}

struct Utf8Case {
  char32_t c;
  std::string expected;
};

TEST(EncodeUtf8, WritesOneToFourBytes) {
  const Utf8Case cases[] = {
      {U'a', "a"},
      {U'ř', "\xC5\x99"},
      {U'►', "\xE2\x96\xBA"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "?"},
      {0x110000, "?"},
  };
  for (const Utf8Case& c : cases) {
    char out[4];
    const std::size_t count = encodeUtf8(c.c, out);
    EXPECT_EQ(std::string(out, count), c.expected) << "U+" << std::hex << static_cast<std::uint32_t>(c.c);
  }
}

}  // namespace
}  // namespace tukej::platform
