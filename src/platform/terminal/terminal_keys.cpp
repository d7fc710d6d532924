// Key decoding: curses function-key values and typed Unicode characters to our key codes, and
// the UTF-8 assembler.
#include "platform/terminal/terminal_keys.hpp"

#include <curses.h>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

std::optional<KeyCode> decodeFunctionKey(std::uint32_t value) {
  const int key = static_cast<int>(value);
  if (key >= KEY_F(1) && key <= KEY_F(10)) return static_cast<KeyCode>(keys::f1 + (key - KEY_F(1)) * 0x100);
  switch (key) {
    case KEY_F(11): return keys::f11;
    case KEY_F(12): return keys::f12;
    case KEY_BACKSPACE: return keys::backspace;
    case KEY_ENTER: return keys::enter;
    // Some terminals send the editing-pad names (Find, Select) for Home and End; the keypad's
    // corners are Home, PgUp, End and PgDn on a PC.
    case KEY_HOME: case KEY_FIND: case KEY_A1: return keys::home;
    case KEY_END: case KEY_SELECT: case KEY_C1: return keys::end;
    case KEY_PPAGE: case KEY_A3: return keys::pageUp;
    case KEY_NPAGE: case KEY_C3: return keys::pageDown;
    case KEY_UP: return keys::up;
    case KEY_DOWN: return keys::down;
    case KEY_LEFT: return keys::left;
    case KEY_RIGHT: return keys::right;
    case KEY_IC: return keys::insert;
    case KEY_DC: return keys::del;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<KeyCode> decodeKey(bool functionKey, std::uint32_t value) {
  if (functionKey) return decodeFunctionKey(value);
  switch (value) {
    case 0: return std::nullopt;  // a zero byte would read as the start of an extended key
    case 0x7F: return keys::backspace;
    case '\r': case '\n': return keys::enter;
    default: break;
  }
  if (value < 0x20) return static_cast<KeyCode>(value);
  const bool isCodePoint = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  const int byte = isCodePoint ? fromUnicode(static_cast<char32_t>(value)) : -1;
  return static_cast<KeyCode>(byte < 0 ? unmappableByte : byte);
}

int Utf8Assembler::feed(std::uint8_t byte, char32_t out[2]) {
  if (pending_ == 0) return startSequence(byte, out);
  if ((byte & 0xC0) != 0x80) {
    pending_ = 0;
    out[0] = U'\uFFFD';
    return 1 + startSequence(byte, out + 1);
  }
  partial_ = (partial_ << 6) | (byte & 0x3F);
  if (--pending_ > 0) return 0;
  const bool valid = partial_ >= smallest_ && partial_ <= 0x10FFFF && (partial_ < 0xD800 || partial_ > 0xDFFF);
  out[0] = valid ? partial_ : U'\uFFFD';
  return 1;
}

int Utf8Assembler::startSequence(std::uint8_t byte, char32_t* out) {
  if (byte < 0x80) {
    out[0] = byte;
    return 1;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    pending_ = 1;
    partial_ = byte & 0x1F;
    smallest_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = 2;
    partial_ = byte & 0x0F;
    smallest_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = 3;
    partial_ = byte & 0x07;
    smallest_ = 0x10000;
  } else {
    out[0] = U'\uFFFD';  // a continuation byte without a lead, or a byte UTF-8 never uses
    return 1;
  }
  return 0;
}

}  // namespace tukej::platform
