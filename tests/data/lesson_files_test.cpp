// Checks the built-in lesson files (code page 852 bytes): their markers and line bounds, the key
// table's end, and that the real loader stores every line as written.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/key_order.hpp"
#include "lessons/course.hpp"
#include "lessons/lesson_text.hpp"
#include "platform/text_file.hpp"
#include "text/text_buffer.hpp"

namespace tukej {
namespace {

// Reads the lesson files with a small parser of its own and holds the result against both the
// course table and the real loader. Lines are cut from the raw bytes, and marker lines then split
// them into lessons of one hint and its text. Two plain tests check the marker order and the key
// table as a whole. The parameterized fixture parses the file again for each lesson and layout, so
// its tests share no state.
constexpr int lessonCount = lastLesson;
constexpr std::size_t maxText = 67;
constexpr std::size_t minLines = 15;
constexpr std::size_t maxLines = 30;

std::string dataPath(const std::string& file) { return std::string(TUKEJ_SOURCE_DIR "/data/") + file; }

std::vector<std::string> readLines(const std::string& file) {
  std::ifstream in(dataPath(file), std::ios::binary);
  EXPECT_TRUE(in) << file << " cannot be read";
  // Binary mode and a byte-wise read keep carriage returns and code page 852 bytes as they are in
  // the file, which the carriage return check and the length bounds rely on.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t end = bytes.find('\n', begin);
    EXPECT_NE(end, std::string::npos) << file << ": the last line has no line feed";
    // Without this break, end + 1 would wrap round to 0 and the loop would start again from the
    // first line. The unfinished last line is left out of the result.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// The lesson number of a line holding "$LEKCE:" anywhere (0 without its two digits), or -1.
int markerNumber(const std::string& line) {
  const std::size_t at = line.find("$LEKCE:");
  if (at == std::string::npos) return -1;
  // The marker text takes seven characters and the digits two more, so "$LEKCE:7" at position 0
  // has size 8, less than 9, and gives 0.
  if (at + 9 > line.size()) return 0;
  const char tens = line[at + 7];
  const char ones = line[at + 8];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
  return (tens - '0') * 10 + (ones - '0');
}

std::string markerOf(int lesson) { return "$LEKCE:" + std::string(lesson < 10 ? "0" : "") + std::to_string(lesson); }

struct Lesson {
  std::string hint;
  std::vector<std::string> text;
};

// The lessons of a file by number, as the lines after each marker line; the marker must be the
// whole line.
std::map<int, Lesson> lessonsOf(const std::string& file) {
  std::map<int, Lesson> lessons;
  Lesson* current = nullptr;
  bool wantHint = false;
  for (const std::string& line : readLines(file)) {
    if (const int number = markerNumber(line); number >= 0) {
      // Rebuilding the marker from its number catches anything extra on the line: "$LEKCE:071" is
      // read as 7 and differs from "$LEKCE:07". A marker without two digits gives 0 and differs
      // from "$LEKCE:00".
      EXPECT_EQ(line, markerOf(number)) << file;
      // The pointer stays valid while later lessons are inserted, because a std::map does not move
      // its elements. A repeated number would reopen the same lesson, replace its hint and add to
      // its text; the marker order test reports such a repeat.
      current = &lessons[number];
      wantHint = true;
    } else if (current == nullptr) {
      ADD_FAILURE() << file << ": a line before the first marker: " << line;
    } else if (wantHint) {
      current->hint = line;
      wantHint = false;
    } else {
      current->text.push_back(line);
    }
  }
  return lessons;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

TEST(LessonFiles, EachFileHoldsItsLessonsOnceAndInOrder) {
  const std::vector<course::LessonFile> files = course::lessonFiles();
  ASSERT_EQ(files.size(), 4u);
  for (const course::LessonFile& f : files) {
    std::vector<int> markers;
    for (const std::string& line : readLines(f.name)) {
      EXPECT_EQ(line.find('\r'), std::string::npos) << f.name << ": a carriage return";
      if (const int number = markerNumber(line); number >= 0) markers.push_back(number);
    }
    // Comparing whole sequences finds a missing, repeated, misplaced or foreign marker in one
    // step.
    EXPECT_EQ(markers, f.lessons) << f.name;
  }
}

TEST(LessonFiles, KeyTableTeachesBothLayoutsTheSameKeysByTheEnd) {
  const course::KeySet z = course::allowedKeys(lessonCount, 'Z');
  EXPECT_EQ(z, course::allowedKeys(lessonCount, 'Y'));
  for (const char32_t* letters :
       {U"abcdefghijklmnopqrstuvwxyz", U"ABCDEFGHIJKLMNOPQRSTUVWXYZ", U"áčďéěíňóřšťúůýž", U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"}) {
    for (const char32_t* c = letters; *c != 0; ++c) EXPECT_TRUE(z.contains(*c)) << static_cast<std::uint32_t>(*c);
  }
  // The sets are cumulative, so a key absent at lesson 25 is brought by none of lessons 1 to 25.
  // These lines pin the earliest point at which a few keys may appear.
  EXPECT_FALSE(course::allowedKeys(25, 'Z').contains(U'A'));
  EXPECT_FALSE(course::allowedKeys(29, 'Z').contains(U'Z'));
  EXPECT_FALSE(course::allowedKeys(29, 'Y').contains(U'Y'));
  EXPECT_FALSE(course::allowedKeys(41, 'Z').contains(U'Š'));
  EXPECT_FALSE(course::allowedKeys(42, 'Y').contains(U'?'));
  EXPECT_FALSE(course::allowedKeys(43, 'Y').contains(U'1'));
}

struct LessonCase {
  int lesson;
  char variant;
};

void PrintTo(const LessonCase& c, std::ostream* os) { *os << "lesson " << c.lesson << " on " << c.variant; }

std::vector<LessonCase> everyLesson() {
  std::vector<LessonCase> cases;
  for (char variant : {'Z', 'Y'}) {
    for (int n = 1; n <= lessonCount; ++n) cases.push_back({n, variant});
  }
  return cases;
}

class EveryLesson : public ::testing::TestWithParam<LessonCase> {
 protected:
  void SetUp() override {
    file = course::fileOf(GetParam().lesson, GetParam().variant);
    const auto lessons = lessonsOf(file);
    const auto found = lessons.find(GetParam().lesson);
    // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
    // lesson that was found.
    ASSERT_NE(found, lessons.end()) << file << " has no " << markerOf(GetParam().lesson);
    lesson = found->second;
  }

  std::string file;
  Lesson lesson;
};

TEST_P(EveryLesson, LinesFitTheScreenAndSurviveCleaning) {
  // The hint must have a character before front() and back() are called on it below; the same
  // holds for each text line in the loop.
  ASSERT_FALSE(lesson.hint.empty());
  EXPECT_GE(lesson.text.size(), minLines);
  EXPECT_LE(lesson.text.size(), maxLines);
  for (const std::string& line : lesson.text) {
    ASSERT_FALSE(line.empty()) << "an empty text line";
    EXPECT_LE(line.size(), maxText) << line;
    EXPECT_FALSE(isBlank(line.front()) || isBlank(line.back())) << "[" << line << "]";
  }
  EXPECT_FALSE(isBlank(lesson.hint.front()) || isBlank(lesson.hint.back())) << "[" << lesson.hint << "]";
}

TEST_P(EveryLesson, LoadsThroughTheLoaderLineForLine) {
  const std::string path = dataPath(file);
  platform::TextFile text;
  ASSERT_TRUE(text.open(path.c_str()));
  const auto store = std::make_unique<LessonText>();
  std::array<char, 81> hintStorage{};
  TextBuffer hint(hintStorage.data(), 80);
  store->loadLesson(text, markerOf(GetParam().lesson).c_str(), hint, path.c_str());

  // The loader is expected to hand over the hint with a line feed at its end, while the text lines
  // fetched below come without one.
  EXPECT_STREQ(hintStorage.data(), (lesson.hint + "\n").c_str());
  ASSERT_EQ(store->lineCount, static_cast<std::int16_t>(lesson.text.size()));
  std::size_t total = 0;
  for (const std::string& line : lesson.text) total += line.size();
  // The total counts characters without line feeds. At the upper bounds it is 30 lines of 67, or
  // 2010, which fits the 16-bit counter.
  EXPECT_EQ(store->totalChars, static_cast<std::int16_t>(total));
  std::array<char, 81> lineStorage{};
  TextBuffer fetched(lineStorage.data(), 80);
  for (std::size_t i = 0; i < lesson.text.size(); ++i) {
    // The first line is fetched before any nextLine(), so the step forward has to come after the
    // comparison.
    EXPECT_EQ(store->fetchCurrentLine(fetched), static_cast<std::int16_t>(lesson.text[i].size()));
    EXPECT_STREQ(lineStorage.data(), lesson.text[i].c_str()) << "line " << i + 1;
    store->nextLine();
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, EveryLesson, ::testing::ValuesIn(everyLesson()),
                         [](const ::testing::TestParamInfo<LessonCase>& param) {
                           // Test names may hold just letters, digits and underscores, so the
                           // seven characters "$LEKCE:" are cut off: lesson 7 on QWERTZ becomes
                           // "Z_07".
                           return std::string(1, param.param.variant) + "_" + markerOf(param.param.lesson).substr(7);
                         });

}  // namespace
}  // namespace tukej
