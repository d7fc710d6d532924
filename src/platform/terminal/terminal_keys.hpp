// Turns what the terminal sends into our key codes: its UTF-8 bytes assembled into characters,
// characters into code page 852 bytes, curses function-key values into scan code * 256.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.hpp"

namespace tukej::platform {

// One key read: functionKey tells a curses KEY_ value from a typed character (a Unicode code
// point, possibly malformed). No value means the input is not a key the program knows.
std::optional<KeyCode> decodeKey(bool functionKey, std::uint32_t value);

// Assembles characters from UTF-8 bytes, one byte at a time. A malformed or overlong sequence
// gives U+FFFD (a character without a code page 852 byte), and a byte that breaks a sequence
// starts afresh, so the key typed after it is not lost.
class Utf8Assembler {
 public:
  // Feeds one byte; writes the characters it completes (none, one, or U+FFFD and one) to out
  // and returns their count.
  int feed(std::uint8_t byte, char32_t out[2]);

 private:
  int startSequence(std::uint8_t byte, char32_t* out);

  int pending_ = 0;  // continuation bytes still to come
  char32_t partial_ = 0;
  char32_t smallest_ = 0;  // the least code point the sequence's length may stand for
};

}  // namespace tukej::platform
