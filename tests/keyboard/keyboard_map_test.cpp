// The keyboard map on the cells of the area below the grid, for both layouts: which keys light up
// for the next character and with which press numbers, the finger colours, the words line, the F9
// line, and a blank area without room or outside a lesson. Rows here are the terminal's, 26 to 32.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard/keyboard_map.hpp"
#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "platform/utf8_text.hpp"

namespace tukej {
namespace {

using platform::CellArea;
using platform::Console;
using platform::ScriptedPlatform;

constexpr int firstRow = Console::rows + 1;
constexpr std::uint8_t lit = colour::lightGrey | colour::blue << 4;

// A run of lit cells: where it starts and what it shows.
struct Lit {
  int row;
  int column;
  std::string text;
  friend bool operator==(const Lit&, const Lit&) = default;
};

void PrintTo(const Lit& run, std::ostream* out) {
  *out << "{" << run.row << ", " << run.column << ", \"" << run.text << "\"}";
}

// The lit runs of the five key rows, top to bottom and left to right.
std::vector<Lit> litRuns(const ScriptedPlatform& platform) {
  std::vector<Lit> runs;
  for (int row = firstRow; row < firstRow + 5; ++row) {
    for (int column = 1; column <= CellArea::columns; ++column) {
      if (platform.areaBelow.cell(column, row - Console::rows).attribute != lit) continue;
      const int start = column;
      while (column + 1 <= CellArea::columns &&
             platform.areaBelow.cell(column + 1, row - Console::rows).attribute == lit)
        ++column;
      runs.push_back({row, start, platform.text(start, row, column - start + 1)});
    }
  }
  return runs;
}

std::string words(const ScriptedPlatform& platform) { return platform.rowText(firstRow + 5).substr(4); }

// The code page 852 byte of one UTF-8 character.
std::uint8_t codeOf(const std::string& utf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  return static_cast<std::uint8_t>(platform::fromUnicode(platform::decodeUtf8(bytes, utf8.size()).codePoint));
}

struct MapCase {
  const char* name;
  const char* character;  // UTF-8; empty for the line's end
  KeyboardVariant variant;
  std::vector<Lit> lit;
  std::uint8_t fingerColour;  // the colour of the last lit key when it is not lit
  const char* words;
};

class KeyboardMapCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(KeyboardMapCases, LightTheKeysInTheirOrderWithTheirFingersColourAndWords) {
  const MapCase& c = GetParam();
  ScriptedPlatform platform;
  platform.setRoomBelow(true);
  KeyboardMap map(platform, c.variant);
  const std::uint8_t character = c.character[0] == 0 ? 0 : codeOf(c.character);
  map.showNext(character);
  EXPECT_EQ(litRuns(platform), c.lit);
  EXPECT_EQ(words(platform), c.words);
  EXPECT_EQ(platform.rowText(firstRow + 6), "    F9: skrýt klávesnici");

