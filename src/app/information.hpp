// What the command line can ask for instead of the tutor: the help (--help, -h) and the version
// (--version, -V), as code page 852 text to print before the terminal is taken over.
#pragma once

namespace tukej {

// The text the first argument asks for, or nullptr when it asks for the tutor (or for nothing it
// knows, which the tutor then reports).
const char* requestedInformation(int argc, const char* const* argv);

}  // namespace tukej
