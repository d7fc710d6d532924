// The program's global objects, in the order they are built before the entry point runs: the
// lesson screen record, the speed meter, the metronome (which installs the tick handler), the
// coach's record of the run, and last the lesson text store, so that the pages it leaves unwritten
// lie at the end. Destroyed in reverse, so the tick handler is removed on every way out.
#pragma once

#include "coach/coach.hpp"
#include "lessons/lesson_text.hpp"
#include "metronome/metronome.hpp"
#include "platform/platform.hpp"
#include "screen/lesson_panel.hpp"
#include "stats/speed_meter.hpp"

namespace tukej {

struct Tutor {
  explicit Tutor(platform::Platform& platform) : metronome(platform) {}

  LessonPanel lessonPanel;
  SpeedMeter speedMeter;
  Metronome metronome;
  Coach coach;
  LessonText lessonText;
};

}  // namespace tukej
