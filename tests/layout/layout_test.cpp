// The layout module against the Czech layout as the installed keyboard data defines it: the keys
// of the `cz` symbols file (its basic and qwerty sections), the keysym names of the X headers and
// the dead-key sequences of the Czech locale's compose file, all read here, none copied; and the
// fingers against the table of docs/czech-keyboard.md.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layout/presses.hpp"
#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej {
namespace {

const char* const symbolsFile = "/usr/share/X11/xkb/symbols/cz";
const char* const keysymFile = "/usr/include/X11/keysymdef.h";
const char* const composeFile = "/usr/share/X11/locale/cs_CZ.UTF-8/Compose";

std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keysym name -> its Unicode character, from the comments of the keysym header.
std::map<std::string, char32_t> readKeysyms() {
  std::map<std::string, char32_t> keysyms;
  const std::regex line(R"(#define XK_(\w+)\s+0x[0-9a-fA-F]+\s*/\*\(?\s*U\+([0-9A-Fa-f]+))");
  std::istringstream in(readWhole(keysymFile));
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (std::regex_search(text, match, line))
      keysyms.emplace(match[1], static_cast<char32_t>(std::stoul(match[2], nullptr, 16)));
  }
  return keysyms;
}

// (dead key, next keysym) -> the text it composes, following the file's includes.
using Compositions = std::map<std::pair<std::string, std::string>, std::string>;
void readCompositions(const std::string& path, Compositions& compositions) {
  const std::regex include(R"(^include\s+"([^"]+)\")");
  const std::regex sequence(R"(^<(dead_\w+)>\s+<(\w+)>\s*:\s*"((?:\\.|[^"\\])*)\")");
  std::istringstream in(readWhole(path));
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (std::regex_search(text, match, include)) {
      readCompositions(match[1], compositions);
    } else if (std::regex_search(text, match, sequence)) {
      std::string result;
      const std::string quoted = match[3];
      for (std::size_t i = 0; i < quoted.size(); ++i) result += quoted[i] == '\\' ? quoted[++i] : quoted[i];
      compositions[{match[1], match[2]}] = result;
    }
  }
}

// Key name -> its keysyms by level, for a section of the symbols file with the sections it includes.
using Keys = std::map<std::string, std::vector<std::string>>;
void readSection(const std::string& file, const std::string& section, Keys& keys) {
  const std::size_t start = file.find("xkb_symbols \"" + section + "\"");
  ASSERT_NE(start, std::string::npos) << section;
  const std::size_t end = file.find("\n};", start);
  std::istringstream in(file.substr(start, end - start));
  const std::regex include(R"(include\s+"cz\((\w+)\)\")");
  const std::regex key(R"(key\s+<(\w+)>\s*\{\s*\[([^\]]*)\])");
  for (std::string text; std::getline(in, text);) {
    std::smatch match;
    if (std::regex_search(text, match, include)) {
      readSection(file, match[1], keys);
    } else if (std::regex_search(text, match, key)) {
      std::vector<std::string> levels;
      std::istringstream symbols(match[2].str());
      for (std::string symbol; std::getline(symbols, symbol, ',');) {
        symbol.erase(0, symbol.find_first_not_of(" \t"));
        symbol.erase(symbol.find_last_not_of(" \t") + 1);
        levels.push_back(symbol);
      }
      keys[match[1]] = levels;
    }
  }
}

// The code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> points;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const platform::Utf8Step step = platform::decodeUtf8(bytes + at, text.size() - at);
    points.push_back(step.codePoint);
    at += step.length;
  }
  return points;
}

// The fewest presses for every code page 852 byte on a section's layout, 0 where it cannot type it:
// a key's levels take 1, 2 (Shift), 2 (AltGr), 3 (AltGr and Shift) presses; a dead key's presses
// add to those of the key after it.
std::map<int, int> layoutStrokes(const std::string& section) {
  static const std::map<std::string, char32_t> keysyms = readKeysyms();
  static const Compositions compositions = [] {
    Compositions read;
    readCompositions(composeFile, read);
    return read;
  }();
  Keys keys;
  readSection(readWhole(symbolsFile), section, keys);

  const int levelStrokes[] = {1, 2, 2, 3};
  std::map<std::string, int> keysymStrokes;  // every keysym the layout has, dead keys included
  for (const auto& [name, levels] : keys) {
    for (std::size_t level = 0; level < levels.size() && level < 4; ++level) {
      auto [it, added] = keysymStrokes.emplace(levels[level], levelStrokes[level]);
      if (!added && it->second > levelStrokes[level]) it->second = levelStrokes[level];
    }
  }
  std::map<int, int> strokes;
  const auto keep = [&](char32_t character, int count) {
    const int byte = platform::fromUnicode(character);
    if (byte < 0) return;
    if (strokes[byte] == 0 || strokes[byte] > count) strokes[byte] = count;
  };
  for (const auto& [keysym, count] : keysymStrokes) {
    if (const auto found = keysyms.find(keysym); found != keysyms.end() && keysym.rfind("dead_", 0) != 0) {
      keep(found->second, count);
    }
  }
  for (const auto& [sequence, result] : compositions) {
    const auto dead = keysymStrokes.find(sequence.first);
    const auto next = keysymStrokes.find(sequence.second);
    if (dead == keysymStrokes.end() || next == keysymStrokes.end() || codePoints(result).size() != 1) continue;
    keep(codePoints(result)[0], dead->second + next->second);
  }
  return strokes;
}

// Every character of the lessons' text lines (not their markers and hints) and of the exam texts,
// as code page 852 bytes.
std::set<int> lessonCharacters() {
  std::set<int> characters;
  for (const char* name : {"CVIC1.TXT", "CVIC2Z.TXT", "CVIC2Y.TXT", "CVIC3.TXT"}) {
    std::istringstream in(readWhole(std::string(TUKEJ_SOURCE_DIR) + "/data/" + name));
    bool hint = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("$LEKCE:") != std::string::npos) {
        hint = true;
        continue;
      }
      if (!hint) {
        for (const char c : line) {
          if (static_cast<unsigned char>(c) >= 0x20) characters.insert(static_cast<unsigned char>(c));
        }
      }
      hint = false;
    }
  }
  for (int exam = 1;; ++exam) {  // UTF-8, title line first
    char name[32];
    std::snprintf(name, sizeof name, "/data/opis-%02d.txt", exam);
    std::ifstream in(std::string(TUKEJ_SOURCE_DIR) + name);
    if (!in) break;
    std::stringstream text;
    text << in.rdbuf();
    for (const char32_t c : codePoints(text.str())) {
      if (c >= 0x20) characters.insert(platform::fromUnicode(c));
    }
  }
  return characters;
}

