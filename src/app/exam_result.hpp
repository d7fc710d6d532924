// The result of an exam copy: its figures, the verdict and the list of errors, as rows of code
// page 852 text of at most 80 columns, shown on the result screen and printed for teachers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exam/exam_figures.hpp"
#include "exam/grader.hpp"
#include "platform/platform.hpp"

namespace tukej {

enum class ExamEnd : unsigned char {
  timeUp,      // the length ran out
  endedEarly,  // Esc, then Enter
  finished,    // Enter at the end of the text's last paragraph
};

struct ExamResult {
  std::string title;
  std::int32_t minutes = 10;
  ExamEnd end = ExamEnd::timeUp;
  ExamFigures figures;
  std::vector<ExamError> errors;
};

// The rows above the error list: text, length, figures, verdict, and the list's heading.
std::vector<std::string> examSummaryRows(const ExamResult& result);

// "ř. 3: přijel → prijel", cut at 80 columns.
std::string examErrorRow(const ExamError& error);

// The result screen: the summary, the error list paged with PgUp and PgDn when it is longer than
// the screen; returns on Enter.
void showExamResult(platform::Platform& platform, const ExamResult& result);

}  // namespace tukej
