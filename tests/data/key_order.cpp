// The key table of the course. Lessons 26 and 27 bring the capitals typed with the other hand's
// Shift; capital Y and Z change hands between the layouts, so both wait for review lesson 30,
// where the rule that holds on both layouts is said.
#include "data/key_order.hpp"

namespace tukej::course {
namespace {

struct LessonKeys {
  int lesson;
  const char32_t* qwertz;
  const char32_t* qwerty;
};

const LessonKeys keyTable[] = {
    {1, U"dfjk", U"dfjk"},
    {2, U"sl", U"sl"},
    {3, U"aů", U"aů"},
    {4, U"gh", U"gh"},
    {5, U"ru", U"ru"},
    {6, U"ei,", U"ei,"},
    {8, U"o.", U"o."},
    {9, U"p", U"p"},
    {11, U"t", U"t"},
    {12, U"z", U"y"},
    {13, U"úq", U"úq"},
    {16, U"v", U"v"},
    {17, U"m", U"m"},
    {19, U"c", U"c"},
    {20, U"xw", U"xw"},
    {21, U"y", U"z"},
    {23, U"b", U"b"},
    {24, U"n", U"n"},
    {26, U"QWERTASDFGXCVB", U"QWERTASDFGXCVB"},
    {27, U"UIOPHJKLNM", U"UIOPHJKLNM"},
    {28, U"ř", U"ř"},
    {29, U"á", U"á"},
    {30, U"YZ", U"YZ"},
    {31, U"č", U"č"},
    {32, U"í", U"í"},
    {34, U"š", U"š"},
    {35, U"é", U"é"},
    {36, U"ě", U"ě"},
    {39, U"ž", U"ž"},
    {40, U"ý", U"ý"},
    {41, U"ďťňó", U"ďťňó"},
    {42, U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"},
    {43, U"?:!/()", U"?:!/()"},
    {44, U"0123456789%§", U"0123456789%§"},
};

}  // namespace

KeySet newKeys(int lesson, char variant) {
  KeySet keys;
  for (const LessonKeys& row : keyTable) {
    if (row.lesson != lesson) continue;
    for (const char32_t* k = variant == 'Z' ? row.qwertz : row.qwerty; *k != 0; ++k) keys.insert(*k);
  }
  return keys;
}

KeySet allowedKeys(int lesson, char variant) {
  KeySet keys{U' '};
  for (int n = 1; n <= lesson; ++n) keys.merge(newKeys(n, variant));
  return keys;
}

}  // namespace tukej::course
