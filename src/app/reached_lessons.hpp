// The course's lessons the learner has reached, read from their files: how often each character
// comes in each of them, for the miss rates of the progress screen, and their lines, for the drill
// of the keys that keep going wrong.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "lessons/lesson_text.hpp"
#include "platform/platform.hpp"
#include "progress/progress_model.hpp"

namespace tukej {

// Whether a read keeps the lessons' lines: only the drill needs them, and on the heap their 80 kB
// or so would stay written for the rest of the run.
enum class LessonLines { dropped, kept };

class ReachedLessons {
 public:
  // Reads lessons 1 to highest on the layout through scratch, their characters' shares into
  // shares, and their lines where asked; a file that does not open leaves its lesson out. The
  // shares (92 kB) are the caller's, to be kept only while they are needed.
  void read(platform::Platform& platform, Layout layout, std::int16_t highest, const ProgramOptions& options,
            LessonText& scratch, CourseShares& shares, LessonLines lines);

  // The lessons' lines into text, as many as it holds, each lesson giving its lines in turn with
  // the others, so that every lesson reached has its words in it.
  void linesInto(LessonText& text) const;

 private:
  std::vector<std::vector<std::string>> lines_;  // by lesson read
};

}  // namespace tukej
