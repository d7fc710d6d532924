// The lesson loader and text store on small lesson files written into a temporary directory.
#include "lessons/lesson_text.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/temporary_directory.hpp"

#include <unistd.h>

namespace tukej {
namespace {

namespace fs = std::filesystem;

// The test program's own directory for its lesson files, removed when the program ends.
const fs::path& fixtureDir() {
  static const fixtures::TemporaryDirectory dir;
  return dir.path();
}

std::string writeFixture(const std::string& content) {
  static int count = 0;
  const fs::path path = fixtureDir() / ("lesson" + std::to_string(++count) + ".txt");
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

// A store loaded from content, with the hint as loaded and the stored lines as strings.
struct Loaded {
  std::unique_ptr<LessonText> store = std::make_unique<LessonText>();
  std::string hint;

  std::vector<std::string> lines() const {
    std::vector<std::string> stored;
    for (int i = 0; i < store->lineCount; ++i) stored.emplace_back(store->line(i));
    return stored;
  }
};

void loadInto(LessonText& store, std::string& hintOut, const std::string& content, const char* marker,
              const char* sourceName = "moje.txt") {
  platform::TextFile file;
  ASSERT_TRUE(file.open(writeFixture(content).c_str()));
  char hintStorage[81];
  TextBuffer hint(hintStorage, 80);
  hint.assign("stale hint");
  store.loadLesson(file, marker, hint, sourceName);
  hintOut.assign(hint.text, hint.length());
}

Loaded load(const std::string& content, const char* marker, const char* sourceName = "moje.txt") {
  Loaded loaded;
  loadInto(*loaded.store, loaded.hint, content, marker, sourceName);
  return loaded;
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

// Letters without blanks, so a cut between pieces shows where it fell.
std::string letters(std::size_t n, std::size_t from = 0) {
  std::string s;
  for (std::size_t i = from; i < from + n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

struct LoadCase {
  const char* name;
  std::string content;
  const char* marker;
  std::vector<std::string> lines;
  int totalChars;
  std::string hint;
};

class LoadLesson : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadLesson, StoresTheCleanedLinesAndTheHint) {
  const LoadCase& c = GetParam();
  const Loaded loaded = load(c.content, c.marker);
  EXPECT_EQ(loaded.lines(), c.lines);
  EXPECT_EQ(loaded.store->totalChars, c.totalChars);
  EXPECT_EQ(loaded.hint, c.hint);
  EXPECT_EQ(loaded.store->currentLine, 0);
  EXPECT_EQ(loaded.store->typedChars, 0);
}

const std::string hint78 = letters(78);
const std::string hint79 = letters(79);
const std::string line100 = letters(100);
const std::string line300 = letters(300);
const std::string line254 = letters(254);
const std::string line253 = letters(253);

INSTANTIATE_TEST_SUITE_P(
    Files, LoadLesson,
    // clang-format off
    testing::Values(
        LoadCase{"MarkerAmongWords",
                 "uvod\n$LEKCE:06\nh6\nsest\nslova $LEKCE:07 a dalsi\nnapoveda\nradek jedna\n$LEKCE:08\nh8\nosm\n",
                 "$LEKCE:07", {"radek jedna"}, 11, "napoveda\n"},
        LoadCase{"SingleDigitIsNotTheMarker", "$LEKCE:7\nspatna\nspatny text\n$LEKCE:07\nh\ndobry\n", "$LEKCE:07",
                 {"dobry"}, 5, "h\n"},
        LoadCase{"AnyMarkerEndsTheLesson", "$LEKCE:01\nh\nprvni\n$LEKCE:\ndruhy\n", "$LEKCE:01", {"prvni"}, 5, "h\n"},
        LoadCase{"MarkerWithOtherNumberEndsTheLesson", "$LEKCE:01\nh\nprvni\nx $LEKCE:99 y\ndruhy\n", "$LEKCE:01",
                 {"prvni"}, 5, "h\n"},
        LoadCase{"MarkerMissing", "$LEKCE:01\nh\ntext\n", "$LEKCE:02", {}, 0, ""},
        LoadCase{"MarkerOnLastLineWithLineFeed", "text\n$LEKCE:02\n", "$LEKCE:02", {}, 0, ""},
        LoadCase{"MarkerOnLastLineWithoutLineFeed", "text\n$LEKCE:02", "$LEKCE:02", {}, 0, ""},
        LoadCase{"HintIsLastLine", "$LEKCE:02\nnapoveda", "$LEKCE:02", {}, 0, "napoveda"},
        LoadCase{"EmptyFile", "", "$LEKCE:02", {}, 0, ""},
        LoadCase{"Hint78KeepsItsLineFeed", "$LEKCE:01\n" + hint78 + "\nabc\n", "$LEKCE:01", {"abc"}, 3, hint78 + "\n"},
        LoadCase{"Hint79LosesItsLineFeed", "$LEKCE:01\n" + hint79 + "\nabc\n", "$LEKCE:01", {"abc"}, 3, hint79},
        LoadCase{"Hint100RunsOnAsText", "$LEKCE:01\n" + line100 + "\nabc\n", "$LEKCE:01",
                 {line100.substr(79), "abc"}, 24, line100.substr(0, 79)},
        LoadCase{"BlanksBeforeLineFeedStay", "$LEKCE:01\nh\n   abc  \n", "$LEKCE:01", {"abc  "}, 5, "h\n"},
        LoadCase{"BlanksAtEndOfFileGo", "$LEKCE:01\nh\n   abc  ", "$LEKCE:01", {"abc"}, 3, "h\n"},
        LoadCase{"TabsAtTheStartGo", "$LEKCE:01\nh\n\t \tabc\n", "$LEKCE:01", {"abc"}, 3, "h\n"},
        LoadCase{"EmptyAndBlankLinesDropped", "$LEKCE:01\nh\n\nprvni\n \t \n\ndruhy\n   \n", "$LEKCE:01",
                 {"prvni", "druhy"}, 10, "h\n"},
        LoadCase{"Line100StoresEighty", "$LEKCE:01\nh\n" + line100 + "\n", "$LEKCE:01", {line100.substr(0, 80)}, 100,
                 "h\n"},
        LoadCase{"Line300GivesTwoLines", "$LEKCE:01\nh\n" + line300 + "\nkonec\n", "$LEKCE:01",
                 {line300.substr(0, 80), line300.substr(254), "konec"}, 305, "h\n"},
        LoadCase{"Line254FillsOnePiece", "$LEKCE:01\nh\n" + line254 + "\nkonec\n", "$LEKCE:01",
                 {line254.substr(0, 80), "konec"}, 259, "h\n"},
        LoadCase{"Line253KeepsItsLineFeed", "$LEKCE:01\nh\n" + line253 + "\nkonec\n", "$LEKCE:01",
                 {line253.substr(0, 80), "konec"}, 258, "h\n"},
        // The cut falls among the blanks: the first piece loses them, the second starts with them.
        LoadCase{"CutInsideBlanks", "$LEKCE:01\nh\n" + letters(250) + repeat(' ', 10) + "xy\n", "$LEKCE:01",
                 {letters(80), "xy"}, 252, "h\n"},
        LoadCase{"MarkerSplitByTheCutIsNotFound", letters(250) + "$LEKCE:01\nh\ntext\n", "$LEKCE:01", {}, 0, ""},
        LoadCase{"OwnFileWholeWithNameAsHint", "  prvni radek\n\ndruhy\n", "", {"prvni radek", "druhy"}, 16,
                 "moje.txt"},
        LoadCase{"OwnFileEndsAtAnyMarker", "prvni\nslovo $LEKCE: konec\ndruhy\n", "", {"prvni"}, 5, "moje.txt"},
        LoadCase{"OwnFileWithMarkerFirst", "$LEKCE:\nprvni\n", "", {}, 0, "moje.txt"}),
    // clang-format on
    caseName<LoadCase>);

TEST(LoadLesson, OwnFileHintIsTheNameCutToEighty) {
  const std::string name = letters(200);
  const Loaded loaded = load("text\n", "", name.c_str());
  EXPECT_EQ(loaded.hint, name.substr(0, 80));
}

// A read error ends both reading loops; the process's own memory file fails its first read.
TEST(LoadLesson, ReadErrorEndsLoading) {
  for (const char* marker : {"$LEKCE:01", ""}) {
    SCOPED_TRACE(marker);
    platform::TextFile file;
    ASSERT_TRUE(file.open("/proc/self/mem"));
    LessonText store;
    char hintStorage[81];
    TextBuffer hint(hintStorage, 80);
    store.loadLesson(file, marker, hint, "pamet");
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(store.lineCount, 0);
    EXPECT_STREQ(hint.text, marker[0] == '\0' ? "pamet" : "");
  }
}

TEST(LoadLesson, StopsAtFiveHundredTwelveLines) {
  std::string content = "$LEKCE:01\nh\n";
  for (int i = 0; i < 600; ++i) content += "radek " + std::to_string(i) + "\n";
  Loaded loaded = load(content, "$LEKCE:01");
  LessonText& store = *loaded.store;
  ASSERT_EQ(store.lineCount, 512);
  EXPECT_STREQ(store.line(511), "radek 511");
  int expectedTotal = 0;
  for (int i = 0; i < 512; ++i) expectedTotal += 6 + static_cast<int>(std::to_string(i).size());
  EXPECT_EQ(store.totalChars, expectedTotal);

  store.currentLine = 510;
  EXPECT_EQ(store.nextLine(), 511);
  EXPECT_EQ(store.nextLine(), 0);
  EXPECT_EQ(store.currentLine, 511);
}

TEST(LoadLesson, TotalCharsCountsPastSixteenBits) {
  std::string content = "$LEKCE:01\nh\n";
  for (int i = 0; i < 200; ++i) content += letters(200, static_cast<std::size_t>(i)) + "\n";  // 40000 characters
  const Loaded loaded = load(content, "$LEKCE:01");
  EXPECT_EQ(loaded.store->lineCount, 200);
  EXPECT_EQ(loaded.store->totalChars, 40000);
}

// A second load leaves nothing of the first: counters, current line and lines.
TEST(LoadLesson, StartsFromAnEmptyStore) {
  Loaded loaded;
  LessonText& store = *loaded.store;
  loadInto(store, loaded.hint, letters(90) + "\n" + letters(90) + "\n" + letters(90) + "\n", "");
  store.nextLine();
  store.countTypedChar();
  loadInto(store, loaded.hint, "$LEKCE:03\nh\nabc\nde\n", "$LEKCE:03");

  EXPECT_EQ(loaded.lines(), (std::vector<std::string>{"abc", "de"}));
  EXPECT_EQ(store.totalChars, 5);
  EXPECT_EQ(store.currentLine, 0);
  EXPECT_EQ(store.typedChars, 0);
}

// Every line is kept exactly, whatever the lengths around it, up to a full store of 512 lines of
// 80 characters: the store's whole room. The cases load into one store, each after a full one.
TEST(LoadLesson, KeepsEveryLineWhateverTheLengthsAroundIt) {
  struct Case {
    const char* name;
    std::size_t (*length)(int line);
  };
  const Case cases[] = {
      {"all of 80 and more", [](int line) -> std::size_t { return 80 + static_cast<std::size_t>(line % 3) * 60; }},
      {"one character", [](int) -> std::size_t { return 1; }},
      {"all of 80 again", [](int) -> std::size_t { return 80; }},
      {"lengths 1 to 120 in turn",
       [](int line) -> std::size_t { return 1 + static_cast<std::size_t>(line * 7 % 120); }},
  };
  Loaded loaded;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content = "$LEKCE:01\nh\n";
    std::vector<std::string> expected;
    int expectedTotal = 0;
    for (int line = 0; line < 600; ++line) {
      const std::string text = letters(c.length(line), static_cast<std::size_t>(line));
      content += text + "\n";
      if (line >= LessonText::maxLines) continue;
      expected.push_back(text.substr(0, 80));
      expectedTotal += static_cast<int>(text.size());
    }
    loadInto(*loaded.store, loaded.hint, content, "$LEKCE:01");
    EXPECT_EQ(loaded.lines(), expected);
    EXPECT_EQ(loaded.store->totalChars, expectedTotal);
    // A line is a zero-ended string of its own: none runs into the next.
    for (int i = 0; i < loaded.store->lineCount; ++i) {
      ASSERT_EQ(std::strlen(loaded.store->line(i)), expected[static_cast<std::size_t>(i)].size()) << "line " << i;
    }
  }
}

// addLine cleans the shared storage and stores its first 80 characters.
TEST(AddLine, CleansInPlaceAndStoresTheFirstEightyCharacters) {
  struct Case {
    std::string piece;
    std::string cleaned;
    std::string stored;
  };
  const Case cases[] = {
      {"  ab \n", "ab ", "ab "},
      {letters(100), letters(100), letters(80)},
      {"\t\r\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    LessonText store;
    char storage[256];
    TextBuffer reading(storage, 255, c.piece.c_str());
    store.addLine(reading);
    EXPECT_EQ(std::string(reading.text), c.cleaned);
    EXPECT_EQ(store.lineCount, c.cleaned.empty() ? 0 : 1);
    if (store.lineCount == 1) {
      EXPECT_EQ(std::string(store.line(0)), c.stored);
    }
    EXPECT_EQ(store.totalChars, static_cast<std::int16_t>(c.cleaned.size()));
  }
}

// A lesson of hours: 82,250 keys are 82,250, not a count stopped at 32767.
TEST(TypedChars, CountPastSixteenBits) {
  LessonText store;
  for (int i = 0; i < 82250; ++i) store.countTypedChar();
  EXPECT_EQ(store.typedChars, 82250);
}

struct FetchCase {
  const char* name;
  std::string stored;
  std::string delivered;
};

class FetchCurrentLine : public testing::TestWithParam<FetchCase> {};

TEST_P(FetchCurrentLine, DeliversTheFirst68TrimmedCharacters) {
  const FetchCase& c = GetParam();
  Loaded loaded = load("$LEKCE:01\nh\n" + c.stored + "\n", "$LEKCE:01");
  ASSERT_EQ(loaded.store->lineCount, 1);
  char storage[81];
  TextBuffer buffer(storage, 80);
  EXPECT_EQ(loaded.store->fetchCurrentLine(buffer), static_cast<std::int16_t>(c.delivered.size()));
  EXPECT_EQ(std::string(buffer.text), c.delivered);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, FetchCurrentLine,
    testing::Values(FetchCase{"TrailingBlanksGo", "   abc  ", "abc"},
                    FetchCase{"OneCharacter", "x", "x"},
                    FetchCase{"Exactly68", letters(68), letters(68)},
                    FetchCase{"Longer100CutTo68", letters(100), letters(68)},
                    FetchCase{"BlanksLeftByTheCutGo", letters(66) + "  " + letters(32), letters(66)},
                    FetchCase{"BlanksInsideStay", "a b\tc", "a b\tc"}),
    caseName<FetchCase>);
// clang-format on

TEST(Navigation, EmptyStoreHasNoLineAndNoStep) {
  LessonText store;
  char storage[81];
  TextBuffer buffer(storage, 80, "untouched");
  EXPECT_EQ(store.fetchCurrentLine(buffer), 0);
  EXPECT_STREQ(buffer.text, "untouched");
  EXPECT_EQ(store.previousLine(), 0);
  EXPECT_EQ(store.nextLine(), 0);
  EXPECT_EQ(store.currentLine, 0);
}

// Each step from a starting line: the result and where currentLine then stands.
TEST(Navigation, StepsThroughThreeLines) {
  struct Step {
    std::int16_t from;
    bool forward;
    std::int16_t result;
    std::int16_t after;
  };
  // clang-format off
  const Step steps[] = {
      {0, true, 1, 1}, {1, true, 2, 2}, {2, true, 0, 2},
      {2, false, 1, 1}, {1, false, 0, 0}, {0, false, 0, 0},
  };
  // clang-format on
  Loaded loaded = load("jedna\ndva\ntri\n", "");
  LessonText& store = *loaded.store;
  ASSERT_EQ(store.lineCount, 3);
  const char* const texts[] = {"jedna", "dva", "tri"};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "from " << s.from << (s.forward ? " on" : " back"));
    store.currentLine = s.from;
    EXPECT_EQ(s.forward ? store.nextLine() : store.previousLine(), s.result);
    EXPECT_EQ(store.currentLine, s.after);
    char storage[81];
    TextBuffer buffer(storage, 80);
    store.fetchCurrentLine(buffer);
    EXPECT_STREQ(buffer.text, texts[s.after]);
  }
}

}  // namespace
}  // namespace tukej
