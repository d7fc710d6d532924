// The real program's lesson screen where the terminal offers less: a locale that is not UTF-8 (ASCII
// look-alikes in place of every glyph) and a terminal with 8 colours (bold for the bright ones).
// Each is compared cell by cell with the same screen on a UTF-8, 256-colour terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "program_session.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

constexpr int columns = 80;
constexpr int rows = 25;

// The program on a terminal of the given type and locale, showing lesson 1 before any key.
std::unique_ptr<TmuxSession> lessonOne(const std::string& term, const std::string& lang) {
  TmuxSession::Options options;
  options.command = TUKEJ_PROGRAM;
  options.term = term;
  options.lang = lang;
  options.environment = {{"TUKEJ_SOUND", "off"}};
  auto session = std::make_unique<TmuxSession>(options);
  EXPECT_TRUE(session->waitForText("QWERTZ ********")) << session->lastScreen().text(1);
  session->sendText("1");
  session->sendKeys({"Enter"});
  EXPECT_TRUE(session->waitForText("fff jjj fff")) << session->lastScreen().text(3);
  EXPECT_TRUE(session->waitForText("palce na mezern")) << session->lastScreen().text(23);
  // The rest of the screen in the same update: the key help at the bottom, and the typing row in
  // its frame (whichever glyph the locale draws it with), the cursor's, drawn last.
  EXPECT_TRUE(waitUntil(*session, [](const PaneScreen& s) {
    const auto frame = [&s](int column) {
      return s.text(column, field::typingRow, 1) == (s.contains("║") ? "║" : "|");
    };
    return s.text(1, 25, 80).find("Konec: ESC") != std::string::npos && frame(5) && frame(76);
  })) << session->lastScreen().text(field::typingRow);
  return session;
}

int terminfoColours(const std::string& term) {
  FILE* pipe = popen(("tput -T " + term + " colors").c_str(), "r");
  if (pipe == nullptr) return -1;
  int colours = -1;
  if (std::fscanf(pipe, "%d", &colours) != 1) colours = -1;
  pclose(pipe);
  return colours;
}

std::string cellText(const PaneCell& cell) {
  PaneScreen one;
  one.rows = {{cell}};
  return one.text(1);
}

struct LookAlike {
  const char* unicode;  // as a UTF-8 terminal shows it
  const char* ascii;    // what stands in the same cells without UTF-8
};

TEST(Presentation, WithoutAUtf8LocaleEveryGlyphHasItsAsciiLookAlike) {
  const auto utf8 = lessonOne("tmux-256color", "C.UTF-8");
  const auto ascii = lessonOne("tmux-256color", "C");
  const PaneScreen wide = utf8->capture();
  const PaneScreen narrow = ascii->capture();

  // Every cell is printable ASCII; a glyph the locale cannot show is neither lost to a blank nor
  // shown where there was none; the colours do not depend on the locale.
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      SCOPED_TRACE("column " + std::to_string(column) + ", row " + std::to_string(row));
      const PaneCell a = narrow.cell(column, row);
      const PaneCell u = wide.cell(column, row);
      EXPECT_TRUE(a.character >= 0x20 && a.character < 0x7F) << static_cast<unsigned>(a.character);
      EXPECT_EQ(a.character == U' ', u.character == U' ') << cellText(u) << " became " << cellText(a);
      EXPECT_EQ(a.foreground, u.foreground);
      EXPECT_EQ(a.background, u.background);
      EXPECT_EQ(a.bold, u.bold);
    }
    if (HasFailure()) break;  // one faulty row tells enough
  }

  const LookAlike lookAlikes[] = {
      {"╔═ PŘEDLOHA ══", "+- PREDLOHA --"},
      {"═╗", "-+"},
      {"║~|···", "|~|..."},  // the marker row above the model: "." stands for a dotted cell
      {"╠═ STATISTIKA ═", "+- STATISTIKA -"},
      {"Cvičení:  1,   řádek:  1 z  17", "Cviceni:  1,   radek:  1 z  17"},
      {"Chyby - 10 posl.řádků:", "Chyby - 10 posl.radku:"},
      {"průměr:", "prumer:"},
      {"úhozů za minutu", "uhozu za minutu"},
      {"╠═ NÁPOVĚDA ═", "+- NAPOVEDA -"},
      {"Ukazováky na \"f\" a \"j\", prostředníky na \"d\" a \"k\", palce na mezerník.",
       "Ukazovaky na \"f\" a \"j\", prostredniky na \"d\" a \"k\", palce na mezernik."},
      {"╚══", "+--"},
      {"Řádka↕: ↓↑ Enter", "Radka|: v^ Enter"},
      {"◄F7 F8►", "<F7 F8>"},
  };
  for (const LookAlike& l : lookAlikes) {
    SCOPED_TRACE(l.unicode);
    const auto at = wide.find(l.unicode);
    ASSERT_TRUE(at.has_value());
    const int length = static_cast<int>(parseCapture(l.unicode).rows.front().size());
    EXPECT_EQ(narrow.text(at->first, at->second, length), l.ascii) << narrow.text(at->second);
  }

  // What is typed shows the same way: a right key, then a wrong one.
  ascii->sendText("fx");
  EXPECT_TRUE(ascii->waitForText("[ Chyba  ]")) << ascii->lastScreen().text(9);
  EXPECT_TRUE(ascii->waitForText("Chyb v radku:   1")) << ascii->lastScreen().text(9);
  EXPECT_TRUE(ascii->waitForText("| fx ")) << ascii->lastScreen().text(7);
}

