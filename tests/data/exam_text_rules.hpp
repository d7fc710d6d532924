// The rules every built-in text of the exam copy keeps: UTF-8, a title line, an empty line and
// paragraphs one empty line apart; lines of at most 67 characters with no blank at either end,
// broken where Czech typesetting allows (not after a one-letter preposition or conjunction, not
// before a dash or a per cent sign); a body of 4,000 to 6,000 characters that both Czech layouts
// type; and the signs a copy drills: a capital, a digit, a per cent sign after a number and a
// space, a colon, a question or exclamation mark, a dash between spaces, and quotation marks in
// pairs within each paragraph.
#pragma once

#include <string>
#include <vector>

#include "data/course_rules.hpp"

namespace tukej::course {

// A text decoded from UTF-8 into Unicode lines without their line feeds (both layouts read it);
// broken sequences are left out of the lines and reported, as is a last line without a line feed.
struct ExamText {
  CourseFile file;
  std::vector<std::string> decodingProblems;
};

ExamText decodeExamText(const std::string& name, const std::string& bytes);

// Every broken rule, decoding included, as a message naming the file and the line where there is
// one; empty when all hold.
std::vector<std::string> examTextProblems(const ExamText& text);

// The Czech letters with a diacritic that none of the texts holds, of all the small ones and the
// capitals that begin words: Č, Ř, Š, Ž and Ú.
std::u32string missingLetters(const std::vector<ExamText>& texts);

}  // namespace tukej::course