// The symbols file's keys in the order of the layout's character keys.
const char* const keyNames[Keyboard::characterKeys] = {
    "TLDE", "AE01", "AE02", "AE03", "AE04", "AE05", "AE06", "AE07", "AE08", "AE09", "AE10", "AE11", "AE12",
    "AD01", "AD02", "AD03", "AD04", "AD05", "AD06", "AD07", "AD08", "AD09", "AD10", "AD11", "AD12", "AC01",
    "AC02", "AC03", "AC04", "AC05", "AC06", "AC07", "AC08", "AC09", "AC10", "AC11", "BKSL", "LSGT", "AB01",
    "AB02", "AB03", "AB04", "AB05", "AB06", "AB07", "AB08", "AB09", "AB10", "SPCE",
};

const std::map<std::string, DeadAccent> deadKeysyms = {
    {"dead_acute", DeadAccent::acute},           {"dead_caron", DeadAccent::caron},
    {"dead_abovering", DeadAccent::ring},        {"dead_diaeresis", DeadAccent::diaeresis},
    {"dead_circumflex", DeadAccent::circumflex}, {"dead_breve", DeadAccent::breve},
    {"dead_abovedot", DeadAccent::aboveDot},     {"dead_doubleacute", DeadAccent::doubleAcute},
    {"dead_cedilla", DeadAccent::cedilla},       {"dead_ogonek", DeadAccent::ogonek},
    {"dead_tilde", DeadAccent::tilde},           {"dead_grave", DeadAccent::grave},
    {"dead_macron", DeadAccent::macron},
};

