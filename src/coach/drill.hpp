// The drill of missed keys: up to ten different lines of the words of the lesson just typed, every
// second word drilling one of its most-missed characters (the more missed, the more often) and the
// lesson's other words between them. Built in memory.
#pragma once

#include <cstdint>

#include "coach/key_record.hpp"
#include "layout/keyboard.hpp"
#include "lessons/lesson_text.hpp"
#include "platform/types.hpp"

namespace tukej {

struct Drill {
  static constexpr int maxLines = 10;
  static constexpr int lineWidth = 67;

  char lines[maxLines][lineWidth + 1] = {};
  int lineCount = 0;
};

// Builds the drill from the lines of source (as the learner types them) for the missed
// characters, of words the layout types; the same input gives the same drill. A line
// holds no word more than three times, and at least four different words when the lesson has
// them. Words lose the sentence marks at their end (. , ? ! : ;) and a sentence's capital unless
// that is a missed character; a missed mark is drilled after words, a missed space between them.
void buildDrill(const LessonText& source, const Miss* misses, int missCount, Layout layout, Drill& drill);

}  // namespace tukej
