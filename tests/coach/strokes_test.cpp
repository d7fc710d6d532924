// The stroke tables against the Czech layout as the installed keyboard data defines it: the keys
// of the `cz` symbols file (its basic and qwerty sections), the keysym names of the X headers and
// the dead-key sequences of the Czech locale's compose file, all read here, none copied.
#include "coach/strokes.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// Every character of the lessons' text lines (not their markers and hints), as code page 852 bytes.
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
  return characters;
}

struct Layout {
  KeyboardVariant variant;
  const char* section;
};
std::ostream& operator<<(std::ostream& out, const Layout& layout) { return out << layout.section; }

class StrokeTables : public ::testing::TestWithParam<Layout> {};

TEST_P(StrokeTables, AgreeWithTheInstalledLayoutForEveryByte) {
  const std::map<int, int> expected = layoutStrokes(GetParam().section);
  ASSERT_GT(expected.size(), 150u) << "the keyboard data was not read";
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    const auto found = expected.find(byte);
    const int strokes = found == expected.end() ? 0 : found->second;
    const auto character = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(layoutTypes(GetParam().variant, character), strokes > 0) << std::hex << byte;
    EXPECT_EQ(strokesOf(GetParam().variant, character), strokes > 0 ? strokes : 1) << std::hex << byte;
  }
}

TEST_P(StrokeTables, TypeEveryCharacterOfTheLessons) {
  const std::map<int, int> expected = layoutStrokes(GetParam().section);
  const std::set<int> characters = lessonCharacters();
  ASSERT_GT(characters.size(), 80u);
  for (const int byte : characters) {
    const auto character = static_cast<std::uint8_t>(byte);
    ASSERT_TRUE(expected.contains(byte)) << "the layout cannot type " << std::hex << byte;
    EXPECT_TRUE(layoutTypes(GetParam().variant, character)) << std::hex << byte;
    EXPECT_EQ(strokesOf(GetParam().variant, character), expected.at(byte)) << std::hex << byte;
  }
}

INSTANTIATE_TEST_SUITE_P(Czech, StrokeTables, ::testing::Values(Layout{'Z', "basic"}, Layout{'Y', "qwerty"}));

TEST(Strokes, FollowTheCzechNorm) {
  const struct {
    const char* characters;  // UTF-8
    int strokes;
    // clang-format off
  } cases[] = {
      {"aěšžáé ,.-ůú§", 1}, {"AZQ0123456789?:_\"(/!%", 2}, {"@#$&*{}[]", 2},  // AltGr 2
      {"ó", 2}, {"ďťň", 3}, {"ÁÉÍÓÚÝ", 3}, {"ČĎĚŇŘŠŤŽ", 4}, {"Ů", 4},
      {"¤«»░", 1},  // the layout cannot type them
  };
  // clang-format on
  for (const auto& c : cases) {
    for (const KeyboardVariant variant : {'Z', 'Y'}) {
      for (const char32_t character : codePoints(c.characters)) {
        const auto byte = static_cast<std::uint8_t>(platform::fromUnicode(character));
        EXPECT_EQ(strokesOf(variant, byte), c.strokes) << variant << " " << std::hex << int{byte};
      }
    }
  }
}

}  // namespace
}  // namespace tukej
