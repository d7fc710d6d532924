// The figures of one typed lesson by the Czech norm: gross and net strokes, accuracy, and the
// level of the state typing exam its pace and accuracy would reach. Accuracy is 100 % less the error
// per cent truncated to hundredths, as the exam counts it, so the figure shown is the figure judged.
#pragma once

#include <cstdint>

namespace tukej {

struct LessonFigures {
  std::int32_t typedChars = 0;
  std::int32_t errors = 0;
  std::int32_t seconds = 1;  // never below 1
  std::int32_t grossStrokes = 0;
  std::int32_t netPerMinute = 0;        // (gross - 10 * errors) * 60 / seconds, truncated, never below 0
  std::int32_t accuracyHundredths = 0;  // 10000 - errorHundredths(errors, gross); 0 without strokes

  double errorRate() const { return typedChars > 0 ? errors * 100.0 / typedChars : 0.0; }
  double accuracy() const { return accuracyHundredths / 100.0; }
};

// The error per cent, errors * 100 / strokes, in hundredths truncated (not rounded); 0 without
// strokes, at most 10000.
std::int32_t errorHundredths(std::int32_t errors, std::int32_t strokes);

// seconds below 1 count as 1.
LessonFigures measureLesson(std::int32_t typedChars, std::int32_t errors, std::int32_t seconds,
                            std::int32_t grossStrokes);

// The exam levels by net strokes per minute, each at an accuracy of at least 99.50 %. A lesson's
// verdict is an estimate only, given from a minute's typing on.
inline constexpr std::int32_t examEstimateSeconds = 60;
enum class ExamLevel : std::uint8_t { none, basic = 1, higher = 2, master = 3 };
inline constexpr std::int32_t examMinimumAccuracy = 9950;  // hundredths of a per cent
inline constexpr std::int32_t examNetPerMinute[] = {0, 200, 300, 400};

struct ExamVerdict {
  ExamLevel level = ExamLevel::none;  // the highest level reached
  bool accuracyShort = false;         // below 99.50 %
  std::int32_t missingNet = 0;        // net strokes per minute short of the basic level
};

ExamVerdict examVerdict(const LessonFigures& figures);

// The words after a count of net strokes in their Czech case, code page 852: "1 čistý úhoz",
// "3 čisté úhozy", "5 čistých úhozů".
const char* netStrokesAfter(std::int32_t count);

}  // namespace tukej
