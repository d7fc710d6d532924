// The backend-independent keyboard services (key waiting, key reading with extended keys split in
// two, line input with echo) and formatted standard error, built on a backend's few primitives.
#include "platform/platform.hpp"

#include <algorithm>

namespace tukej::platform {

bool Platform::keyWaiting() { return pollKey(true); }

std::uint8_t Platform::readKey() {
  if (pendingScanCode_ >= 0) {
    const auto scanCode = static_cast<std::uint8_t>(pendingScanCode_);
    pendingScanCode_ = -1;
    return scanCode;
  }
  while (!pollKey(false)) {
  }
  const KeyCode key = takeKey();
  if (key > 0xFF) {
    pendingScanCode_ = key >> 8;
    return 0;
  }
  return static_cast<std::uint8_t>(key);
}

KeyCode Platform::readKeyCode() {
  const std::uint8_t byte = readKey();
  return byte != 0 ? byte : static_cast<KeyCode>(readKey() << 8);
}

TimedKey Platform::readTimedKey() {
  const KeyCode code = readKeyCode();
  return {code, timeOfDay()};
}

KeyCode Platform::readLine(char* line, std::size_t size, std::initializer_list<KeyCode> endKeys) {
  std::size_t length = 0;
  KeyCode ended = keys::enter;
  for (;;) {
    const KeyCode key = readKeyCode();
    if (key > 0xFF) {  // an extended key is not part of the line
      if (std::find(endKeys.begin(), endKeys.end(), key) == endKeys.end()) continue;
      ended = key;
      break;
    }
    const auto byte = static_cast<std::uint8_t>(key);
    if (byte == keys::enter) break;
    if (byte == keys::backspace) {
      if (length == 0) continue;
      --length;
      // The cursor may stand at column 81 or at column 1 of the row after the character.
      int column = console.cursorColumn() - 1;
      int row = console.cursorRow();
      if (column < 1) {
        column = Console::columns;
        --row;
      }
      console.moveTo(column, row);
      console.plainWrite(" ", 1);
      console.moveTo(column, row);
      continue;
    }
    if (byte < 32 || length + 1 >= size) continue;
    line[length++] = static_cast<char>(byte);
    console.plainWrite(reinterpret_cast<const char*>(&byte), 1);
  }
  // Line input ends with its line break on the screen, so what follows starts on a new row.
  console.plainWrite("\n", 1);
  if (size > 0) line[length] = '\0';
  return ended;
}

void Platform::errorPrint(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  Console::formatTo([this](const char* text, std::size_t length) { writeError(text, length); }, format, args);
  va_end(args);
}

}  // namespace tukej::platform
