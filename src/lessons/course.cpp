// The course's table. tools/lessons/course.py reads the rows below as they stand: one lesson a
// line, in this order of fields, the keys as written in the source.
#include "lessons/course.hpp"

#include <cstring>

#include "platform/code_page.hpp"

namespace tukej {

namespace {

using platform::operator""_cp;

// These two name the values of the review field, so that a row can be read without counting its
// fields.
constexpr bool teaches = false;
// A review may still bring keys: lesson 30 brings Y and Z. Its menu label stays "OPAKOVÁNÍ" all
// the same, because menuLabel looks at this flag before the keys.
constexpr bool reviews = true;

// Lessons 26 and 27 bring the capitals typed with the other hand's Shift; capital Y and Z change
// hands between the layouts, so both wait for review lesson 30, where the rule that holds on both
// layouts is said.
// clang-format off
constexpr CourseLesson course[] = {
    {1,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"dfjk"_cp, "dfjk"_cp}, teaches, nullptr},
    {2,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"sl"_cp, "sl"_cp}, teaches, nullptr},
    {3,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"aů"_cp, "aů"_cp}, teaches, nullptr},
    {4,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"gh"_cp, "gh"_cp}, teaches, nullptr},
    {5,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"ru"_cp, "ru"_cp}, teaches, nullptr},
    {6,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"ei,"_cp, "ei,"_cp}, teaches, nullptr},
    {7,  {"CVIC1.TXT",  "CVIC1.TXT"},  {""_cp, ""_cp}, reviews, nullptr},
    {8,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"o."_cp, "o."_cp}, teaches, nullptr},
    {9,  {"CVIC1.TXT",  "CVIC1.TXT"},  {"p"_cp, "p"_cp}, teaches, nullptr},
    {10, {"CVIC1.TXT",  "CVIC1.TXT"},  {""_cp, ""_cp}, reviews, nullptr},
    {11, {"CVIC1.TXT",  "CVIC1.TXT"},  {"t"_cp, "t"_cp}, teaches, nullptr},
    {12, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"z"_cp, "y"_cp}, teaches, nullptr},
    {13, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"úq"_cp, "úq"_cp}, teaches, nullptr},
    {14, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {""_cp, ""_cp}, reviews, nullptr},
    {15, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {""_cp, ""_cp}, reviews, nullptr},
    {16, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"v"_cp, "v"_cp}, teaches, nullptr},
    {17, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"m"_cp, "m"_cp}, teaches, nullptr},
    {18, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {""_cp, ""_cp}, reviews, nullptr},
    {19, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"c"_cp, "c"_cp}, teaches, nullptr},
    {20, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"xw"_cp, "xw"_cp}, teaches, nullptr},
    {21, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {"y"_cp, "z"_cp}, teaches, nullptr},
    {22, {"CVIC2Z.TXT", "CVIC2Y.TXT"}, {""_cp, ""_cp}, reviews, nullptr},
    {23, {"CVIC3.TXT",  "CVIC3.TXT"},  {"b"_cp, "b"_cp}, teaches, nullptr},
    {24, {"CVIC3.TXT",  "CVIC3.TXT"},  {"n"_cp, "n"_cp}, teaches, nullptr},
    {25, {"CVIC3.TXT",  "CVIC3.TXT"},  {""_cp, ""_cp}, reviews, nullptr},
    {26, {"CVIC3.TXT",  "CVIC3.TXT"},  {"QWERTASDFGXCVB"_cp, "QWERTASDFGXCVB"_cp}, teaches, "Pr.VELKÁ"_cp},
    {27, {"CVIC3.TXT",  "CVIC3.TXT"},  {"UIOPHJKLNM"_cp, "UIOPHJKLNM"_cp}, teaches, "Lev.VELKÁ"_cp},
    {28, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ř"_cp, "ř"_cp}, teaches, nullptr},
    {29, {"CVIC3.TXT",  "CVIC3.TXT"},  {"á"_cp, "á"_cp}, teaches, nullptr},
    {30, {"CVIC3.TXT",  "CVIC3.TXT"},  {"YZ"_cp, "YZ"_cp}, reviews, nullptr},
    {31, {"CVIC3.TXT",  "CVIC3.TXT"},  {"č"_cp, "č"_cp}, teaches, nullptr},
    {32, {"CVIC3.TXT",  "CVIC3.TXT"},  {"í"_cp, "í"_cp}, teaches, nullptr},
    {33, {"CVIC3.TXT",  "CVIC3.TXT"},  {""_cp, ""_cp}, reviews, nullptr},
    {34, {"CVIC3.TXT",  "CVIC3.TXT"},  {"š"_cp, "š"_cp}, teaches, nullptr},
    {35, {"CVIC3.TXT",  "CVIC3.TXT"},  {"é"_cp, "é"_cp}, teaches, nullptr},
    {36, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ě"_cp, "ě"_cp}, teaches, nullptr},
    {37, {"CVIC3.TXT",  "CVIC3.TXT"},  {""_cp, ""_cp}, reviews, "OPAK.ěščřáíé"_cp},
    {38, {"CVIC3.TXT",  "CVIC3.TXT"},  {""_cp, ""_cp}, reviews, nullptr},
    {39, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ž"_cp, "ž"_cp}, teaches, nullptr},
    {40, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ý"_cp, "ý"_cp}, teaches, nullptr},
    {41, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ďťňó"_cp, "ďťňó"_cp}, teaches, "ďťňó"_cp},
    {42, {"CVIC3.TXT",  "CVIC3.TXT"},  {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_cp, "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_cp}, teaches, "ŠĎŽ.."_cp},
    {43, {"CVIC3.TXT",  "CVIC3.TXT"},  {"?:!/()"_cp, "?:!/()"_cp}, teaches, "?:!/()"_cp},
    {44, {"CVIC3.TXT",  "CVIC3.TXT"},  {"0123456789%§"_cp, "0123456789%§"_cp}, teaches, "0..9%§"_cp},
};
// clang-format on

static_assert(std::size(course) == lastLesson);

// courseLesson finds a row by its position, so the numbers must run 1, 2, 3 without a gap. The
// size check above catches a missing or extra row; this one catches two rows swapped or a number
// given twice.
constexpr bool numberedInOrder() {
  for (std::size_t i = 0; i < std::size(course); ++i) {
    // The row at index 11 must carry number 12.
    if (course[i].number != static_cast<std::int16_t>(i + 1)) return false;
  }
  return true;
}
static_assert(numberedInOrder());

}  // namespace

// Lesson 12 is course[11]. The number goes straight into the index, so it must lie between 1 and
// lastLesson. The row is a constant, and the reference to it stays valid for the whole run.
const CourseLesson& courseLesson(std::int16_t number) { return course[number - 1]; }

// The size is part of the parameter's type, so a buffer of any other length does not compile and
// the zero has its place after labelCapacity characters.
void menuLabel(std::int16_t number, Layout layout, char (&out)[labelCapacity + 1]) {
  const CourseLesson& lesson = courseLesson(number);
  // The row's own label comes first, ahead of the review flag: lesson 37 is a review and still
  // shows its own text. What is left as null is a teaching lesson without a label, whose keys are
  // spelled out below.
  const char* label = lesson.label != nullptr ? lesson.label : lesson.review ? "OPAKOVÁNÍ"_cp : nullptr;
  if (label != nullptr) {
    // strncpy writes no zero when the text fills all the characters it may copy. "OPAK.ěščřáíé"
    // has exactly 12 in the code page, so without the next line it would run on past the buffer.
    std::strncpy(out, label, labelCapacity);
    out[labelCapacity] = 0;
    return;
  }
  // The keys one by one, a space between them: "d f j k".
  int length = 0;
  // One byte is one character in code page 852, so stepping by char never splits an accented
  // letter. The layout matters here: lesson 12 shows z on QWERTZ and y on QWERTY.
  for (const char* key = lesson.keys[layoutIndex(layout)]; *key != 0; ++key) {
    // The first key costs one character, a later one two, its space included. Six keys take 11; a
    // seventh would need 13 of the 12 and ends the loop. Testing before either is written means no
    // label ends in a lone space, but longer key lists are cut without notice, so such a lesson
    // needs a label of its own, as 26 and 27 have.
    if (length + (length > 0 ? 2 : 1) > labelCapacity) break;
    if (length > 0) out[length++] = ' ';
    out[length++] = *key;
  }
  // The length never exceeds labelCapacity, so this zero falls inside out; with no keys it makes
  // the label empty.
  out[length] = 0;
}

}  // namespace tukej
