// The lesson's key record: strokes by the Czech norm and the wrong keys per model character.
#include "coach/key_record.hpp"

#include <cstring>

#include "coach/strokes.hpp"

namespace tukej {

namespace {

void countUp(std::int16_t& counter) {
  if (counter < INT16_MAX) ++counter;
}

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
  std::memset(wrongKeys_, 0, sizeof wrongKeys_);
}

void KeyRecord::recordKey(std::uint8_t model, std::uint8_t typed) {
  grossStrokes_ += strokesOf(variant_, typed);
  if (model == typed) return;
  ++missTotal_;
  countUp(misses_[model]);
  countUp(wrongKeys_[model][typed]);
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
    std::int16_t most = 0;
    for (int typed = 0; typed < 256; ++typed) {
      if (wrongKeys_[character][typed] > most) {
        most = wrongKeys_[character][typed];
        miss.mostTyped = static_cast<std::uint8_t>(typed);
      }
    }
    out[at] = miss;
    if (count < max) ++count;
  }
  return count;
}

}  // namespace tukej