  // Another character puts out the light: the key shows its finger's colour.
  map.showNext('x');
  EXPECT_EQ(litRuns(platform), (std::vector<Lit>{{29, 23, "x"}}));
  if (c.lit.empty()) return;
  const Lit& last = c.lit.back();
  EXPECT_EQ(platform.foreground(last.column + static_cast<int>(last.text.size()) / 2, last.row), c.fingerColour);
}

// The light moved from key to key leaves the same cells as the map drawn afresh for the last one.
TEST(KeyboardMap, MovingTheLightLeavesWhatAFreshMapShows) {
  for (const KeyboardVariant variant : {'Z', 'Y'}) {
    ScriptedPlatform moved;
    moved.setRoomBelow(true);
    KeyboardMap map(moved, variant);
    std::uint8_t last = 0;
    for (const char* character : {"a", "Ď", " ", "ů", "%", "5", "ó", "?", "Ž", "z", "@", "ˇ", "A"}) {
      last = codeOf(character);
      map.showNext(last);
      ScriptedPlatform fresh;
      fresh.setRoomBelow(true);
      KeyboardMap(fresh, variant).showNext(last);
      for (int row = 1; row <= CellArea::rows; ++row) {
        for (int column = 1; column <= CellArea::columns; ++column) {
          ASSERT_EQ(moved.areaBelow.cell(column, row), fresh.areaBelow.cell(column, row))
              << variant << " after " << static_cast<int>(last) << " at " << column << ", " << row;
        }
      }
    }
    map.showNext(0);
    EXPECT_EQ(litRuns(moved), (std::vector<Lit>{{27, 74, "Enter"}}));
  }
}

// Columns: the number row's characters from column 7 on, the top row's from 14, the home row's
// from 16, the bottom row's from 18, five columns apart; a press number stands left of them.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BothLayouts, KeyboardMapCases,
    ::testing::Values(
        MapCase{"a", "a", 'Z', {{28, 16, "a"}}, colour::lightMagenta, "levý malíček"},
        MapCase{"A_with_the_right_Shift", "A", 'Y', {{28, 16, "a"}, {29, 69, "Shift"}}, colour::magenta,
                "A: Shift + a levý malíček"},
        MapCase{"u_ring_on_its_own_key", "ů", 'Z', {{28, 61, "ů\""}}, colour::magenta, "pravý malíček"},
        MapCase{"U_ring_from_the_dead_ring_then_Shift_u", "Ů", 'Y',
                {{26, 6, "1;°"}, {27, 43, "2u"}, {29, 6, "2 Shift"}, {29, 67, "1 Shift"}}, colour::magenta,
                "Ů: Shift + ; (kroužek) levý malíček, pak Shift + u pravý ukazovák"},
        MapCase{"d_caron_from_the_dead_caron", "ď", 'Z', {{26, 66, "1´ˇ"}, {28, 25, "2d"}, {29, 6, "1 Shift"}},
                colour::lightMagenta, "ď: Shift + ´ (háček) pravý malíček, pak d levý prostředník"},
        MapCase{"D_caron_with_a_Shift_for_each_press", "Ď", 'Y',
                {{26, 66, "1´ˇ"}, {28, 25, "2d"}, {29, 6, "1 Shift"}, {29, 67, "2 Shift"}}, colour::magenta,
                "Ď: Shift + ´ (háček) pravý malíček, pak Shift + d levý prostředník"},
        MapCase{"o_acute_from_the_dead_acute", "ó", 'Z', {{26, 66, "1´ˇ"}, {27, 53, "2o"}}, colour::brown,
                "ó: ´ (čárka) pravý malíček, pak o pravý prsteníček"},
        MapCase{"five_on_shifted_r_caron", "5", 'Y', {{26, 32, "ř5"}, {29, 69, "Shift"}}, colour::magenta,
                "5: Shift + ř levý ukazovák"},
        MapCase{"percent_on_shifted_equals", "%", 'Z', {{26, 62, "=%"}, {29, 8, "Shift"}}, colour::lightMagenta,
                "%: Shift + = pravý malíček"},
        MapCase{"question_mark_on_shifted_comma", "?", 'Y', {{29, 8, "Shift"}, {29, 53, ",?"}}, colour::green,
                "?: Shift + , pravý prostředník"},
        MapCase{"space", " ", 'Z', {{30, 37, "mezera"}}, colour::lightGrey, "palec"},
        MapCase{"line_end", "", 'Y', {{27, 74, "Enter"}}, colour::magenta, "konec řádku: Enter pravý malíček"},
        MapCase{"z_in_the_top_row_of_QWERTZ", "z", 'Z', {{27, 39, "z"}}, colour::lightCyan, "pravý ukazovák"},
        MapCase{"z_in_the_bottom_row_of_QWERTY", "z", 'Y', {{29, 18, "z"}}, colour::lightMagenta,
                "levý malíček"},
        MapCase{"a_character_without_a_key", "@", 'Z', {}, 0, "@: na mapě není"}),
    [](const ::testing::TestParamInfo<MapCase>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace tukej
