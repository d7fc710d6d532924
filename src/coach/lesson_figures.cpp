// Net strokes, accuracy and the exam verdict of one lesson.
#include "coach/lesson_figures.hpp"

#include "platform/code_page.hpp"

namespace tukej {

using platform::operator""_cp;

LessonFigures measureLesson(std::int32_t typedChars, std::int32_t errors, std::int32_t seconds,
                            std::int32_t grossStrokes) {
  LessonFigures figures;
  figures.typedChars = typedChars;
  figures.errors = errors;
  figures.seconds = seconds < 1 ? 1 : seconds;
  figures.grossStrokes = grossStrokes;
  // The sum is done in 64 bits so that the multiplications cannot overflow: 900 strokes with 5
  // errors in 180 seconds give 850 * 60 / 180 = 283.
  const std::int64_t net = (static_cast<std::int64_t>(grossStrokes) - std::int64_t{10} * errors) * 60 / figures.seconds;
  figures.netPerMinute = net < 0 ? 0 : static_cast<std::int32_t>(net);
  if (grossStrokes > 0) figures.accuracyHundredths = 10000 - errorHundredths(errors, grossStrokes);
  return figures;
}

std::int32_t errorHundredths(std::int32_t errors, std::int32_t strokes) {
  if (strokes <= 0 || errors <= 0) return 0;
  // The cap keeps accuracy from going negative when errors outnumber strokes. Below it, 7 errors
  // in 1300 strokes give 53, so an accuracy of 9947, just short of the exam's minimum.
  if (errors >= strokes) return 10000;
  return static_cast<std::int32_t>(std::int64_t{errors} * 10000 / strokes);
}

const char* netStrokesAfter(std::int32_t count) {
  if (count == 1) return "čistý úhoz"_cp;
  if (count >= 2 && count <= 4) return "čisté úhozy"_cp;
  return "čistých úhozů"_cp;
}

ExamVerdict examVerdict(const LessonFigures& figures) {
  ExamVerdict verdict;
  verdict.accuracyShort = figures.accuracyHundredths < examMinimumAccuracy;
  if (!verdict.accuracyShort) {
    // Going from the highest level down, the first threshold met is the best one; with none met,
    // or accuracy short, the level stays none.
    for (int level = 3; level >= 1; --level) {
      if (figures.netPerMinute >= examNetPerMinute[level]) {
        verdict.level = static_cast<ExamLevel>(level);
        break;
      }
    }
  }
  // This is set whatever the accuracy, so a lesson can fall short on both counts: 150 net leaves
  // 50 missing.
  if (figures.netPerMinute < examNetPerMinute[1]) verdict.missingNet = examNetPerMinute[1] - figures.netPerMinute;
  return verdict;
}

}  // namespace tukej
