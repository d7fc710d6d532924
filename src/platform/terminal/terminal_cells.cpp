// Cell presentation: code page 852 glyphs and their ASCII look-alikes, PC colours as terminal colours.
#include "platform/terminal/terminal_cells.hpp"

#include <string_view>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// ASCII look-alikes of the 256 code page 852 glyphs, sixteen a line.
constexpr std::string_view asciiGlyphs =
    " oo*****#o#oo***"  // 0x00: blank, faces, suits, bullets, notes, sun
    "><|!PS-|^v><L-^v"  // 0x10: pointers, arrows, pilcrow, section
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~#"
    "CueaauccleOoiZAC"     // 0x80
    "ELlooLlSsOUTtLxc"     // 0x90
    "aiouAaZzEe-zCs<>"     // 0xA0
    "###|+AAES+|++Zz+"     // 0xB0: shades, box drawing
    "++++-+Aa+++++-+*"     // 0xC0
    "dDDEdNIIe++##TU#"     // 0xD0: blocks
    "OsONnnSsRUrUyYt'"     // 0xE0
    "-\",''S/,o\".uRr# ";  // 0xF0: accents, the dot of the dotted rows, blank
static_assert(asciiGlyphs.size() == 256);

// PC colours number red as 4 and blue as 1, terminals the other way round.
constexpr short terminalColour(int pcColour) {
  return static_cast<short>(((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2));
}

}  // namespace

char32_t glyphFor(std::uint8_t byte, bool unicode) {
  return unicode ? cp852ToUnicode[byte] : static_cast<char32_t>(asciiGlyphs[byte]);
}

CellLook cellLook(std::uint8_t attribute, ColourSupport support) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = foreground >= 8;
  CellLook look;
  if (!usesColours(support)) {
    look.bold = bright;
    look.reverse = background != 0;
    return look;
  }
  const bool sixteen = support.colours >= 16;
  look.foreground = static_cast<short>(terminalColour(foreground & 7) + (sixteen && bright ? 8 : 0));
  look.background = terminalColour(background);
  look.bold = bright && !sixteen;
  return look;
}

}  // namespace tukej::platform
