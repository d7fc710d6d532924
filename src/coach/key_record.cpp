// The lesson's key record: strokes by the Czech norm and the wrong keys per model character.
#include "coach/key_record.hpp"

#include <algorithm>
#include <cstring>

#include "layout/presses.hpp"

namespace tukej {

namespace {

// With the model character in the high byte, sorting by pair groups a character's wrong keys
// together: model 97 typed as 115 gives 97 * 256 + 115 = 24947.
std::uint16_t pairOf(std::uint8_t model, std::uint8_t typed) { return static_cast<std::uint16_t>(model << 8 | typed); }

}  // namespace

// For any character but the space, the result points into single, so it lives no longer than the
// caller's array.
const char* characterName(std::uint8_t character, char (&single)[2]) {
  if (character == ' ') return "mezera";
  single[0] = static_cast<char>(character);
  single[1] = 0;
  return single;
}

void KeyRecord::start(Layout layout) {
  layout_ = layout;
  grossStrokes_ = 0;
  std::memset(misses_, 0, sizeof misses_);
  wrongKeys_.clear();
}

void KeyRecord::recordKey(std::uint8_t model, std::uint8_t typed) {
  // Strokes are counted before the comparison and by the key typed, so wrong keys add to the gross
  // as well.
  grossStrokes_ += strokesOf(layout_, typed);
  if (model == typed) return;
  ++misses_[model];
  const std::uint16_t pair = pairOf(model, typed);
  // The search finds either the pair itself or the place where inserting it keeps the vector
  // sorted, which this search and mostTypedFor both depend on.
  const auto at = std::ranges::lower_bound(wrongKeys_, pair, {}, &WrongKey::pair);
  if (at != wrongKeys_.end() && at->pair == pair) {
    ++at->count;
  } else {
    wrongKeys_.insert(at, WrongKey{pair, 1});
  }
}

int KeyRecord::topMisses(Miss* out, int max) const {
  Miss missed[256];
  int missedCount = 0;
  for (int character = 0; character < 256; ++character) {
    if (misses_[character] > 0)
      missed[missedCount++] = Miss{static_cast<std::uint8_t>(character), misses_[character], 0};
  }
  // A negative max gives 0, and out needs room for no more than the count returned.
  const int count = std::clamp(max, 0, missedCount);
  std::partial_sort(missed, missed + count, missed + missedCount, [](const Miss& a, const Miss& b) {
    return a.count != b.count ? a.count > b.count : a.character < b.character;
  });
  for (int i = 0; i < count; ++i) {
    out[i] = missed[i];
    out[i].mostTyped = mostTypedFor(missed[i].character);
  }
  return count;
}

std::uint8_t KeyRecord::mostTypedFor(std::uint8_t character) const {
  // The first of the most typed keys is the lowest byte, as the pairs go by wrong key.
  std::uint8_t mostTyped = 0;
  std::int32_t most = 0;
  // The scan starts at the character's lowest possible pair and stops once the high byte changes.
  for (auto key = std::ranges::lower_bound(wrongKeys_, pairOf(character, 0), {}, &WrongKey::pair);
       key != wrongKeys_.end() && key->pair >> 8 == character; ++key) {
    if (key->count > most) {
      most = key->count;
      mostTyped = static_cast<std::uint8_t>(key->pair & 0xff);
    }
  }
  return mostTyped;
}

}  // namespace tukej
