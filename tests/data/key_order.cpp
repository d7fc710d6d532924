// The checks' view of the course's table: its code page 852 keys as Unicode, its files gathered.
#include "data/key_order.hpp"

#include <algorithm>

#include "lessons/course.hpp"
#include "platform/code_page.hpp"

namespace tukej::course {
namespace {

// Turns a lesson number and a layout letter into lookups in the course table. 'Y' means QWERTY
// here and any other letter QWERTZ. Key sets grow by merging the lessons from 1 upwards, and the
// file list comes from asking for the file of each lesson on both layouts.
Layout layoutOf(char variant) { return variant == 'Y' ? Layout::qwerty : Layout::qwertz; }

}  // namespace

KeySet newKeys(int lesson, char variant) {
  KeySet keys;
  for (const char* key = lessonKeys(static_cast<std::int16_t>(lesson), layoutOf(variant)); *key != 0; ++key) {
    keys.insert(platform::toUnicode(static_cast<std::uint8_t>(*key)));
  }
  return keys;
}

KeySet allowedKeys(int lesson, char variant) {
  KeySet keys{U' '};
  for (int n = 1; n <= lesson; ++n) keys.merge(newKeys(n, variant));
  return keys;
}

std::vector<LessonFile> lessonFiles() {
  std::vector<LessonFile> files;
  for (std::int16_t lesson = 1; lesson <= lastLesson; ++lesson) {
    for (const char variant : {'Z', 'Y'}) {
      const std::string name = fileOf(lesson, variant);
      auto file = std::ranges::find(files, name, &LessonFile::name);
      if (file == files.end()) file = files.insert(files.end(), LessonFile{name, "", {}});
      if (file->variants.find(variant) == std::string::npos) file->variants += variant;
      // A file shared by both layouts comes up twice in a row for one lesson, so comparing with
      // the last number drops the repeat.
      if (file->lessons.empty() || file->lessons.back() != lesson) file->lessons.push_back(lesson);
    }
  }
  return files;
}

std::string fileOf(int lesson, char variant) {
  return lessonFile(static_cast<std::int16_t>(lesson), layoutOf(variant));
}

}  // namespace tukej::course
