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
  Layout layout;
  std::vector<Lit> lit;
  std::uint8_t fingerColour;  // the colour of the last lit key when it is not lit
  const char* words;
};

class KeyboardMapCases : public ::testing::TestWithParam<MapCase> {};

TEST_P(KeyboardMapCases, LightTheKeysInTheirOrderWithTheirFingersColourAndWords) {
  const MapCase& c = GetParam();
  ScriptedPlatform platform;
  platform.setRoomBelow(true);
  KeyboardMap map(platform, c.layout);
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
  for (const Layout layout : {Layout::qwertz, Layout::qwerty}) {
    ScriptedPlatform moved;
    moved.setRoomBelow(true);
    KeyboardMap map(moved, layout);
    std::uint8_t last = 0;
    for (const char* character : {"a", "Ď", " ", "ů", "%", "5", "ó", "?", "Ž", "z", "@", "ˇ", "A"}) {
      last = codeOf(character);
      map.showNext(last);
      ScriptedPlatform fresh;
      fresh.setRoomBelow(true);
      KeyboardMap(fresh, layout).showNext(last);
      for (int row = 1; row <= CellArea::rows; ++row) {
        for (int column = 1; column <= CellArea::columns; ++column) {
          ASSERT_EQ(moved.areaBelow.cell(column, row), fresh.areaBelow.cell(column, row))
              << layoutLetter(layout) << " after " << static_cast<int>(last) << " at " << column << ", " << row;
        }
      }
    }
    map.showNext(0);
    EXPECT_EQ(litRuns(moved), (std::vector<Lit>{{27, 74, "Enter"}}));
  }
}

// A key changes nothing of the area where the map shows nothing of the next character (no room,
// hidden by F9), and with the map shown no row but the two keys' and the words'.
TEST(KeyboardMap, AKeyChangesOnlyWhatTheMapShowsOfIt) {
  for (const bool room : {false, true}) {
    ScriptedPlatform platform;
    platform.setRoomBelow(room);
    KeyboardMap map(platform, Layout::qwertz);
    map.showNext('f');
    if (room) map.toggle();  // hidden: the F9 line alone
    platform.areaBelow.forgetChanges();
    for (const char* character : {"j", " ", "Ď", "f"}) {
      map.showNext(codeOf(character));
      for (int row = 1; row <= CellArea::rows; ++row) {
        EXPECT_TRUE(platform.areaBelow.changedSpan(row).empty()) << character << ", row " << row << ", room " << room;
      }
    }
  }
  ScriptedPlatform platform;
  platform.setRoomBelow(true);
  KeyboardMap map(platform, Layout::qwertz);
  map.showNext('f');
  platform.areaBelow.forgetChanges();
  map.showNext('j');  // both on the home row: the light moves there, and the words change
  for (int row = 1; row <= CellArea::rows; ++row) {
    const bool changes = row == 3 || row == 6;
    EXPECT_EQ(platform.areaBelow.changedSpan(row).empty(), !changes) << "row " << row;
  }
  EXPECT_LE(platform.areaBelow.changedSpan(3).last - platform.areaBelow.changedSpan(3).first, 20)
      << "from f's cap to j's";
}

// The keys the map lights for a character, counted as the norm counts strokes: with one press,
// every lit key; with two (the words say ", pak"), the press numbers at the ends of the lit keys
// (a key of both presses carries two).
int litPresses(const ScriptedPlatform& platform) {
  const std::vector<Lit> runs = litRuns(platform);
  if (words(platform).find(", pak ") == std::string::npos) return static_cast<int>(runs.size());
  int numbers = 0;
  for (const Lit& run : runs) {
    const bool first = run.text.front() == '1' || run.text.front() == '2';
    const bool last = run.text.size() > 1 && (run.text.back() == '1' || run.text.back() == '2');
    numbers += (first ? 1 : 0) + (last ? 1 : 0);
  }
  return numbers;
}

// Every code page 852 character, so every character of the lessons and of the exam texts: the map
// lights as many keys as the norm counts strokes, and says "na mapě není" only for what the layout
// cannot type.
TEST(KeyboardMap, LightsAsManyKeysAsTheNormCountsForEveryCharacter) {
  for (const Layout layout : {Layout::qwertz, Layout::qwerty}) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
      const auto character = static_cast<std::uint8_t>(byte);
      ScriptedPlatform platform;
      platform.setRoomBelow(true);
      KeyboardMap(platform, layout).showNext(character);
      const bool notOnMap = words(platform).find("na mapě není") != std::string::npos;
      EXPECT_EQ(notOnMap, !types(layout, character)) << layoutLetter(layout) << " " << std::hex << byte;
      if (types(layout, character)) {
        EXPECT_EQ(litPresses(platform), strokesOf(layout, character))
            << layoutLetter(layout) << " " << std::hex << byte;
      }
      // The words fit their bar whole: they end with a finger (or with "není").
      std::string said = words(platform);
      said.erase(said.find_last_not_of(' ') + 1);
      bool whole = false;
      for (const char* end : {"malíček", "prsteník", "prostředník", "ukazovák", "palec", "není"}) {
        whole = whole || said.ends_with(end);
      }
      EXPECT_TRUE(whole) << said;
    }
  }
}