// A vt100's capabilities carry padding ($<5> after a cursor move, $<3> after an erase), which is a
// delay for slow terminals and never sent: every cell shows what it shows on a modern terminal,
// before and after keys that move the cursor and erase.
TEST(Presentation, OnAVt100ThePaddingOfItsSequencesIsNeverShown) {
  const auto modern = lessonOne("tmux-256color", "C.UTF-8");
  const auto vt100 = lessonOne("vt100", "C.UTF-8");
  const struct {
    const char* keys;
    const char* typingLine;  // what the typing line shows after them
    int cursorColumn;        // where the model's cursor stands then, marked on the row above it
  } steps[] = {{"", "PŘEDLOHA", field::modelColumn},
               {"fx", "║ fx ", field::modelColumn + 1},
               {"ff ", "║ fff  ", field::modelColumn + 4}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("after \"") + step.keys + "\"");
    if (*step.keys != '\0') {
      modern->sendText(step.keys);
      vt100->sendText(step.keys);
    }
    // The typing line alone may show the same before the last key (a space after "fff"); the
    // cursor's marker tells when every key is taken.
    const auto taken = [&step](const PaneScreen& s) {
      return s.contains(step.typingLine) && s.text(step.cursorColumn, field::modelRow - 1, 1) == "|";
    };
    ASSERT_TRUE(waitUntil(*modern, taken)) << modern->lastScreen().text(7);
    ASSERT_TRUE(waitUntil(*vt100, taken)) << vt100->lastScreen().text(7);
    const PaneScreen expected = modern->capture();
    const PaneScreen shown = vt100->capture();
    ASSERT_EQ(shown.rows.size(), static_cast<std::size_t>(rows));
    EXPECT_FALSE(shown.contains("$<")) << shown.text(3);
    for (int row = 1; row <= rows; ++row) {
      // The speeds and their bar come from when each session took its keys, the clock from when
      // each started: those cells may differ between the two sessions without any fault.
      if (row >= field::figuresRow + 2 && row <= field::scaleRow + 1) continue;
      for (int column = 1; column <= columns; ++column) {
        const bool clock =
            row == field::clockRow && column >= field::clockColumn && column < field::clockColumn + field::clockWidth;
        if (clock) continue;
        EXPECT_EQ(shown.cell(column, row).character, expected.cell(column, row).character)
            << "column " << column << ", row " << row << ": " << shown.text(row);
      }
      if (HasFailure()) break;  // one faulty row tells enough
    }
  }
}

