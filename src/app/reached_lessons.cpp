// Reading the lessons reached.
#include "app/reached_lessons.hpp"

#include <cstring>
#include <utility>

#include "app/lesson_files.hpp"
#include "lessons/course.hpp"
#include "text/text_storage.hpp"

namespace tukej {

// Loads the lessons one by one into the caller's scratch text, counts their characters and, when
// asked, copies their lines into lines_. From there linesInto deals them out, so it has lines to
// give only after a read with LessonLines::kept. Each read drops the lines of the one before and
// overwrites scratch.
void ReachedLessons::read(platform::Platform& platform, Layout layout, std::int16_t highest,
                          const ProgramOptions& options, LessonText& scratch, CourseShares& shares, LessonLines lines) {
  // A lesson skipped below keeps these cleared shares.
  shares.ofLesson.fill(CharacterShares{});
  lines_ = {};
  std::array<double, 256> all{};
  TextStorage<80> hint;
  for (std::int16_t lesson = 1; lesson <= highest && lesson <= lastLesson; ++lesson) {
    platform::TextFile file(platform);
    if (!openLessonFile(file, lessonFile(lesson, layout), true, options)) continue;
    char marker[16];
    lessonMarker(lesson, marker);
    scratch.loadLesson(file, marker, hint.buffer, lessonFile(lesson, layout));
    file.close();
    std::array<double, 256> counts{};
    // Valid for this pass only, as the next emplace_back may move the vectors; a skipped lesson
    // adds no entry, so positions in lines_ are not lesson numbers.
    std::vector<std::string>* kept = lines == LessonLines::kept ? &lines_.emplace_back() : nullptr;
    for (int line = 0; line < scratch.lineCount; ++line) {
      std::string text(scratch.line(line), strnlen(scratch.line(line), LessonText::shownChars));
      countCharacters(text.c_str(), counts);
      if (kept != nullptr) kept->push_back(std::move(text));
    }
    for (std::size_t c = 0; c < all.size(); ++c) all[c] += counts[c];
    shares.ofLesson[static_cast<std::size_t>(lesson)] = sharesOf(counts);
  }
  // Entry 0 is taken from the summed counts, so a longer lesson weighs more.
  shares.ofLesson[0] = sharesOf(all);
}

void ReachedLessons::linesInto(LessonText& text) const {
  text.reset();
  TextStorage<LessonText::slotSize> line;
  // Lessons A with 3 lines and B with 1 give A0, B0, A1, A2; at 3 neither has a line and the loop
  // ends.
  for (std::size_t at = 0; text.lineCount < LessonText::maxLines; ++at) {
    bool any = false;
    for (const std::vector<std::string>& lines : lines_) {
      if (at >= lines.size() || text.lineCount >= LessonText::maxLines) continue;
      any = true;
      line.buffer.assign(lines[at].c_str());
      text.addLine(line.buffer);
    }
    if (!any) return;
  }
}

}  // namespace tukej
