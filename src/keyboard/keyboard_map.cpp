// Drawing the keyboard map into the area below the grid: the keys in rows 1-5 where key_caps puts
// them, 6 the words, 7 the F9 line. A key lit for an AltGr level shows that level's character in
// place of the shifted one.
#include "keyboard/keyboard_map.hpp"

#include <algorithm>
#include <cstring>

#include "keyboard/key_caps.hpp"
#include "keyboard/key_words.hpp"
#include "platform/code_page.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr int wordsRow = 6;
constexpr int f9Row = 7;
constexpr int textColumn = 5;  // under the lesson screen's frame
constexpr int wordsWidth = 72;
constexpr std::uint8_t litAttribute = colour::lightGrey | colour::blue << 4;  // like the model line's cursor
constexpr std::uint8_t textAttribute = colour::lightGrey;

// Readable on black, also as the eight colours (bold for the bright ones) of a smaller terminal.
constexpr std::uint8_t fingerColour(Finger finger) {
  switch (finger) {
    case Finger::leftLittle: return colour::lightMagenta;
    case Finger::leftRing: return colour::lightRed;
    case Finger::leftMiddle: return colour::yellow;
    case Finger::leftIndex: return colour::lightGreen;
    case Finger::rightIndex: return colour::lightCyan;
    case Finger::rightMiddle: return colour::green;
    case Finger::rightRing: return colour::brown;
    case Finger::rightLittle: return colour::magenta;
    case Finger::thumb:
    case Finger::rightThumb: return colour::lightGrey;
  }
  return colour::lightGrey;
}

// A lit key shows its characters (or its name) light grey on blue; where there are two presses,
// the cell left of them carries the press's number, and a modifier held for both also the second
// at its right.
void drawCap(CellArea& area, const Keyboard& keyboard, const Key& key, const Presses& presses) {
  Level second = Level::shift;
  for (std::uint8_t i = 0; i < presses.count; ++i) {
    if (presses.presses[i].key == &key && needsAltGr(presses.presses[i].level)) second = presses.presses[i].level;
  }
  KeyCap cap = keyCapOf(keyboard, key, second);
  bool lit = false;
  for (std::uint8_t i = 0; i < presses.count; ++i) {
    const Press& press = presses.presses[i];
    if (press.key != &key && press.shift != &key && press.altGr != &key) continue;
    if (presses.count > 1) cap.text[lit ? cap.width - 1 : 0] = static_cast<char>('1' + i);
    lit = true;
  }
  area.write(cap.column, cap.row, cap.text, static_cast<std::size_t>(cap.width), fingerColour(key.finger));
  if (!lit) return;
  // Only the cells that show something light up, so moving the light costs few cells.
  std::size_t first = 0;
  std::size_t end = static_cast<std::size_t>(cap.width);
  while (cap.text[first] == ' ') ++first;
  while (cap.text[end - 1] == ' ') --end;
  area.write(cap.column + static_cast<int>(first), cap.row, cap.text + first, end - first, litAttribute);
}

void writeText(CellArea& area, int row, const char* text) {
  area.write(textColumn, row, text, std::strlen(text), textAttribute);
}

}  // namespace

KeyboardMap::KeyboardMap(Platform& platform, Layout layout)
    : platform_(platform), layout_(layout), keyboard_(keyboardOf(layout)) {}

void KeyboardMap::showNext(std::uint8_t character) {
  State state = state_;
  state.inLesson = true;
  state.next = character;
  show(state);
}

void KeyboardMap::toggle() {
  State state = state_;
  state.hidden = !state.hidden;
  show(state);
}

void KeyboardMap::fitRoom() { show(state_); }

void KeyboardMap::blank() {
  State state = state_;
  state.inLesson = false;
  show(state);
}

void KeyboardMap::show(State state) {
  state.room = platform_.hasRoomBelow();
  if (drawn_ && state == state_) return;  // the cells already hold it: a key costs no drawing
  const bool onlyNextChanged =
      drawn_ && state.inLesson == state_.inLesson && state.hidden == state_.hidden && state.room == state_.room;
  const std::uint8_t previous = state_.next;
  state_ = state;
  drawn_ = true;
  if (!onlyNextChanged) {
    draw();
  } else if (state.inLesson && state.room && !state.hidden) {
    moveLight(previous);
  }
  // Otherwise the area shows nothing of the next character (no room, hidden, outside a lesson):
  // a key leaves it as it is.
}

void KeyboardMap::draw() {
  CellArea& area = platform_.areaBelow;
  area.clear();
  if (!state_.inLesson || !state_.room) return;
  if (state_.hidden) {
    writeText(area, f9Row, "F9: ukázat klávesnici"_cp);
    return;
  }
  const Presses presses = pressesOf(layout_, state_.next);
  for (const Key& key : keyboard_.keys) drawCap(area, keyboard_, key, presses);
  for (const Key* key : {&keyboard_.leftShift, &keyboard_.rightShift, &keyboard_.altGr, &keyboard_.enter}) {
    drawCap(area, keyboard_, *key, presses);
  }
  drawWords(presses, wordsWidth);
  writeText(area, f9Row, "F9: skrýt klávesnici"_cp);
}

void KeyboardMap::moveLight(std::uint8_t previous) {
  CellArea& area = platform_.areaBelow;
  const Presses before = pressesOf(layout_, previous);
  const Presses presses = pressesOf(layout_, state_.next);
  // The keys lit before go dark (unless lit again), then the new ones light up.
  for (const Presses* of : {&before, &presses}) {
    for (std::uint8_t i = 0; i < of->count; ++i) {
      const Press& press = of->presses[i];
      for (const Key* key : {press.key, press.shift, press.altGr}) {
        if (key != nullptr) drawCap(area, keyboard_, *key, presses);
      }
    }
  }
  drawWords(presses, wordsLength_);
}

void KeyboardMap::drawWords(const Presses& presses, std::size_t shownLength) {
  // The words on a bar as wide as the frame, so shorter words blank the rest of longer ones: past
  // the longer of the words shown and the new ones the bar is blank already.
  char words[keyWordsCapacity + 1];
  const std::size_t length = keyWords(state_.next, presses, wordsWidth, words);
  std::memset(words + length, ' ', sizeof words - length);
  const std::size_t changing = std::min<std::size_t>(std::max(length, shownLength), wordsWidth);
  platform_.areaBelow.write(textColumn, wordsRow, words, changing, textAttribute);
  wordsLength_ = length;
}

}  // namespace tukej
