// The entry point for now: the terminal check screen until Esc.
#include "platform/terminal_check.hpp"

int main() { return tukej::platform::runTerminalCheck(); }