// The look a cell must have on an 8-colour terminal, given its colour on a 256-colour one.
struct EightColourLook {
  int foreground;
  bool bold;
};

EightColourLook onEightColours(const PaneCell& sixteen) {
  return {sixteen.foreground >= 8 ? sixteen.foreground - 8 : sixteen.foreground, sixteen.foreground >= 8};
}

struct NamedField {
  const char* text;  // found on the 256-colour screen
  int foreground;    // its palette colour there
};

class EightColours : public testing::TestWithParam<const char*> {};

TEST_P(EightColours, ShowTheBrightColoursAsBoldAndTheOthersPlain) {
  const std::string term = GetParam();
  ASSERT_EQ(terminfoColours(term), 8) << term << " is not an 8-colour terminal here";
  const auto rich = lessonOne("tmux-256color", "C.UTF-8");
  const auto poor = lessonOne(term, "C.UTF-8");
  const PaneScreen sixteen = rich->capture();
  const PaneScreen eight = poor->capture();
  ASSERT_EQ(eight.rows.size(), static_cast<std::size_t>(rows));

  int bright = 0;
  int plain = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      SCOPED_TRACE("column " + std::to_string(column) + ", row " + std::to_string(row));
      const PaneCell s = sixteen.cell(column, row);
      const PaneCell e = eight.cell(column, row);
      ASSERT_GE(s.foreground, 0);
      ASSERT_LT(s.foreground, 16);
      EXPECT_FALSE(s.bold);  // 16 colours need no bold
      // A terminal that erases with the background colour is sent an erase for trailing blanks,
      // and tmux does not capture erased cells: such a cell must at least be a blank.
      if (column > static_cast<int>(eight.rows[static_cast<std::size_t>(row - 1)].size())) {
        EXPECT_EQ(s.character, U' ');
        continue;
      }
      EXPECT_EQ(e.character, s.character);
      EXPECT_EQ(e.background, s.background);
      if (s.character == U' ') continue;  // a blank shows no foreground
      const EightColourLook expected = onEightColours(s);
      EXPECT_EQ(e.foreground, expected.foreground);
      EXPECT_EQ(e.bold, expected.bold);
      ++(expected.bold ? bright : plain);
    }
    if (HasFailure()) break;  // one faulty row tells enough
  }
  // The screen holds both kinds, so the comparison above tells them apart.
  EXPECT_GT(bright, 0);
  EXPECT_GT(plain, 0);

  // Colours that differ only in brightness stay apart: white from light grey, light red from red.
  // clang-format off
  const NamedField fields[] = {
      {"Ukazováky", 15},  // the hint, white
      {"╔═ PŘEDLOHA", 7},  // the frame, light grey
      {"min:", 9},         // light red
      {"průměr:", 10},     // light green
      {"max:", 6},         // cyan
  };
  // clang-format on
  for (const NamedField& f : fields) {
    SCOPED_TRACE(f.text);
    const auto at = sixteen.find(f.text);
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(sixteen.cell(at->first, at->second).foreground, f.foreground);
    const PaneCell e = eight.cell(at->first, at->second);
    EXPECT_EQ(e.foreground, f.foreground % 8);
    EXPECT_EQ(e.bold, f.foreground >= 8);
  }

  // The status after a wrong key, light magenta, is bold magenta there.
  poor->sendText("x");
  ASSERT_TRUE(poor->waitForText("Chyba")) << poor->lastScreen().text(9);
  const auto status = poor->lastScreen().find("Chyba");
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(poor->lastScreen().cell(status->first, status->second).foreground, 5);
  EXPECT_TRUE(poor->lastScreen().cell(status->first, status->second).bold);
}

INSTANTIATE_TEST_SUITE_P(Terminals, EightColours, testing::Values("xterm", "screen"),
                         [](const testing::TestParamInfo<const char*>& terminal) {
                           return std::string(terminal.param);
                         });

}  // namespace
}  // namespace tukej::e2e
