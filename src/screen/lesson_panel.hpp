// The lesson screen record: the error record, the lesson shown, the speed panel, the lesson clock
// and the screen position of every other field, captured by drawFrame while it writes the template.
#pragma once

#include <cstdint>

#include "platform/types.hpp"
#include "stats/error_record.hpp"
#include "stats/lesson_clock.hpp"
#include "stats/speed_panel.hpp"

namespace tukej {

struct LessonPanel {
  ErrorRecord errorRecord;
  std::int16_t lessonNumber = 0;  // 1-44, or 0 for the learner's own file
  char sourceName[255] = {};
  SpeedPanel speeds;
  LessonClock clock;
  ScreenPos modelPos;
  ScreenPos typingPos;
  ScreenPos messagePos;
  ScreenPos hintPos;
  ScreenPos metronomeScalePos;  // the metronome's marker row, above the speed bar
};

}  // namespace tukej
