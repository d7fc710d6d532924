// The choice screen of the exam copy: the text (a built-in one by number, or a learner's file by
// name), the length in minutes and the penalty per error, asked in turn below the list of texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exam/exam_text.hpp"
#include "platform/platform.hpp"

namespace tukej {

struct ExamSetup {
  ExamText text;
  std::int32_t minutes = 10;
  std::int32_t penalty = 10;
};

// The titles of the built-in texts opis-01.txt, opis-02.txt, ... that exist, in order, up to the
// first one missing; each is looked up like the lessons.
std::vector<std::string> builtInExamTitles(const char* dataDirectory);

// False when the learner gave an empty answer for the text: back to the menu.
bool chooseExam(platform::Platform& platform, const char* dataDirectory, ExamSetup& setup);

}  // namespace tukej
