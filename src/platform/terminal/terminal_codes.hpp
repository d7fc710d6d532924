// The terminal's control sequences read from terminfo once at start: those for the terminal's own
// output and the sequences its keys send; and loading the terminal type's entry they come from.
#pragma once

#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_output.hpp"

namespace tukej::platform {

// Loads terminfo's entry for the terminal type that TERM names, for the terminal on fd; false
// when there is none. Everything below needs it loaded.
bool loadTerminfo(int fd);
void unloadTerminfo();

// A string capability without its padding, and one with its parameters; empty where missing.
TerminalCode terminfoCode(const char* name);
TerminalCode terminfoCode(const char* name, int first, int second = 0);
// A numeric capability (at most 32767, as the entry keeps it); negative where missing.
int terminfoNumber(const char* name);
// Whether the terminal can put its cursor anywhere and clear its screen, which drawing the grid
// needs.
bool canAddressCursor();

// Colour sequences are read only where cellLook uses colours.
TerminalCodes readTerminalCodes(ColourSupport support);

// Teaches the decoder the sequences of the keys the program
// knows, as terminfo gives them for this terminal.
void addTerminfoKeys(KeyDecoder& decoder);

}  // namespace tukej::platform
