// How a console cell looks on a terminal: its glyph as a Unicode character (or an ASCII look-alike
// where the locale is not UTF-8), its curses colour pair, and UTF-8 encoding for plain streams.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tukej::platform {

// The character shown for a code page 852 byte: its Unicode glyph, or its ASCII look-alike
// (box drawing as + - |, letters without accents) when the terminal cannot show Unicode.
char32_t glyphFor(std::uint8_t byte, bool unicode);

// What the terminal offers: curses' COLORS and COLOR_PAIRS (zero without colours).
struct ColourSupport {
  int colours = 0;
  int pairs = 0;
};

// A cell attribute's curses look: the pair number with its curses colours, and the video
// attributes standing in for colours the terminal lacks. Pair 0, which the caller sets to light
// grey on black, is used only where the other pairs would not fit.
struct CursesLook {
  short pair = 0;
  short foreground = 0;
  short background = 0;
  bool bold = false;     // a bright foreground on a terminal with only 8 colours
  bool reverse = false;  // a coloured background on a terminal without colours
};

// Whether cursesLook gives colours there, rather than bold and reverse alone.
constexpr bool usesColours(ColourSupport support) { return support.colours >= 8 && support.pairs >= 64; }

// attribute: foreground in bits 0-3, background in bits 4-6 (PC colour numbers).
CursesLook cursesLook(std::uint8_t attribute, ColourSupport support);

}  // namespace tukej::platform
