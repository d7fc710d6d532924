// UTF-8 decoding and the tables that turn characters into code page 852 bytes or their nearest ASCII.
#include "platform/utf8_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/code_page.hpp"

namespace tukej::platform {

namespace {

// Characters written as something else than their own code page 852 byte, in ranges.
struct Replacement {
  char32_t first;
  char32_t last;
  const char* ascii;  // "" for a character of no width
};

// clang-format off
constexpr Replacement replacements[] = {
    {0x00A0, 0x00A0, " "},   {0x1680, 0x1680, " "},    {0x2000, 0x200A, " "},  {0x202F, 0x202F, " "},
    {0x205F, 0x205F, " "},   {0x3000, 0x3000, " "},    {0x00AD, 0x00AD, ""},   {0x200B, 0x200D, ""},
    {0x2060, 0x2060, ""},    {0xFEFF, 0xFEFF, ""},     {0x201C, 0x201F, "\""}, {0x2033, 0x2033, "\""},
    {0x2036, 0x2036, "\""},  {0x2018, 0x201B, "'"},    {0x2032, 0x2032, "'"},  {0x2035, 0x2035, "'"},
    {0x02BC, 0x02BC, "'"},   {0x2010, 0x2015, "-"},    {0x2212, 0x2212, "-"},  {0x2026, 0x2026, "..."},
    {0x2039, 0x2039, "<"},   {0x203A, 0x203A, ">"},    {0x00C6, 0x00C6, "AE"}, {0x00E6, 0x00E6, "ae"},
    {0x00DE, 0x00DE, "TH"},  {0x00FE, 0x00FE, "th"},   {0x0132, 0x0132, "IJ"}, {0x0133, 0x0133, "ij"},
    {0x0152, 0x0152, "OE"},  {0x0153, 0x0153, "oe"},   {0xFB01, 0xFB01, "fi"}, {0xFB02, 0xFB02, "fl"},
};
// clang-format on

// The base letters of U+00C0 to U+017F; '?' where the character is no letter or is replaced above.
constexpr char32_t firstLatinLetter = 0x00C0;
// clang-format off
constexpr std::string_view latinBaseLetters =
    "AAAAAA?CEEEEIIII"  // U+00C0
    "DNOOOOO?OUUUUY??"  // U+00D0
    "aaaaaa?ceeeeiiii"  // U+00E0
    "dnooooo?ouuuuy?y"  // U+00F0
    "AaAaAaCcCcCcCcDd"  // U+0100
    "DdEeEeEeEeEeGgGg"  // U+0110
    "GgGgHhHhIiIiIiIi"  // U+0120
    "Ii??JjKkkLlLlLlL"  // U+0130
    "lLlNnNnNnnNnOoOo"  // U+0140
    "Oo??RrRrRrSsSsSs"  // U+0150
    "SsTtTtTtUuUuUuUu"  // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170
// clang-format on

// The letters of code page 852 that a base letter and a combining mark make.
struct Composition {
  char32_t mark;
  std::u32string_view bases;
  std::u32string_view letters;
};

// clang-format off
constexpr Composition compositions[] = {
    {0x030C, U"CcDdEeLlNnRrSsTtZz", U"ČčĎďĚěĽľŇňŘřŠšŤťŽž"},  // caron
    {0x0301, U"AaEeIiOoUuYyCcLlNnRrSsZz", U"ÁáÉéÍíÓóÚúÝýĆćĹĺŃńŔŕŚśŹź"},  // acute
    {0x030A, U"Uu", U"Ůů"},                // ring
    {0x0308, U"AaEeOoUu", U"ÄäËëÖöÜü"},    // diaeresis
    {0x0302, U"AaIiOo", U"ÂâÎîÔô"},        // circumflex
    {0x030B, U"OoUu", U"ŐőŰű"},            // double acute
    {0x0328, U"AaEe", U"ĄąĘę"},            // ogonek
    {0x0327, U"CcSsTt", U"ÇçŞşŢţ"},        // cedilla
    {0x0307, U"Zz", U"Żż"},                // dot above
    {0x0306, U"Aa", U"Ăă"},                // breve
};
// clang-format on

constexpr bool continuation(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The byte order mark that may open a UTF-8 file.
constexpr unsigned char byteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool startsWithByteOrderMark(const unsigned char* bytes, std::size_t count) {
  return count >= sizeof byteOrderMark && std::memcmp(bytes, byteOrderMark, sizeof byteOrderMark) == 0;
}

std::size_t writeAscii(const char* ascii, char* out) {
  const std::size_t length = std::strlen(ascii);
  std::copy_n(ascii, length, out);
  return length;
}

// Whether c belongs in a Czech text: code page 852 holds it or it has a stand-in there. Code page
// 852 bytes that happen to form valid UTF-8 (šťáva, věž) decode to CJK, Arabic or Cyrillic, never to such.
bool isCzechTextCharacter(char32_t c) {
  char out[maxCp852Bytes];
  return !(toCp852(c, out) == 1 && out[0] == '?');
}

}  // namespace

Utf8Step decodeUtf8(const unsigned char* bytes, std::size_t count) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return {Utf8Step::Kind::character, lead, 1};
  if (lead < 0xC2 || lead > 0xF4) return {Utf8Step::Kind::broken, 0, 1};
  const std::size_t extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The second byte's range excludes overlong forms, surrogates and values above U+10FFFF.
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  char32_t codePoint = lead & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
  for (std::size_t i = 1; i <= extra; ++i) {
    if (i >= count) return {Utf8Step::Kind::cut, 0, count};
    if (!continuation(bytes[i], i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) return {Utf8Step::Kind::broken, 0, i};
    codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
  }
  return {Utf8Step::Kind::character, codePoint, extra + 1};
}

std::size_t asciiRunLength(const unsigned char* bytes, std::size_t count) {
  constexpr std::uint64_t highBits = 0x8080808080808080u;
  std::size_t run = 0;
  for (std::uint64_t word = 0; run + sizeof word <= count; run += sizeof word) {
    std::memcpy(&word, bytes + run, sizeof word);
    if ((word & highBits) != 0) break;
  }
  while (run < count && bytes[run] < 0x80) ++run;
  return run;
}

bool isUtf8Text(const unsigned char* bytes, std::size_t count, bool mayBeCut) {
  if (startsWithByteOrderMark(bytes, count)) return true;
  bool multiByte = false;
  for (std::size_t i = 0; i < count;) {
    if (bytes[i] < 0x80) {  // most of a text: passed over without a call per character
      i += asciiRunLength(bytes + i, count - i);
      continue;
    }
    const Utf8Step step = decodeUtf8(bytes + i, count - i);
    if (step.kind == Utf8Step::Kind::broken) return false;
    if (step.kind == Utf8Step::Kind::cut) return mayBeCut && multiByte;
    if (!isCzechTextCharacter(step.codePoint)) return false;
    multiByte = true;
    i += step.length;
  }
  return multiByte;
}

char32_t composeWithMark(char32_t base, char32_t mark) {
  for (const Composition& composition : compositions) {
    if (composition.mark != mark) continue;
    const std::size_t at = composition.bases.find(base);
    return at == std::u32string_view::npos ? base : composition.letters[at];
  }
  return base;
}

std::size_t toCp852(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  for (const Replacement& replacement : replacements) {
    if (c >= replacement.first && c <= replacement.last) return writeAscii(replacement.ascii, out);
  }
  const int byte = fromUnicode(c);
  if (byte >= 0) {
    out[0] = static_cast<char>(byte);
    return 1;
  }
  if (isCombiningMark(c)) return 0;
  const char32_t latin = c - firstLatinLetter;
  out[0] = c >= firstLatinLetter && latin < latinBaseLetters.size() ? latinBaseLetters[latin] : '?';
  return 1;
}

std::size_t encodeUtf8(char32_t c, char out[4]) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'?';
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace tukej::platform
