// How a console cell looks on a terminal: its glyph as a Unicode character (or an ASCII look-alike
// where the locale is not UTF-8), and its colours and video attributes as the output writer sets them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tukej::platform {

// The character shown for a code page 852 byte: its Unicode glyph, or its ASCII look-alike
// (box drawing as + - |, letters without accents) when the terminal cannot show Unicode.
char32_t glyphFor(std::uint8_t byte, bool unicode);

// What the terminal offers: the number of colours terminfo gives it (zero without colours).
struct ColourSupport {
  int colours = 0;
};

// A cell attribute's look on the terminal: its colours by terminal colour number (red 1, blue 4,
// bright ones 8 higher), and the video attributes standing in for colours the terminal lacks.
struct CellLook {
  short foreground = 0;
  short background = 0;
  bool bold = false;     // a bright foreground on a terminal with only 8 colours
  bool reverse = false;  // a coloured background on a terminal without colours
};

// Whether cellLook gives colours there, rather than bold and reverse alone.
constexpr bool usesColours(ColourSupport support) { return support.colours >= 8; }

// attribute: foreground in bits 0-3, background in bits 4-6 (PC colour numbers).
CellLook cellLook(std::uint8_t attribute, ColourSupport support);

}  // namespace tukej::platform
