// Code page 852, the byte encoding of every text inside the program, and its one table to Unicode.
// Bytes 0x01-0x1F and 0x7F map to the classic PC glyphs, so control bytes written to the screen show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tukej::platform {

// clang-format off
inline constexpr std::array<char32_t, 256> cp852ToUnicode = {
    // 0x00-0x1F: blank, then the PC glyphs of the control bytes
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20-0x7E: ASCII, 0x7F the house glyph
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80-0xFF: the Central European letters, box drawing and signs
    U'Ç', U'ü', U'é', U'â', U'ä', U'ů', U'ć', U'ç', U'ł', U'ë', U'Ő', U'ő', U'î', U'Ź', U'Ä', U'Ć',
    U'É', U'Ĺ', U'ĺ', U'ô', U'ö', U'Ľ', U'ľ', U'Ś', U'ś', U'Ö', U'Ü', U'Ť', U'ť', U'Ł', U'×', U'č',
    U'á', U'í', U'ó', U'ú', U'Ą', U'ą', U'Ž', U'ž', U'Ę', U'ę', U'¬', U'ź', U'Č', U'ş', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'Á', U'Â', U'Ě', U'Ş', U'╣', U'║', U'╗', U'╝', U'Ż', U'ż', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'Ă', U'ă', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'¤',
    U'đ', U'Đ', U'Ď', U'Ë', U'ď', U'Ň', U'Í', U'Î', U'ě', U'┘', U'┌', U'█', U'▄', U'Ţ', U'Ů', U'▀',
    U'Ó', U'ß', U'Ô', U'Ń', U'ń', U'ň', U'Š', U'š', U'Ŕ', U'Ú', U'ŕ', U'Ű', U'ý', U'Ý', U'ţ', U'´',
    // 0xFA is the dot of the dotted rows; it is shown as a middle dot, which reads as one on any font.
    U'\u00AD', U'˝', U'˛', U'ˇ', U'˘', U'§', U'÷', U'¸', U'°', U'¨', U'·', U'ű', U'Ř', U'ř', U'■', U'\u00A0',
};
// clang-format on

// The byte that stands for a typed character code page 852 cannot hold: a printable key code that
// no lesson text contains, so it is compared with the model and counts as wrong.
inline constexpr std::uint8_t unmappableByte = 0x7F;

// The code page 852 byte (0x20-0xFF) of a Unicode character, or -1 when it has none. Control
// glyphs are for showing only: typing ► gives no control byte. U+02D9, the dot above that 0xFA
// stands for in the code page itself, is taken as 0xFA as well.
constexpr int fromUnicode(char32_t c) {
  if (c == U'\u02D9') return 0xFA;
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int b = 0x80; b < 256; ++b) {
    if (cp852ToUnicode[static_cast<std::size_t>(b)] == c) return b;
  }
  return -1;
}

constexpr char32_t toUnicode(std::uint8_t byte) { return cp852ToUnicode[byte]; }

namespace detail {

// The small letter of a Latin capital (ASCII, Latin-1 and Latin Extended-A, where code page 852's
// letters lie), or c itself.
constexpr char32_t smallLetterOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;                    // capitals even
  if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1) != 0) return c + 1;  // odd
  return c;
}

constexpr std::array<std::uint8_t, 256> makeSmallLetters() {
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    const int small = fromUnicode(smallLetterOf(toUnicode(static_cast<std::uint8_t>(byte))));
    table[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(byte >= 0x20 && small >= 0 ? small : byte);
  }
  return table;
}

inline constexpr std::array<std::uint8_t, 256> smallLetters = makeSmallLetters();

}  // namespace detail

// The small letter of a code page 852 capital (Ř gives ř), or the byte itself.
constexpr std::uint8_t smallLetterOf(std::uint8_t byte) { return detail::smallLetters[byte]; }
constexpr bool isCapital(std::uint8_t byte) { return smallLetterOf(byte) != byte; }

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {  // NOLINT: implicit by design, for the literal operator
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

// Decodes one UTF-8 sequence at bytes[i]; advances i. Only used at compile time on our own sources.
template <std::size_t N>
constexpr char32_t decodeAt(const Utf8Literal<N>& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s.bytes[i]);
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
  ++i;
  for (; extra > 0; --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(s.bytes[i]) & 0x3F);
  return c;
}

template <std::size_t N>
constexpr std::size_t codePointCount(const Utf8Literal<N>& s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < N; ++count) decodeAt(s, i);
  return count;
}

template <Utf8Literal S>
consteval auto toCp852() {
  std::array<char, codePointCount(S) + 1> out{};
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.bytes);) {
    const char32_t c = decodeAt(S, i);
    int b = c < 0x20 ? static_cast<int>(c) : fromUnicode(c);
    if (b < 0) throw "character without a code page 852 byte";
    out[o++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto cp852Storage = toCp852<S>();

}  // namespace detail

// "Učení"_cp: a UTF-8 literal turned into zero-terminated code page 852 bytes at compile time.
// Control characters in the literal (\n, \x12) stay the bytes they are.
template <detail::Utf8Literal S>
constexpr const char* operator""_cp() {
  return detail::cp852Storage<S>.data();
}

}  // namespace tukej::platform
