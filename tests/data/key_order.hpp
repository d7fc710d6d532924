// The course's table (lessons/course) as the checks of the lesson files read it: the keys each
// lesson brings on QWERTZ ('Z') and on QWERTY ('Y') as Unicode characters, and the files that hold
// the lessons; a lesson that brings no key is a review.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace tukej::course {

using KeySet = std::set<char32_t>;

// The keys a lesson brings on one layout.
KeySet newKeys(int lesson, char variant);

// The space and every key taught up to and including the lesson on one layout.
KeySet allowedKeys(int lesson, char variant);

// The built-in lesson files in the course's order, each with the layouts that read it ("ZY",
// "Z" or "Y") and the numbers of its lessons.
struct LessonFile {
  std::string name;
  std::string variants;
  std::vector<int> lessons;
};
std::vector<LessonFile> lessonFiles();

// The file that holds a lesson on one layout.
std::string fileOf(int lesson, char variant);

}  // namespace tukej::course
