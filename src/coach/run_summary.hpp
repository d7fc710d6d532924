// The run's summary: the figures of the last ten lessons of this run in which a key was typed,
// each under a short label (the lesson, the file or the drill). Kept in memory only.
#pragma once

#include <cstdint>

#include "coach/lesson_figures.hpp"

namespace tukej {

class RunSummary {
 public:
  static constexpr int maxRows = 10;
  static constexpr int labelWidth = 31;

  struct Row {
    char label[labelWidth + 1] = {};
    LessonFigures figures;
  };

  // A row at the end; beyond ten the oldest goes. The label is cut to its width.
  void add(const char* label, const LessonFigures& figures);

  int rowCount() const { return count_; }
  const Row& row(int index) const { return rows_[index]; }  // 0 is the oldest

 private:
  Row rows_[maxRows];
  int count_ = 0;
};

}  // namespace tukej
