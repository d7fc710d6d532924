// The exam copy's figures and verdict.
#include "exam/exam_figures.hpp"

#include <iterator>

#include "layout/presses.hpp"

namespace tukej {

namespace {

// Net strokes a minute and error hundredths each exam grade asks for, best grade first.
struct GradeRule {
  std::int32_t netPerMinute;
  std::int32_t errorHundredths;
};
constexpr GradeRule gradeRules[] = {{240, 15}, {220, 30}, {examLevels[0], examMaximumErrorHundredths}};

}  // namespace

std::int32_t examLevel(std::int32_t net, std::int32_t errorHundredths) {
  if (errorHundredths > examMaximumErrorHundredths) return 0;
  // Levels are stored lowest first, so walking backwards returns the highest one reached: net 350
  // within the error limit gives 300.
  for (auto level = std::rbegin(examLevels); level != std::rend(examLevels); ++level) {
    if (net >= *level) return *level;
  }
  return 0;
}

std::int32_t examGrade(std::int32_t net, std::int32_t errorHundredths) {
  for (int grade = 0; grade < 3; ++grade) {
    const GradeRule& rule = gradeRules[grade];
    // Both limits of a rule must hold, so errors alone can cost a grade: net 245 at 0.20 % fails
    // the first rule (at most 0.15 %) and gets grade 2.
    if (net >= rule.netPerMinute && errorHundredths <= rule.errorHundredths) return grade + 1;
  }
  return 0;
}

ExamFigures examFigures(std::int32_t strokes, std::int32_t errors, std::int32_t seconds, std::int32_t penalty,
                        bool verdictDue) {
  ExamFigures figures;
  figures.strokes = strokes;
  figures.errors = errors;
  // Keeps the division below from dividing by zero.
  figures.seconds = seconds < 1 ? 1 : seconds;
  figures.penalty = penalty;
  // Widened to 64 bits before multiplying, so neither the penalty nor the factor 60 overflows.
  // 2400 strokes, 5 errors, penalty 10 and 600 seconds give 2350 * 60 / 600 = 235.
  const std::int64_t net = (std::int64_t{strokes} - std::int64_t{penalty} * errors) * 60 / figures.seconds;
  figures.netPerMinute = net < 0 ? 0 : static_cast<std::int32_t>(net);
  figures.errorHundredths = errorHundredths(errors, strokes);
  figures.verdictDue = verdictDue;
  figures.tooManyErrors = figures.errorHundredths > examMaximumErrorHundredths;
  // Set before the early return, so the shortfall is known even without a verdict; level and grade
  // then stay 0.
  figures.missingNet = figures.netPerMinute < examLevels[0] ? examLevels[0] - figures.netPerMinute : 0;
  if (!verdictDue || figures.tooManyErrors) return figures;
  figures.level = examLevel(figures.netPerMinute, figures.errorHundredths);
  figures.grade = examGrade(figures.netPerMinute, figures.errorHundredths);
  return figures;
}

bool lengthEarnsVerdict(std::int32_t minutes) { return minutes == 10 || minutes == 20; }

std::int32_t copyStrokes(Layout layout, std::string_view copy) {
  std::int32_t strokes = 0;
  // The cast to unsigned keeps code page bytes above 127 from turning negative where char is
  // signed.
  for (const char c : copy) strokes += c == '\n' || c == ' ' ? 1 : strokesOf(layout, static_cast<std::uint8_t>(c));
  return strokes;
}

}  // namespace tukej
