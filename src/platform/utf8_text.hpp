// UTF-8 text turned into code page 852 bytes: decoding one character, telling whether a file's
// prefix is UTF-8, and the byte (or nearest ASCII) that stands for a character code page 852 lacks.
#pragma once

#include <cstddef>

namespace tukej::platform {

// One step of decoding: a whole character, a broken sequence (one '?' stands for it: a stray byte,
// or a lead byte and the continuation bytes before the byte that broke it), or a sequence that the
// end of the bytes given cut short.
struct Utf8Step {
  enum class Kind : unsigned char { character, broken, cut };
  Kind kind;
  char32_t codePoint;  // for a character
  std::size_t length;  // bytes taken: at least 1
};

// Decodes the character at bytes[0]; count is at least 1. Overlong forms, surrogates and values
// above U+10FFFF are broken.
Utf8Step decodeUtf8(const unsigned char* bytes, std::size_t count);

// How many bytes from the start are ASCII (below 0x80), taken eight at a time.
std::size_t asciiRunLength(const unsigned char* bytes, std::size_t count);

// Whether bytes are UTF-8 text worth converting: a byte order mark at the start, or valid UTF-8
// with at least one multi-byte character and none that a Czech text cannot hold (one that toCp852
// turns into '?'), as code page 852 bytes may form valid UTF-8 by chance. mayBeCut allows a character cut at the end (the bytes
// are a prefix of a longer file).
bool isUtf8Text(const unsigned char* bytes, std::size_t count, bool mayBeCut);

// Whether c is a combining mark, which joins the character before it.
constexpr bool isCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// The letter that base and a combining mark make together when code page 852 holds it (c and a
// caron make č); otherwise base alone, so the mark is dropped.
char32_t composeWithMark(char32_t base, char32_t mark);

// The most bytes toCp852 writes for one character ("…" becomes "...").
inline constexpr std::size_t maxCp852Bytes = 3;

// Writes the code page 852 bytes that stand for c into out and returns how many: its own byte;
// else its nearest ASCII (typographic quotes, dashes and spaces, "..." for an ellipsis, a letter
// without its diacritics); nothing for a character of no width (a byte order mark, a soft hyphen,
// a combining mark); '?' for anything else. A non-breaking space becomes a space: it cannot be typed.
std::size_t toCp852(char32_t c, char* out);

// Writes c as UTF-8 into out; returns the byte count (1 to 4). An invalid code point gives '?'.
std::size_t encodeUtf8(char32_t c, char out[4]);

}  // namespace tukej::platform
