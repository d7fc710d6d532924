// A check of the terminal by eye and by test: a frame, Czech words in colours and the screen
// glyphs, a line on standard error, the code of each key pressed and a beep on F2, until Esc.
#pragma once

namespace tukej::platform {

// Opens the terminal, runs the check and closes it; returns the exit status (2 without a
// terminal, ProgramEnd's on a signal or a closed terminal, 0 after Esc).
int runTerminalCheck();

}  // namespace tukej::platform