// What the layout should hold for a keysym: its character's byte (0 where code page 852 has none,
// or for NoSymbol), or its dead key.
Symbol expectedSymbol(const std::string& keysym) {
  static const std::map<std::string, char32_t> keysyms = readKeysyms();
  if (const auto dead = deadKeysyms.find(keysym); dead != deadKeysyms.end()) {
    return {deadKeyOf(dead->second).shown, dead->second};
  }
  const auto found = keysyms.find(keysym);
  const int byte = found == keysyms.end() ? -1 : platform::fromUnicode(found->second);
  return {static_cast<std::uint8_t>(byte < 0 ? 0 : byte), DeadAccent::none};
}

struct LayoutCase {
  Layout layout;
  const char* section;
};
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.section; }

class InstalledLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  Keys keys() const {
    Keys read;
    readSection(readWhole(symbolsFile), GetParam().section, read);
    return read;
  }
};

TEST_P(InstalledLayout, GivesEveryKeysFourLevels) {
  const Keys installed = keys();
  const Keyboard& keyboard = keyboardOf(GetParam().layout);
  for (std::size_t k = 0; k < Keyboard::characterKeys; ++k) {
    ASSERT_TRUE(installed.contains(keyNames[k])) << keyNames[k];
    const std::vector<std::string>& levels = installed.at(keyNames[k]);
    for (int level = 0; level < levelCount; ++level) {
      const Symbol expected = expectedSymbol(level < static_cast<int>(levels.size()) ? levels[level] : "NoSymbol");
      const Symbol& held = keyboard.keys[k].levels[level];
      EXPECT_EQ(held.character, expected.character) << keyNames[k] << " level " << level + 1;
      EXPECT_EQ(held.dead, expected.dead) << keyNames[k] << " level " << level + 1;
    }
  }
}

TEST_P(InstalledLayout, CountsTheFewestStrokesForEveryByte) {
  const std::map<int, int> expected = layoutStrokes(GetParam().section);
  ASSERT_GT(expected.size(), 150u) << "the keyboard data was not read";
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const auto found = expected.find(byte);
    const int strokes = found == expected.end() ? 0 : found->second;
    const auto character = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(types(GetParam().layout, character), strokes > 0) << std::hex << byte;
    EXPECT_EQ(strokesOf(GetParam().layout, character), strokes > 0 ? strokes : 1) << std::hex << byte;
    EXPECT_EQ(pressesOf(GetParam().layout, character).strokes(), strokes) << std::hex << byte;
  }
}

// The presses, pressed on the installed layout, give the character: a key's own level, or a dead
// key and what the compose file makes of it and the next key.
TEST_P(InstalledLayout, PressesTypeTheirCharacter) {
  const Keys installed = keys();
  Compositions compositions;
  readCompositions(composeFile, compositions);
  static const std::map<std::string, char32_t> keysyms = readKeysyms();
  const Keyboard& keyboard = keyboardOf(GetParam().layout);
  const auto keysymOf = [&](const Press& press) {
    const std::vector<std::string>& levels = installed.at(keyNames[press.key - keyboard.keys]);
    return levels.at(static_cast<std::size_t>(press.level));
  };
  int typed = 0;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const Presses presses = pressesOf(GetParam().layout, static_cast<std::uint8_t>(byte));
    if (presses.count == 0) continue;
    ++typed;
    std::u32string result;
    if (presses.count == 1) {
      result = std::u32string(1, keysyms.at(keysymOf(presses.presses[0])));
    } else {
      const auto composed = compositions.find({keysymOf(presses.presses[0]), keysymOf(presses.presses[1])});
      ASSERT_NE(composed, compositions.end()) << std::hex << byte;
      for (const char32_t c : codePoints(composed->second)) result += c;
      EXPECT_NE(presses.presses[0].dead, nullptr) << std::hex << byte;
    }
    ASSERT_EQ(result.size(), 1u) << std::hex << byte;
    EXPECT_EQ(platform::fromUnicode(result[0]), byte) << std::hex << byte;
    for (std::uint8_t i = 0; i < presses.count; ++i) {
      const Press& press = presses.presses[i];
      EXPECT_EQ(press.shift != nullptr, needsShift(press.level)) << std::hex << byte;
      if (press.shift != nullptr) {
        EXPECT_NE(onLeftHand(press.shift->finger), onLeftHand(press.key->finger)) << std::hex << byte;
      }
      EXPECT_EQ(press.altGr == &keyboard.altGr, needsAltGr(press.level)) << std::hex << byte;
    }
  }
  EXPECT_GT(typed, 150);
}

