// The terminal check screen as its own program: what the terminal end-to-end tests drive.
#include "platform/terminal/terminal_check.hpp"

int main() { return tukej::platform::runTerminalCheck(); }
