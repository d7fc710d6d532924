// The lesson screen record: the error record, the lesson shown, the speeds, the lesson clock and
// the screen position of every field, captured by drawFrame while it writes the template.
#pragma once

#include <cstdint>

#include "platform/types.hpp"
#include "stats/error_record.hpp"

namespace tukej {

struct LessonPanel {
  ErrorRecord errorRecord;
  std::int16_t lessonNumber = 0;  // 1-44, or 0 for the learner's own file
  char sourceName[255] = {};
  std::int16_t minSpeed = 0;
  std::int16_t averageSpeed = 0;
  std::int16_t maxSpeed = 0;
  std::int16_t clockStartHour = 0;
  std::int16_t clockStartMinute = 0;
  std::int16_t clockStartSecond = 0;
  std::int16_t clockStarted = 0;
  ScreenPos modelPos;
  ScreenPos typingPos;
  ScreenPos messagePos;
  ScreenPos speedFiguresPos;
  ScreenPos speedBarPos;
  ScreenPos hintPos;
  ScreenPos metronomeScalePos;
  ScreenPos clockPos;
};

}  // namespace tukej
