// The terminal's control sequences read from terminfo once at start, for the terminal's own output.
#pragma once

#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_output.hpp"

namespace tukej::platform {

// Needs the terminal set up by curses. Colour sequences are read only where cellLook uses colours.
TerminalCodes readTerminalCodes(ColourSupport support);

}  // namespace tukej::platform
