// One record of the learner's history: a finished lesson, drill, learner's file or exam copy in
// which a key was typed, with its figures and the characters it missed. Text is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/keyboard.hpp"
#include "platform/types.hpp"

namespace tukej {

enum class HistoryKind : std::uint8_t { lesson, drill, file, exam };

// A model character missed count times, and the key most often typed in its place.
struct RecordMiss {
  char32_t character = 0;
  std::int32_t count = 0;
  char32_t typedInstead = 0;
  friend bool operator==(const RecordMiss&, const RecordMiss&) = default;
};

struct HistoryRecord {
  LocalDateTime time;
  Layout layout = Layout::qwertz;
  HistoryKind kind = HistoryKind::lesson;
  // The lesson typed or drilled (1 and up), or 0 when name says what was typed.
  std::int16_t lesson = 0;
  std::string name;  // the file's (or the exam copy's) name
  std::int32_t seconds = 0;
  std::int32_t typedChars = 0;
  std::int32_t grossStrokes = 0;
  std::int32_t errors = 0;
  std::int32_t netPerMinute = 0;
  std::int32_t accuracyHundredths = 0;
  std::vector<RecordMiss> misses;  // the most missed first

  friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;
};

}  // namespace tukej
