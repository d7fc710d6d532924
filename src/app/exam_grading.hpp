// An exam copy graded into its result: the errors against the model and the figures with the
// verdict, the one way both the copy screen and the teachers' grader reach the rows they show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/exam_result.hpp"
#include "layout/keyboard.hpp"

namespace tukej {

// What a copy is graded against and how it ended.
struct ExamCopyTerms {
  std::string title;
  std::string_view model;  // the text's body, without its title
  std::int32_t minutes = 10;
  std::int32_t penalty = 10;
  Layout layout = Layout::qwertz;
  std::size_t rowWidth = 0;  // the copy's rows for the error list; 0 keeps its lines whole
  ExamEnd end = ExamEnd::timeUp;
  std::int32_t seconds = 0;  // the time the copy ran, counted for a copy that ended before its length
  // A copy graded from a file has no Enter at the end of the text: its reaching the model's last
  // word stands for finishing.
  bool wholeTextEarnsVerdict = false;
};

ExamResult gradeExamCopy(const ExamCopyTerms& terms, std::string_view copy);

}  // namespace tukej