// Columns: the number row's characters from column 7 on, the top row's from 14, the home row's
// from 16, the bottom row's from 13 (the key right of the left Shift first), five columns apart; a
// press number stands left of them. AltGr stands right of the space bar.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BothLayouts, KeyboardMapCases,
    ::testing::Values(
        MapCase{"a", "a", Layout::qwertz, {{28, 16, "a"}}, colour::lightMagenta, "levý malíček"},
        MapCase{"A_with_the_right_Shift", "A", Layout::qwerty, {{28, 16, "a"}, {29, 69, "Shift"}}, colour::magenta,
                "A: Shift pravým malíčkem + a levý malíček"},
        MapCase{"u_ring_on_its_own_key", "ů", Layout::qwertz, {{28, 61, "ů\""}}, colour::magenta, "pravý malíček"},
        MapCase{"U_ring_from_the_dead_ring_then_Shift_u", "Ů", Layout::qwerty,
                {{26, 6, "1;°"}, {27, 43, "2u"}, {29, 3, "2 Shift"}, {29, 67, "1 Shift"}}, colour::magenta,
                "Ů: Shift + »;« (kroužek) levý malíček, pak Shift + u pravý ukazovák"},
        MapCase{"d_caron_from_the_dead_caron", "ď", Layout::qwertz, {{26, 66, "1´ˇ"}, {28, 25, "2d"}, {29, 3, "1 Shift"}},
                colour::lightMagenta, "ď: Shift + »´« (háček) pravý malíček, pak d levý prostředník"},
        MapCase{"D_caron_with_a_Shift_for_each_press", "Ď", Layout::qwerty,
                {{26, 66, "1´ˇ"}, {28, 25, "2d"}, {29, 3, "1 Shift"}, {29, 67, "2 Shift"}}, colour::magenta,
                "Ď: Shift + »´« (háček) pravý malíček, pak Shift + d levý prostředník"},
        MapCase{"o_acute_from_the_dead_acute", "ó", Layout::qwertz, {{26, 66, "1´ˇ"}, {27, 53, "2o"}}, colour::brown,
                "ó: »´« (čárka) pravý malíček, pak o pravý prsteník"},
        MapCase{"acute_alone_from_the_dead_acute_twice", "´", Layout::qwertz, {{26, 66, "1´ˇ2"}}, colour::magenta,
                "´: »´« (čárka) pravý malíček, pak »´« (čárka) pravý malíček"},
        MapCase{"caron_alone_from_the_dead_caron_and_the_space", "ˇ", Layout::qwerty,
                {{26, 66, "1´ˇ"}, {29, 3, "1 Shift"}, {30, 35, "2 mezera"}}, colour::lightGrey,
                "ˇ: Shift levým malíčkem + »´« (háček) pravý malíček, pak mezera palec"},
        MapCase{"c_cedilla_from_the_key_left_of_Backspace", "ç", Layout::qwertz,
                {{26, 66, "1´¸"}, {29, 3, "1 Shift"}, {29, 27, "2c"}, {30, 48, "1 AltGr"}}, colour::lightGrey,
                "ç: AltGr + Shift + »´« (cedilla) pravý malíček, pak c levý prostředník"},
        MapCase{"five_on_shifted_r_caron", "5", Layout::qwerty, {{26, 32, "ř5"}, {29, 69, "Shift"}}, colour::magenta,
                "5: Shift pravým malíčkem + ř levý ukazovák"},
        MapCase{"one_on_shifted_plus_quoted", "1", Layout::qwertz, {{26, 12, "+1"}, {29, 69, "Shift"}}, colour::magenta,
                "1: Shift pravým malíčkem + »+« levý malíček"},
        MapCase{"percent_on_shifted_equals", "%", Layout::qwertz, {{26, 62, "=%"}, {29, 5, "Shift"}},
                colour::lightMagenta, "%: Shift levým malíčkem + »=« pravý malíček"},
        MapCase{"question_mark_on_shifted_comma", "?", Layout::qwerty, {{29, 5, "Shift"}, {29, 53, ",?"}}, colour::green,
                "?: Shift levým malíčkem + »,« pravý prostředník"},
        MapCase{"at_sign_with_AltGr", "@", Layout::qwertz, {{29, 33, "v@"}, {30, 50, "AltGr"}}, colour::lightGrey,
                "@: AltGr pravým palcem + v levý ukazovák"},
        MapCase{"degree_sign_with_AltGr", "°", Layout::qwerty, {{29, 18, "z°"}, {30, 50, "AltGr"}}, colour::lightGrey,
                "°: AltGr pravým palcem + z levý malíček"},
        MapCase{"backslash_right_of_the_left_Shift", "\\", Layout::qwertz, {{29, 13, "\\|"}}, colour::lightMagenta,
                "levý malíček"},
        MapCase{"space", " ", Layout::qwertz, {{30, 37, "mezera"}}, colour::lightGrey, "palec"},
        MapCase{"line_end", "", Layout::qwerty, {{27, 74, "Enter"}}, colour::magenta, "konec řádku: Enter pravý malíček"},
        MapCase{"z_in_the_top_row_of_QWERTZ", "z", Layout::qwertz, {{27, 39, "z"}}, colour::lightCyan, "pravý ukazovák"},
        MapCase{"z_in_the_bottom_row_of_QWERTY", "z", Layout::qwerty, {{29, 18, "z"}}, colour::lightMagenta,
                "levý malíček"},
        MapCase{"a_character_the_layout_cannot_type", "¤", Layout::qwertz, {}, 0, "¤: na mapě není"}),
    [](const ::testing::TestParamInfo<MapCase>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace tukej
