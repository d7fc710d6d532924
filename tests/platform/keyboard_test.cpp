// Key reading and line input on the scripted backend: extended keys split into 0 and the scan
// code or read whole with their time, the line's echo, Backspace editing, the length bound and the
// keys a line ignores.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scripted/scripted_platform.hpp"

namespace tukej::platform {
namespace {

TEST(ReadKey, ExtendedKeysArriveAsZeroThenTheScanCode) {
  ScriptedPlatform machine;
  machine.typeKey('a').typeKey(keys::f6).typeKey(0xFD).typeKey(keys::pageDown).typeKey(keys::ctrlC);
  std::string bytes;
  for (int i = 0; i < 7; ++i) bytes.push_back(static_cast<char>(machine.readKey()));
  EXPECT_EQ(bytes, std::string("a\0\x40\xFD\0\x51\x03", 7));
  EXPECT_EQ(machine.console.cursorColumn(), 1) << "read key echoes nothing";
}

// Each key carries the monotonic clock it was read at; the wall clock set back between two keys
// moves it not at all, and a key after midnight came later, not a day earlier.
TEST(ReadTimedKey, WholeKeysWithTheMonotonicTimeEachWasTypedAt) {
  ScriptedPlatform machine;
  machine.setClock({23, 59, 0, 0});
  const std::int64_t start = machine.monotonicMs();
  machine.typeKeyAt('a', {23, 59, 1, 25})
      .then([&] {
        machine.setClock({23, 58, 0, 0});
      })  // the clock set back a minute
      .typeKeyAt(keys::f6, {23, 58, 2, 50})
      .typeKeyAt(0xFD, {0, 0, 3, 75});  // past midnight
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    const TimedKey key = machine.readTimedKey();
    seen += std::to_string(key.code) + "@" + std::to_string(key.atMs - start) + " ";
  }
  EXPECT_EQ(seen, "97@1250 16384@3750 253@125000 ");
}

struct LineCase {
  const char* name;
  std::function<void(ScriptedPlatform&)> script;  // puts the cursor and queues the keys
  std::size_t size;
  std::string line;      // code page 852 bytes
  std::string firstRow;  // UTF-8, trailing blanks cut
  int cursorColumn;
  int cursorRow;
};

TEST(ReadLine, EchoEditingAndBounds) {
  const std::string longAnswer = [] {
    std::string text;
    for (int i = 0; i < 10000; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
  }();
  // clang-format off
  const LineCase cases[] = {
      {"echo, then Enter breaks the line", [](ScriptedPlatform& m) { m.console.plainPrint("?: "); m.typeUtf8("ahoj\r"); },
       256, "ahoj", "?: ahoj", 1, 2},
      {"Backspace erases the last characters",
       [](ScriptedPlatform& m) { m.console.plainPrint("?: "); m.typeUtf8("abc\b\bx\r"); }, 256, "ax", "?: ax", 1, 2},
      {"Backspace on an empty line keeps the prompt",
       [](ScriptedPlatform& m) { m.console.plainPrint("?: "); m.typeUtf8("\b\bz\r"); }, 256, "z", "?: z", 1, 2},
      {"Backspace after column 80 erases column 80",
       [](ScriptedPlatform& m) { m.console.moveTo(79, 1); m.typeUtf8("ab\b\r"); }, 256, "a",
       std::string(78, ' ') + "a", 1, 2},
      {"Backspace goes back across a wrapped row",
       [](ScriptedPlatform& m) { m.console.moveTo(79, 1); m.typeUtf8("abcd\b\b\b\r"); }, 256, "a",
       std::string(78, ' ') + "a", 1, 2},
      {"a line filling the row breaks once", [](ScriptedPlatform& m) { m.typeText(std::string(80, 'x').append("\r").c_str()); },
       256, std::string(80, 'x'), std::string(80, 'x'), 1, 2},
      {"code page letters are kept and echoed",
       [](ScriptedPlatform& m) { m.console.plainPrint("?: "); m.typeUtf8("Řeka\r"); }, 256, "\xFC" "eka", "?: Řeka", 1, 2},
      {"extended keys are ignored, their scan codes too",
       [](ScriptedPlatform& m) {
         m.typeKey(keys::left).typeKey('a').typeKey(keys::f1).typeKey(keys::del).typeKey('b').typeKey(keys::enter);
       },
       256, "ab", "ab", 1, 2},
      {"control keys are ignored", [](ScriptedPlatform& m) { m.typeText("a\tb\x1B\x03\x11" "c\r"); }, 256, "abc", "abc", 1, 2},
      {"keys past the bound are neither kept nor echoed",
       [](ScriptedPlatform& m) { m.typeText("abcdef\r"); }, 4, "abc", "abc", 1, 2},
      {"Backspace at the bound makes room again",
       [](ScriptedPlatform& m) { m.typeText("abcd\bxy\r"); }, 4, "abx", "abx", 1, 2},
      {"a 10,000-character answer keeps 255 characters",
       [&longAnswer](ScriptedPlatform& m) { m.console.plainPrint("?: "); m.typeText(longAnswer.c_str()).typeKey(keys::enter); },
       256, longAnswer.substr(0, 255), "?: " + longAnswer.substr(0, 77), 1, 5},
  };
  // clang-format on
  for (const LineCase& test : cases) {
    SCOPED_TRACE(test.name);
    ScriptedPlatform machine;
    test.script(machine);
    std::string line(test.size, '#');
    machine.readLine(line.data(), test.size);
    EXPECT_EQ(std::string(line.c_str()), test.line);
    EXPECT_EQ(machine.rowText(1), test.firstRow);
    EXPECT_EQ(machine.console.cursorColumn(), test.cursorColumn);
    EXPECT_EQ(machine.console.cursorRow(), test.cursorRow);
    EXPECT_EQ(machine.pendingSteps(), 0u);
  }
}

TEST(ReadLine, EchoKeepsTheColoursOnTheScreen) {
  ScriptedPlatform machine;
  machine.console.setBackground(colour::blue);
  machine.console.clear();
  machine.console.setBackground(colour::black);
  machine.typeText("ab\b\r");
  char line[8];
  machine.readLine(line, sizeof line);
  EXPECT_EQ(machine.background(1, 1), colour::blue);
  EXPECT_EQ(machine.background(2, 1), colour::blue) << "the erased cell keeps its colour too";
}

// An end key finishes the line where it stands, without the line break Enter writes, and says
// which key it was; extended keys not named are dropped, and Enter still ends the line.
TEST(ReadLine, EndsWithTheKeysNamedAndSaysWhichOne) {
  const struct {
    KeyCode last;
    KeyCode ended;
    int cursorRow;
  } cases[] = {{keys::f2, keys::f2, 1}, {keys::f4, keys::f4, 1}, {keys::enter, keys::enter, 2}};
  for (const auto& c : cases) {
    ScriptedPlatform machine;
    machine.typeText("ab").typeKey(keys::f3).typeKey(keys::up).typeText("c").typeKey(c.last);
    char line[8];
    EXPECT_EQ(machine.readLine(line, sizeof line, {keys::f2, keys::f4}), c.ended);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(machine.console.cursorRow(), c.cursorRow);
    EXPECT_EQ(machine.pendingSteps(), 0u);
  }
}

}  // namespace
}  // namespace tukej::platform
