// The lesson's key record: strokes by the Czech norm and the wrong keys per model character.
#include "coach/key_record.hpp"

#include <algorithm>
#include <cstring>

#include "coach/strokes.hpp"

namespace tukej {

namespace {

void countUp(std::int16_t& counter) {
  if (counter < INT16_MAX) ++counter;
}

std::uint16_t pairOf(std::uint8_t model, std::uint8_t typed) { return static_cast<std::uint16_t>(model << 8 | typed); }

}  // namespace

const char* characterName(std::uint8_t character, char (&single)[2]) {
  if (character == ' ') return "mezera";
  single[0] = static_cast<char>(character);
  single[1] = 0;
  return single;
}

void KeyRecord::start(KeyboardVariant variant) {
  variant_ = variant;
  grossStrokes_ = 0;
  missTotal_ = 0;
  std::memset(misses_, 0, sizeof misses_);
  wrongKeys_.clear();
}

void KeyRecord::recordKey(std::uint8_t model, std::uint8_t typed) {
  grossStrokes_ += strokesOf(variant_, typed);
  if (model == typed) return;
  ++missTotal_;
  countUp(misses_[model]);
  const std::uint16_t pair = pairOf(model, typed);
  const auto at = std::ranges::lower_bound(wrongKeys_, pair, {}, &WrongKey::pair);
  if (at != wrongKeys_.end() && at->pair == pair) {
    countUp(at->count);
  } else {
    wrongKeys_.insert(at, WrongKey{pair, 1});
  }
}

int KeyRecord::topMisses(Miss* out, int max) const {
  int count = 0;
  for (int character = 0; character < 256; ++character) {
    const std::int16_t misses = misses_[character];
    if (misses == 0) continue;
    // Insertion into the sorted list: a later byte goes behind an equal count.
    int at = count < max ? count : max;
    while (at > 0 && out[at - 1].count < misses) --at;
    if (at >= max) continue;
    for (int i = (count < max ? count : max - 1); i > at; --i) out[i] = out[i - 1];
    Miss miss{static_cast<std::uint8_t>(character), misses, 0};
    // The first of the most typed keys is the lowest byte, as the pairs go by wrong key.
    std::int16_t most = 0;
    for (auto key = std::ranges::lower_bound(wrongKeys_, pairOf(miss.character, 0), {}, &WrongKey::pair);
         key != wrongKeys_.end() && key->pair >> 8 == character; ++key) {
      if (key->count > most) {
        most = key->count;
        miss.mostTyped = static_cast<std::uint8_t>(key->pair & 0xff);
      }
    }
    out[at] = miss;
    if (count < max) ++count;
  }
  return count;
}

}  // namespace tukej