TEST_P(InstalledLayout, TypesEveryCharacterOfTheLessons) {
  const std::map<int, int> expected = layoutStrokes(GetParam().section);
  const std::set<int> characters = lessonCharacters();
  ASSERT_GT(characters.size(), 80u);
  for (const int byte : characters) {
    ASSERT_TRUE(expected.contains(byte)) << "the layout cannot type " << std::hex << byte;
    EXPECT_TRUE(types(GetParam().layout, static_cast<std::uint8_t>(byte))) << std::hex << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(Czech, InstalledLayout,
                         ::testing::Values(LayoutCase{Layout::qwertz, "basic"}, LayoutCase{Layout::qwerty, "qwerty"}));

// The finger table of docs/czech-keyboard.md: each row a finger and its keys, named by their
// characters in backquotes ("`y` (QWERTY: `z`)" where the layouts differ) or in words.
struct FingerRow {
  Finger finger;
  std::vector<std::string> keys[2];  // UTF-8 characters or names, on QWERTZ and on QWERTY
};

std::vector<FingerRow> documentedFingers() {
  const std::map<std::string, Finger> fingers = {
      {"left little", Finger::leftLittle}, {"left ring", Finger::leftRing},       {"left middle", Finger::leftMiddle},
      {"left index", Finger::leftIndex},   {"right index", Finger::rightIndex},   {"right middle", Finger::rightMiddle},
      {"right ring", Finger::rightRing},   {"right little", Finger::rightLittle}, {"thumbs", Finger::thumb},
  };
  const std::string document = readWhole(std::string(TUKEJ_SOURCE_DIR) + "/docs/czech-keyboard.md");
  const std::string section = document.substr(document.find("## Fingers"));
  const std::regex row(R"(^\| ([a-z ]+) \| (.*) \|$)");
  const std::regex token(R"(`([^`]+)`( \(QWERTY: `([^`]+)`\))?|(left Shift|right Shift|Enter|space))");
  std::vector<FingerRow> rows;
  std::istringstream in(section);
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, row) || !fingers.contains(match[1])) continue;
    FingerRow finger{fingers.at(match[1]), {}};
    const std::string keys = match[2];
    for (auto it = std::sregex_iterator(keys.begin(), keys.end(), token); it != std::sregex_iterator(); ++it) {
      const std::string qwertz = (*it)[1].matched ? (*it)[1].str() : (*it)[4].str();
      finger.keys[0].push_back(qwertz);
      finger.keys[1].push_back((*it)[3].matched ? (*it)[3].str() : qwertz);
    }
    rows.push_back(finger);
  }
  return rows;
}

// How the document names a key: the modifiers and Enter in words, the others by their own
// character.
std::string documentName(const Keyboard& keyboard, const Key& key) {
  if (&key == &keyboard.leftShift) return "left Shift";
  if (&key == &keyboard.rightShift) return "right Shift";
  if (&key == &keyboard.enter) return "Enter";
  if (key.row == KeyRow::spaceBar) return "space";
  char bytes[4];
  const std::size_t length = platform::encodeUtf8(platform::toUnicode(key.at(Level::plain).character), bytes);
  return std::string(bytes, length);
}

