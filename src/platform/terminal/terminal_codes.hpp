// The terminal's control sequences read from terminfo once at start, for the terminal's own output,
// and whether terminfo knows the terminal type at all.
#pragma once

#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_output.hpp"

namespace tukej::platform {

// Whether terminfo has an entry for the terminal type that TERM names, for the terminal on fd;
// leaves nothing set up. (A failed newterm would say the same, but keeps memory it never frees.)
bool terminfoKnows(int fd);

// Needs the terminal set up by curses. Colour sequences are read only where cellLook uses colours.
TerminalCodes readTerminalCodes(ColourSupport support);

}  // namespace tukej::platform
