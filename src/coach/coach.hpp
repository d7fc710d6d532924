// The coach's state for the run: the key record of the lesson on the screen, its figures once its
// run has ended, whether it is a drill of missed keys (and of which lesson), and the run's summary.
#pragma once

#include <cstdint>

#include "coach/key_record.hpp"
#include "coach/lesson_figures.hpp"
#include "coach/run_summary.hpp"

namespace tukej {

struct Coach {
  KeyRecord keyRecord;
  LessonFigures figures;  // as the report shows them
  bool drilling = false;
  std::int16_t drillOf = 0;  // the drilled lesson's number, 0 for the learner's file in sourceName
  RunSummary summary;
};

}  // namespace tukej
