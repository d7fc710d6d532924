// The press tables of both layouts, built at compile time from the key tables and the dead keys:
// for every byte the fewest strokes; among equals a key's own level before a dead key's
// composition, Shift before AltGr (Shift + = for %, not AltGr + ř), and of two keys at one level
// the one nearer the home row (AltGr + v for @, not AltGr + ě), then the first key.
#include "layout/presses.hpp"

#include <array>

#include "layout/key_tables.hpp"

namespace tukej {

namespace {

constexpr std::uint8_t levelStrokes[levelCount] = {1, 2, 2, 3};

// A press as the table keeps it: the key's index and its level.
struct StoredPress {
  std::uint8_t key = 0;
  Level level = Level::plain;
  constexpr std::uint8_t strokes() const { return levelStrokes[static_cast<int>(level)]; }
};

struct StoredPresses {
  StoredPress first;
  StoredPress second;
  std::uint8_t count = 0;
  std::uint8_t strokes = 0;  // 0 where the layout cannot type the byte
};

using PressTable = std::array<StoredPresses, 256>;

constexpr int deadKeyCount = sizeof detail::deadKeys / sizeof detail::deadKeys[0];

constexpr void keepFewer(StoredPresses& kept, const StoredPresses& candidate) {
  if (kept.strokes == 0 || candidate.strokes < kept.strokes) kept = candidate;
}

// How far a row lies from the home row, in rows.
constexpr int rowsFromHome(KeyRow row) {
  switch (row) {
    case KeyRow::home: return 0;
    case KeyRow::number: return 2;
    default: return 1;
  }
}

// A key of its own: fewer strokes, or as many at a lower level, or at the same level on a key
// nearer the home row.
constexpr void keepBetterKey(const Keyboard& keyboard, StoredPresses& kept, const StoredPresses& candidate) {
  if (kept.strokes == candidate.strokes) {
    const int keptRows = rowsFromHome(keyboard.keys[kept.first.key].row);
    const int candidateRows = rowsFromHome(keyboard.keys[candidate.first.key].row);
    if (candidate.first.level < kept.first.level ||
        (candidate.first.level == kept.first.level && candidateRows < keptRows)) {
      kept = candidate;
    }
  }
  keepFewer(kept, candidate);
}

constexpr PressTable buildTable(const Keyboard& keyboard) {
  PressTable table{};
  StoredPress deadPresses[deadKeyCount] = {};
  std::uint8_t deadStrokes[deadKeyCount] = {};
  for (std::uint8_t k = 0; k < Keyboard::characterKeys; ++k) {
    for (int level = 0; level < levelCount; ++level) {
      const Symbol& symbol = keyboard.keys[k].levels[level];
      const StoredPress press{k, static_cast<Level>(level)};
      if (symbol.dead != DeadAccent::none) {
        const int d = static_cast<int>(symbol.dead);
        if (deadStrokes[d] == 0 || press.strokes() < deadStrokes[d]) {
          deadPresses[d] = press;
          deadStrokes[d] = press.strokes();
        }
      } else if (symbol.character != 0) {
        keepBetterKey(keyboard, table[symbol.character], {press, {}, 1, press.strokes()});
      }
    }
  }
  const PressTable direct = table;  // a composition's second press is a key of its own
  for (int d = 1; d < deadKeyCount; ++d) {
    if (deadStrokes[d] == 0) continue;
    const DeadKey& deadKey = detail::deadKeys[d];
    const StoredPress first = deadPresses[d];
    if (deadKey.twice != 0) {
      keepFewer(table[deadKey.twice], {first, first, 2, static_cast<std::uint8_t>(2 * deadStrokes[d])});
    }
    for (std::size_t i = 0; deadKey.bases[i] != 0; ++i) {
      const StoredPresses& base = direct[static_cast<std::uint8_t>(deadKey.bases[i])];
      if (base.count != 1) continue;
      keepFewer(table[static_cast<std::uint8_t>(deadKey.results[i])],
                {first, base.first, 2, static_cast<std::uint8_t>(deadStrokes[d] + base.strokes)});
    }
  }
  table[0] = {};  // a byte 0 is no character: the line's end is asked for apart
  return table;
}

constexpr PressTable qwertzPresses = buildTable(detail::qwertzKeyboard);
constexpr PressTable qwertyPresses = buildTable(detail::qwertyKeyboard);

const PressTable& tableOf(Layout layout) { return layout == Layout::qwerty ? qwertyPresses : qwertzPresses; }

Press pressOf(const Keyboard& keyboard, const Key& key, Level level) {
  Press press{&key, level};
  if (needsShift(level)) press.shift = onLeftHand(key.finger) ? &keyboard.rightShift : &keyboard.leftShift;
  if (needsAltGr(level)) press.altGr = &keyboard.altGr;
  if (const DeadAccent accent = key.at(level).dead; accent != DeadAccent::none) press.dead = &deadKeyOf(accent);
  return press;
}

}  // namespace

std::uint8_t Presses::strokes() const {
  std::uint8_t sum = 0;
  for (std::uint8_t i = 0; i < count; ++i) sum = static_cast<std::uint8_t>(sum + presses[i].strokes());
  return sum;
}

Presses pressesOf(Layout layout, std::uint8_t character) {
  const Keyboard& keyboard = keyboardOf(layout);
  Presses presses;
  if (character == 0) {
    presses.presses[0] = Press{&keyboard.enter};
    presses.count = 1;
    return presses;
  }
  const StoredPresses& stored = tableOf(layout)[character];
  presses.count = stored.count;
  const StoredPress* parts[] = {&stored.first, &stored.second};
  for (std::uint8_t i = 0; i < stored.count; ++i) {
    presses.presses[i] = pressOf(keyboard, keyboard.keys[parts[i]->key], parts[i]->level);
  }
  return presses;
}

std::uint8_t strokesOf(Layout layout, std::uint8_t character) {
  const std::uint8_t strokes = tableOf(layout)[character].strokes;
  return strokes == 0 ? 1 : strokes;
}

bool types(Layout layout, std::uint8_t character) { return tableOf(layout)[character].strokes != 0; }

}  // namespace tukej
