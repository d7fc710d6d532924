// The errors and figures of an exam copy, put together into its result.
#include "app/exam_grading.hpp"

#include <utility>

#include "exam/exam_figures.hpp"
#include "exam/grader.hpp"

namespace tukej {

// Copies the terms into the result, grades the copy against the model and then works out the
// figures; the grading comes first because the error count and the whole-text test both feed them.
ExamResult gradeExamCopy(const ExamCopyTerms& terms, std::string_view copy) {
  ExamResult result;
  result.title = terms.title;
  result.minutes = terms.minutes;
  result.end = terms.end;
  GradedCopy graded = gradeCopy(terms.model, copy, terms.rowWidth);
  result.errors = std::move(graded.errors);
  const bool wholeText = graded.modelWords > 0 && graded.modelWordsReached == graded.modelWords;
  // Finishing earns a verdict at any length, ending early at none.
  const bool verdictDue = terms.end == ExamEnd::finished ||
                          (terms.end == ExamEnd::timeUp &&
                           (lengthEarnsVerdict(terms.minutes) || (terms.wholeTextEarnsVerdict && wholeText)));
  // A copy stopped by the clock counts its full length, 10 minutes as 600 seconds, whatever
  // terms.seconds holds.
  const std::int32_t secondsCounted = terms.end == ExamEnd::timeUp ? terms.minutes * 60 : terms.seconds;
  result.figures = examFigures(copyStrokes(terms.layout, copy), static_cast<std::int32_t>(result.errors.size()),
                               secondsCounted, terms.penalty, verdictDue);
  return result;
}

}  // namespace tukej
