// What the menu tells from the history: the last lesson typed, when and how, and the lesson to take
// next: the first, in the course's order, not yet finished at an accuracy of at least 98 %.
#pragma once

#include <cstdint>

#include "history/history_record.hpp"

namespace tukej {

inline constexpr std::int32_t passingAccuracy = 9800;  // hundredths of a per cent

struct LastLesson {
  LocalDateTime time;
  std::int16_t lesson = 0;  // 0 while no lesson is in the history
  std::int32_t netPerMinute = 0;
  std::int32_t accuracyHundredths = 0;
};

class HistoryDigest {
 public:
  static constexpr int maxLessons = 99;

  // Takes the records in the order they were written; only lessons count.
  void add(const HistoryRecord& record);

  const LastLesson& lastLesson() const { return last_; }
  // The lesson to take next among lessons 1 to lessonCount; 0 when all of them are passed.
  std::int16_t suggestedLesson(std::int16_t lessonCount) const;

 private:
  LastLesson last_;
  bool passed_[maxLessons + 1] = {};
};

// Whole days from the date of earlier to the date of later, each as its own local date (1 when
// later is the day after).
int daysBetween(const LocalDateTime& earlier, const LocalDateTime& later);

}  // namespace tukej
