// Records of the learner's history for tests and benchmarks: one lesson with every field set, and
// a run on a day before a given one with the figures a test needs.
#pragma once

#include <cstdint>

#include "history/history_digest.hpp"
#include "history/history_record.hpp"

namespace tukej::fixtures {

// Lesson 12 on QWERTZ, five minutes of it on Christmas Eve, with two missed characters.
inline HistoryRecord sampleLesson() {
  HistoryRecord record;
  record.time = LocalDateTime{2026, 12, 24, 18, 40, 5, 60};
  record.layout = Layout::qwertz;
  record.kind = HistoryKind::lesson;
  record.lesson = 12;
  record.seconds = 312;
  record.typedChars = 1500;
  record.grossStrokes = 1620;
  record.errors = 33;
  record.netPerMinute = 182;
  record.accuracyHundredths = 9780;
  record.misses = {{U'ř', 5, U'r'}, {U'ů', 3, U'u'}};
  return record;
}

// How long a run took and what it typed.
struct RunSize {
  std::int32_t seconds = 0;
  std::int32_t typedChars = 0;
  std::int32_t grossStrokes = 0;
  std::int32_t errors = 0;
};

// A run daysAgo days before today, at the hour, with its net strokes a minute and accuracy.
inline HistoryRecord runBefore(const LocalDateTime& today, int daysAgo, std::int16_t hour, HistoryKind kind,
                               std::int16_t lesson, std::int32_t net, std::int32_t accuracy, const RunSize& size) {
  HistoryRecord record;
  record.time = daysBefore(today, daysAgo);
  record.time.hours = hour;
  record.kind = kind;
  record.lesson = lesson;
  record.netPerMinute = net;
  record.accuracyHundredths = accuracy;
  record.seconds = size.seconds;
  record.typedChars = size.typedChars;
  record.grossStrokes = size.grossStrokes;
  record.errors = size.errors;
  return record;
}

}  // namespace tukej::fixtures
