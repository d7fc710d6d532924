// Drawing the heat map: the caps where the keyboard map puts them, the legend on row 6 and the
// worst keys on row 7.
#include "progress/heat_map.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "coach/key_record.hpp"
#include "keyboard/key_caps.hpp"
#include "platform/code_page.hpp"

namespace tukej {

using namespace platform;

namespace {

constexpr int legendRow = 6;
constexpr int worstRow = 7;
constexpr std::uint8_t textAttribute = colour::lightGrey;
constexpr std::uint8_t neverAttribute = 8;  // dark grey on black

// Takes the byte count as the number of cells, so text has to be in code page 852 already; UTF-8
// would count an accented letter twice.
void writeText(const HeatCells& cells, int column, int row, const char* text, std::uint8_t attribute) {
  cells.write(column, row, text, static_cast<int>(std::strlen(text)), attribute);
}

}  // namespace

// Misses and occurrences are summed before the rate is taken, so a rare character weighs little
// beside a frequent one on the same key. Dead accents and empty levels add nothing; a key with
// nothing counted gets -1 from heatLevel().
int keyHeatLevel(const ProgressModel& model, const Key& key) {
  std::int32_t misses = 0;
  double occurrences = 0;
  std::uint8_t counted[levelCount] = {};
  for (int level = 0; level < levelCount; ++level) {
    const std::uint8_t character = key.levels[level].character;
    if (character == 0 || key.levels[level].dead != DeadAccent::none) continue;
    // A character found on two levels of the key counts once, or its misses and occurrences would
    // both be added twice. The zeros in unused slots match nothing, as character 0 was passed over
    // above.
    if (std::memchr(counted, character, sizeof counted) != nullptr) continue;
    counted[level] = character;
    misses += model.misses[character];
    occurrences += model.occurrences[character];
  }
  return heatLevel(misses, occurrences);
}

std::uint8_t heatAttribute(int level) {
  switch (level) {
    case 0: return colour::black | colour::green << 4;
    case 1: return colour::black | colour::cyan << 4;
    case 2: return colour::black | colour::brown << 4;
    case 3: return colour::white | colour::magenta << 4;
    case 4: return colour::white | colour::red << 4;
    default: return neverAttribute;
  }
}

void drawHeatMap(const HeatCells& cells, const ProgressModel& model, Layout layout, bool plain) {
  const Keyboard& keyboard = keyboardOf(layout);
  for (const Key& key : keyboard.keys) {
    KeyCap cap = keyCapOf(keyboard, key);
    const int level = keyHeatLevel(model, key);
    // The digit replaces the cap's last cell, so the width stays the same; cap is a local copy.
    if (plain) cap.text[cap.width - 1] = level < 0 ? '-' : static_cast<char>('0' + level);
    cells.write(cap.column, cap.row, cap.text, cap.width, heatAttribute(level));
  }
  // These keys have no miss figures, so they get the look of a key never typed, without a '-' in
  // the plain look.
  for (const Key* key : {&keyboard.leftShift, &keyboard.rightShift, &keyboard.altGr, &keyboard.enter}) {
    const KeyCap cap = keyCapOf(keyboard, *key);
    cells.write(cap.column, cap.row, cap.text, cap.width, neverAttribute);
  }

  // The legend: each level in its own look, the bounds in misses per hundred times a key came.
  static const char* const levelWords[] = {" 0 žádné "_cp, " 1 <2 ", " 2 <5 ", " 3 <10 ", " 4 víc "_cp};
  // column moves on by each text's length and one gap: the intro's 20 bytes from column 2 put the
  // first level at 23.
  int column = 2;
  const char* intro = "Chyb na 100 (7 dní):"_cp;
  writeText(cells, column, legendRow, intro, textAttribute);
  column += static_cast<int>(std::strlen(intro)) + 1;
  // levelWords needs an entry for each level, and its bounds 2, 5 and 10 have to match those in
  // heatLevel().
  for (int level = 0; level < heatLevels; ++level) {
    writeText(cells, column, legendRow, levelWords[level], heatAttribute(level));
    column += static_cast<int>(std::strlen(levelWords[level])) + 1;
  }
  writeText(cells, column, legendRow, plain ? " - netypováno "_cp : " netypováno "_cp, neverAttribute);

  char line[Console::columns + 1];
  int length =
      std::snprintf(line, sizeof line, "%s",
                    model.worstCount == 0 ? "Za 7 dní žádné chyby."_cp : "Nejhorší (v závorce psáno místo):"_cp);
  // snprintf returns the length it wanted, which may pass the buffer's end. The check stops the
  // loop then, before the remaining size could wrap around.
  for (int i = 0; i < model.worstCount && length < Console::columns; ++i) {
    const WorstKey& worst = model.worst[static_cast<std::size_t>(i)];
    // The rate is split into whole and tenth to print a decimal comma: 12.3 becomes 123, then
    // "12,3".
    const auto tenths = static_cast<int>(std::lround(worst.rate * 10));
    char name[2];
    char instead[2];
    length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), " %s %d,%d (%s)",
                            characterName(worst.character, name), tenths / 10, tenths % 10,
                            worst.typedInstead == 0 ? "?" : characterName(worst.typedInstead, instead));
  }
  // Measures the line itself, since length may exceed what was stored; starting at column 2 leaves
  // one cell less than the row.
  cells.write(2, worstRow, line, std::min(static_cast<int>(std::strlen(line)), Console::columns - 1), textAttribute);
}

}  // namespace tukej
