// The run's summary rows, oldest first.
#include "coach/run_summary.hpp"

#include <cstring>

namespace tukej {

void RunSummary::add(const char* label, const LessonFigures& figures) {
  if (count_ == maxRows) {
    for (int i = 1; i < maxRows; ++i) rows_[i - 1] = rows_[i];
    --count_;
  }
  Row& row = rows_[count_++];
  row = Row{};
  std::strncpy(row.label, label, labelWidth);
  row.figures = figures;
}

}  // namespace tukej
