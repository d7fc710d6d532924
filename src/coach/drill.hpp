// The drill of missed keys: about ten lines made of the words of the lesson just typed that hold
// its most-missed characters, a word with more misses coming more often. Built in memory.
#pragma once

#include <cstdint>

#include "coach/key_record.hpp"
#include "lessons/lesson_text.hpp"

namespace tukej {

struct Drill {
  static constexpr int maxLines = 10;
  static constexpr int lineWidth = 67;

  char lines[maxLines][lineWidth + 1] = {};
  int lineCount = 0;
};

// Builds the drill from the lines of source (as the learner types them) for the missed
// characters; the same input gives the same drill.
void buildDrill(const LessonText& source, const Miss* misses, int missCount, Drill& drill);

}  // namespace tukej