TEST_P(InstalledLayout, PressesEveryKeyWithTheDocumentedFinger) {
  const std::vector<FingerRow> rows = documentedFingers();
  ASSERT_EQ(rows.size(), 9u) << "the finger table was not read";
  const Keyboard& keyboard = keyboardOf(GetParam().layout);
  std::map<std::string, Finger> documented;
  for (const FingerRow& row : rows) {
    for (const std::string& key : row.keys[GetParam().layout == Layout::qwerty ? 1 : 0]) documented[key] = row.finger;
  }
  std::vector<std::string> undocumented;
  std::vector<const Key*> all;
  for (const Key& key : keyboard.keys) all.push_back(&key);
  for (const Key* key : {&keyboard.leftShift, &keyboard.rightShift, &keyboard.enter}) all.push_back(key);
  for (const Key* key : all) {
    const std::string name = documentName(keyboard, *key);
    const auto found = documented.find(name);
    if (found == documented.end()) {
      undocumented.push_back(name);
      continue;
    }
    EXPECT_EQ(key->finger, found->second) << name;
    documented.erase(found);
  }
  EXPECT_TRUE(documented.empty()) << "the table names a key the layout lacks: " << documented.begin()->first;
  // The table leaves out only the key right of the left Shift, which the left little finger takes.
  EXPECT_EQ(undocumented, std::vector<std::string>{"\\"});
  EXPECT_EQ(keyboard.keys[37].finger, Finger::leftLittle);
}

TEST(Strokes, FollowTheCzechNorm) {
  const struct {
    const char* characters;  // UTF-8
    int strokes;
    // clang-format off
  } cases[] = {
      {"aěšžáé ,.-ůú§\\", 1}, {"AZQ0123456789?:_\"(/!%", 2}, {"@#$&*[]°|", 2},  // AltGr 2
      {"ó´", 2}, {"ďťň", 3}, {"ÁÉÍÓÚÝ", 3}, {"ČĎĚŇŘŠŤŽ", 4}, {"Ů", 4}, {"ˇ", 3},
      {"¤«»░", 1},  // the layout cannot type them
  };
  // clang-format on
  for (const auto& c : cases) {
    for (const Layout layout : {Layout::qwertz, Layout::qwerty}) {
      for (const char32_t character : codePoints(c.characters)) {
        const auto byte = static_cast<std::uint8_t>(platform::fromUnicode(character));
        EXPECT_EQ(strokesOf(layout, byte), c.strokes) << layoutLetter(layout) << " " << std::hex << int{byte};
      }
    }
  }
}

// The presses in their order: the dead key first, the Shift of the other hand, AltGr.
TEST(Presses, NameTheirKeysLevelsAndFingers) {
  const Keyboard& qwertz = keyboardOf(Layout::qwertz);
  const Presses at = pressesOf(Layout::qwertz, '@');
  ASSERT_EQ(at.count, 1);
  EXPECT_EQ(at.presses[0].key->at(Level::plain).character, 'v');
  EXPECT_EQ(at.presses[0].level, Level::altGr);
  EXPECT_EQ(at.presses[0].altGr, &qwertz.altGr);
  EXPECT_EQ(qwertz.altGr.finger, Finger::rightThumb);

  const Keyboard& qwerty = keyboardOf(Layout::qwerty);
  const Presses dCaron = pressesOf(Layout::qwerty, static_cast<std::uint8_t>(platform::fromUnicode(U'Ď')));
  ASSERT_EQ(dCaron.count, 2);
  EXPECT_EQ(dCaron.presses[0].dead, &deadKeyOf(DeadAccent::caron));
  EXPECT_EQ(dCaron.presses[0].key, &qwerty.keys[12]);  // left of Backspace
  EXPECT_EQ(dCaron.presses[0].shift, &qwerty.leftShift);
  EXPECT_EQ(dCaron.presses[1].key->at(Level::plain).character, 'd');
  EXPECT_EQ(dCaron.presses[1].shift, &qwerty.rightShift);
  EXPECT_EQ(dCaron.presses[1].key->finger, Finger::leftMiddle);

  const Presses lineEnd = pressesOf(Layout::qwertz, 0);
  ASSERT_EQ(lineEnd.count, 1);
  EXPECT_EQ(lineEnd.presses[0].key, &qwertz.enter);
  EXPECT_FALSE(types(Layout::qwertz, 0));
}

}  // namespace
}  // namespace tukej
