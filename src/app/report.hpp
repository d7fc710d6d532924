// The end-of-lesson report and the closing notice, both plain text on a cleared screen.
#pragma once

#include "app/tutor.hpp"
#include "platform/platform.hpp"

namespace tukej {

// Lesson, length, keys typed and, when any were, errors with their rate and the speed per minute;
// returns once Enter has been pressed.
void printReport(platform::Platform& platform, const Tutor& tutor);

// The box about the program, left on the screen when the program ends.
void printClosingNotice(platform::Console& console);

}  // namespace tukej
