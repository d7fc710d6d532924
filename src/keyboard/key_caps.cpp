// The caps' places and texts, shared by the keyboard map and the heat map of missed keys.
#include "keyboard/key_caps.hpp"

#include <cstring>

namespace tukej {

namespace {

constexpr int keyPitch = 5;

// Where the first key of each character row begins.
constexpr int rowStart[] = {6, 13, 15, 12};

// The character a cap shows for a symbol: a dead key's accent, a blank for nothing.
char shown(const Symbol& symbol) { return symbol.character == 0 ? ' ' : static_cast<char>(symbol.character); }

}  // namespace

KeyCap keyCapOf(const Keyboard& keyboard, const Key& key, Level second) {
  KeyCap cap{};
  const auto label = [&cap](int row, int column, const char* text) {
    cap.row = row;
    cap.column = column;
    cap.width = static_cast<int>(std::strlen(text));
    std::memcpy(cap.text, text, static_cast<std::size_t>(cap.width));
  };
  if (&key == &keyboard.leftShift) {
    label(4, 3, "  Shift  ");
  } else if (&key == &keyboard.rightShift) {
    label(4, 67, "  Shift  ");
  } else if (&key == &keyboard.altGr) {
    label(5, 48, "  AltGr  ");
  } else if (&key == &keyboard.enter) {
    label(2, 73, " Enter ");
  } else if (key.row == KeyRow::spaceBar) {
    label(5, 35, "  mezera  ");
  } else {
    const std::uint8_t beside = key.at(second).character;
    const bool capital = second == Level::shift && beside >= 'A' && beside <= 'Z';
    const char text[] = {' ', shown(key.at(Level::plain)), capital ? ' ' : shown(key.at(second)), ' ', 0};
    const int row = static_cast<int>(key.row);
    label(row + 1, rowStart[row] + keyPitch * key.place, text);
  }
  return cap;
}

}  // namespace tukej
