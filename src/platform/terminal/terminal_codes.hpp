// The terminal's control sequences read from terminfo once at start: those for the terminal's own
// output and the sequences its keys send; and whether terminfo knows the terminal type at all.
#pragma once

#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_output.hpp"

namespace tukej::platform {

// Whether terminfo has an entry for the terminal type that TERM names, for the terminal on fd;
// leaves nothing set up. (A failed newterm would say the same, but keeps memory it never frees.)
bool terminfoKnows(int fd);

// Needs the terminal set up by curses. Colour sequences are read only where cellLook uses colours.
TerminalCodes readTerminalCodes(ColourSupport support);

// Needs the terminal set up by curses. Teaches the decoder the sequences of the keys the program
// knows, as terminfo gives them for this terminal.
void addTerminfoKeys(KeyDecoder& decoder);

}  // namespace tukej::platform
