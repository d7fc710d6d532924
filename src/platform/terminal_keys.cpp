// Key decoding: curses function-key values and typed Unicode characters to our key codes.
#include "platform/terminal_keys.hpp"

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

}  // namespace tukej::platform
