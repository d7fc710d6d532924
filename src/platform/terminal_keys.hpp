// Turns what the terminal's key reader returns (a Unicode character or a curses function-key
// value) into our key codes: code page 852 bytes for typed characters, scan code * 256 for
// extended keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.hpp"

namespace tukej::platform {

// One key read: functionKey tells a curses KEY_ value from a typed character (a Unicode code
// point, possibly malformed). No value means the input is not a key the program knows.
std::optional<KeyCode> decodeKey(bool functionKey, std::uint32_t value);

}  // namespace tukej::platform
