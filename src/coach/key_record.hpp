// The lesson's key record: the strokes of every key typed, and for every model character the
// wrong keys typed while the cursor stood on it (the error record counts the errors themselves). Characters and keys are code page 852 bytes.
// Only the pairs of a character and a wrong key that occurred are kept, so the record takes
// memory as the errors come.
#pragma once

#include <cstdint>
#include <vector>

#include "layout/keyboard.hpp"

namespace tukej {

// A model character the learner missed: how often, and the key most often typed in its place.
struct Miss {
  std::uint8_t character = 0;
  std::int32_t count = 0;
  std::uint8_t mostTyped = 0;
};

// How the report and the drill's hint name a character: the space as "mezera", any other as
// itself (written into single).
const char* characterName(std::uint8_t character, char (&single)[2]);

class KeyRecord {
 public:
  static constexpr int maxShownMisses = 5;

  // Starts afresh for a lesson typed on the layout.
  void start(Layout layout);

  // One key typed inside the model line, with the model character the cursor stood on.
  void recordKey(std::uint8_t model, std::uint8_t typed);

  Layout layout() const { return layout_; }  // the layout the lesson is typed on
  std::int32_t grossStrokes() const { return grossStrokes_; }
  bool hasMisses() const { return !wrongKeys_.empty(); }

  // Up to max missed characters, the most missed first (ties by the lower byte); their number.
  int topMisses(Miss* out, int max) const;

 private:
  // One wrong key typed for a model character, and how often.
  struct WrongKey {
    std::uint16_t pair;  // the model character times 256, plus the wrong key
    std::int32_t count;
  };

  // The wrong key most often typed for the model character.
  std::uint8_t mostTypedFor(std::uint8_t character) const;

  Layout layout_ = Layout::qwertz;
  std::int32_t grossStrokes_ = 0;
  std::int32_t misses_[256] = {};    // by model character
  std::vector<WrongKey> wrongKeys_;  // by model character, then wrong key
};

}  // namespace tukej
