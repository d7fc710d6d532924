// The terminal's update bytes for changes of the console grid, with stand-in terminal sequences.
#include "platform/terminal/terminal_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// Holds the terminal writer to the exact bytes it sends when the console grid changes. Shown ties
// a Console to a TerminalOutput whose bytes are collected in a string, and draws the first
// picture, so that a test changes the console, calls update and compares what was sent. The codes
// are readable tags or xterm's sequences, with or without the shorter forms. ReplayedTerminal goes
// the other way: it reads the bytes back into cells, and after random changes it must show the
// same grid. Further tests cover a forgotten screen, a reset look, a terminal's own addressing and
// the area below the grid.
TerminalCode code(const std::string& text) {
  TerminalCode result;
  // Copies no terminating zero, so size alone tells where the code ends. The text must fit in
  // TerminalCode::capacity.
  text.copy(result.bytes, text.size());
  result.size = static_cast<std::uint8_t>(text.size());
  return result;
}

// Tags that are easy to read in a failed comparison: <f11> is foreground 11, <b4> background 4.
// They do not have the form of a CSI rendition, so the writer sends them one by one, as <B><f3>,
// where xterm's are joined.
TerminalCodes standInCodes() {
  TerminalCodes codes;
  for (int colour = 0; colour < 16; ++colour) codes.foreground[colour] = code("<f" + std::to_string(colour) + ">");
  for (int colour = 0; colour < 8; ++colour) codes.background[colour] = code("<b" + std::to_string(colour) + ">");
  codes.bold = code("<B>");
  codes.reverse = code("<R>");
  codes.reset = code("<0>");
  codes.hideCursor = code("<h>");
  codes.showCursor = code("<s>");
  return codes;
}

// Sequences as xterm's terminfo gives them.
TerminalCodes xtermCodes() {
  TerminalCodes codes;
  for (int colour = 0; colour < 16; ++colour) {
    // Colours 0 to 7 are SGR 30 to 37, and 8 to 15 are 90 to 97: colour 11 gives the 9 and then 11
    // % 8 = 3, so "\x1b[93m".
    codes.foreground[colour] = code((colour < 8 ? "\x1b[3" : "\x1b[9") + std::to_string(colour % 8) + "m");
  }
  for (int colour = 0; colour < 8; ++colour) codes.background[colour] = code("\x1b[4" + std::to_string(colour) + "m");
  codes.bold = code("\x1b[1m");
  codes.reverse = code("\x1b[7m");
  // Two sequences in one code: the character set, then the rendition. Colours that follow a reset
  // are joined to the second.
  codes.reset = code("\x1b(B\x1b[m");
  codes.hideCursor = code("\x1b[?25l");
  codes.showCursor = code("\x1b[?12l\x1b[?25h");
  return codes;
}

// The context is the string whose address setUp was given. Appending makes it unimportant in how
// many pieces an update arrives.
void collect(void* context, const char* bytes, std::size_t count) {
  static_cast<std::string*>(context)->append(bytes, count);
}

// A writer over a grid already shown once, so what it sends next is the change alone.
struct Shown {
  Shown(ColourSupport support, bool unicode, const TerminalCodes& codes = standInCodes()) {
    char32_t glyphs[256];
    for (int byte = 0; byte < 256; ++byte) glyphs[byte] = glyphFor(static_cast<std::uint8_t>(byte), unicode);
    // The output keeps the address of sent for its later updates, so a Shown has to stay where it
    // was built.
    output.setUp(codes, support, glyphs, unicode, &collect, &sent);
    // Sends the whole first picture, which is then thrown away. What remains is a known state: a
    // blank grid with the cursor at column 1 of row 1, which is why a write there needs no move.
    output.update(console);
    sent.clear();
  }
  std::string update() {
    // Leaves this update's bytes alone in the result; a test that calls output.update itself has
    // to clear sent on its own.
    sent.clear();
    output.update(console);
    return sent;
  }
  Console console;
  TerminalOutput output;
  std::string sent;
};

// Takes the column before the row, both from 1, whereas the sequences name the row first: 10, 5
// becomes "\x1b[5;10H". The console's cursor ends after the text, and the terminal's has to follow
// it there.
void write(Console& console, int column, int row, const char* bytes) {
  console.moveTo(column, row);
  console.colouredWrite(bytes, std::char_traits<char>::length(bytes));
}

constexpr ColourSupport manyColours{256};
constexpr ColourSupport eightColours{8};
constexpr ColourSupport noColours{0};

struct ChangeCase {
  const char* name;
  ColourSupport support;
  bool unicode;
  // A plain function pointer, so the lambdas in the table can capture nothing and work on the
  // console they are given.
  void (*change)(Console&);
  const char* expected;
  bool xterm = false;  // xterm's sequences rather than stand-ins
};

class TerminalUpdate : public testing::TestWithParam<ChangeCase> {};

TEST_P(TerminalUpdate, SendsOnlyTheChange) {
  const ChangeCase& c = GetParam();
  Shown shown(c.support, c.unicode, c.xterm ? xtermCodes() : standInCodes());
  c.change(shown.console);
  EXPECT_EQ(shown.update(), c.expected) << c.name;
  // The output must remember what it sent: without a new change a second update has nothing to
  // say.
  EXPECT_EQ(shown.update(), "") << c.name << ": sent again";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TerminalUpdate, testing::Values(
    ChangeCase{"no change", manyColours, true, [](Console&) {}, ""},
    ChangeCase{"one cell, the cursor left after it", manyColours, true,
               [](Console& c) { write(c, 10, 5, "a"); }, "\x1b[5;10Ha"},
    ChangeCase{"a run", manyColours, true, [](Console& c) { write(c, 3, 2, "abc"); }, "\x1b[2;3Habc"},
    ChangeCase{"a cell rewritten as it was: the cursor passes it by writing it again", manyColours, true,
               [](Console& c) { write(c, 1, 1, " "); }, " "},
    ChangeCase{"forward on the row: a cell written again, five moved over", manyColours, true,
               [](Console& c) { write(c, 2, 1, "a"); write(c, 8, 1, "b"); }, " a\x1b[5Cb"},
    ChangeCase{"back to column 1 on the row", manyColours, true,
               [](Console& c) { write(c, 5, 3, "a"); c.moveTo(1, 3); }, "\x1b[3;5Ha\r"},
    ChangeCase{"foreground only", manyColours, true,
               [](Console& c) { c.setForeground(colour::yellow); write(c, 1, 1, "x"); }, "<f11>x"},
    ChangeCase{"background only", manyColours, true,
               [](Console& c) { c.setBackground(colour::blue); write(c, 1, 1, "xy"); }, "<b4>xy"},
    ChangeCase{"bold for bright on 8 colours, ended by the reset", eightColours, true,
               [](Console& c) {
                 // Yellow is colour 11; with 8 colours it becomes bold and foreground 3.
                 c.setForeground(colour::yellow);
                 write(c, 1, 1, "x");
                 // Light grey is not bright, and bold is ended by a reset, which clears the
                 // colours as well. So both colours go out again: <0><f7><b0>.
                 c.setForeground(colour::lightGrey);
                 write(c, 2, 1, "y");
               },
               "<B><f3>x<0><f7><b0>y"},
    ChangeCase{"reverse for a background without colours", noColours, true,
               [](Console& c) { c.setBackground(colour::blue); write(c, 1, 1, "x"); }, "<R>x"},
    ChangeCase{"the last column leaves the cursor unknown", manyColours, true,
               [](Console& c) { write(c, 80, 3, "a"); }, "\x1b[3;80Ha\x1b[3;80H"},
    ChangeCase{"UTF-8 glyph", manyColours, true, [](Console& c) { write(c, 1, 1, "ř"_cp); }, "ř"},
    ChangeCase{"ASCII look-alike", manyColours, false, [](Console& c) { write(c, 1, 1, "ř╔"_cp); }, "r+"},
    ChangeCase{"cursor hidden", manyColours, true,
               [](Console& c) { c.setCursorShape(CursorShape::hidden); }, "<h>"},
    ChangeCase{"cursor moved only", manyColours, true, [](Console& c) { c.moveTo(40, 25); }, "\x1b[25;40H"},
    ChangeCase{"a row down and back by backspaces", manyColours, true,
               [](Console& c) { write(c, 5, 3, "ab"); write(c, 5, 4, "c"); }, "\x1b[3;5Hab\x1b[B\b\bc"},
    ChangeCase{"the cursor's row last", manyColours, true,
               [](Console& c) { write(c, 5, 3, "a"); write(c, 5, 10, "b"); c.moveTo(6, 3); },
               "\x1b[10;5Hb\x1b[7A\ba"},
    ChangeCase{"a row up", manyColours, true, [](Console& c) { write(c, 5, 10, "a"); c.moveTo(6, 9); },
               "\x1b[10;5Ha\x1b[A"},
    ChangeCase{"far left on the row", manyColours, true, [](Console& c) { write(c, 20, 3, "a"); c.moveTo(10, 3); },
               "\x1b[3;20Ha\x1b[11D"},
    ChangeCase{"colours joined in one rendition", manyColours, true,
               [](Console& c) {
                 // Both colours differ from the look shown so far, and one sequence with the
                 // parameters 93 and 44 is shorter than two.
                 c.setForeground(colour::yellow);
                 c.setBackground(colour::blue);
                 write(c, 1, 1, "x");
               },
               "\x1b[93;44mx", true},
    ChangeCase{"bold joined to its colour", eightColours, true,
               [](Console& c) { c.setForeground(colour::yellow); write(c, 1, 1, "x"); }, "\x1b[1;33mx", true}),
    // clang-format on
    [](const testing::TestParamInfo<ChangeCase>& param) { return std::to_string(param.index); });

// xterm's sequences with the shorter forms its entry also has: a line feed, CHA, VPA and REP.
TerminalCodes xtermWithShortForms() {
  TerminalCodes codes = xtermCodes();
  // xtermCodes leaves these four unset, and its terminal then gets CSI moves and runs written out.
  codes.lineFeedDown = codes.columnAddress = codes.rowAddress = codes.repeatGlyph = true;
  return codes;
}

struct FormCase {
  const char* name;
  void (*change)(Console&);
  const char* withForms;     // xterm's short forms there
  const char* withoutForms;  // only CSI H, A, B, C, D, CR and backspace
};

class TerminalForms : public testing::TestWithParam<FormCase> {};

// The form a move or a run takes: the shortest the terminal has, and only one it has.
TEST_P(TerminalForms, PickTheShortestTheTerminalHas) {
  const FormCase& c = GetParam();
  // Both terminals get the same change, so a short form has to appear with its flag and stay away
  // without it.
  Shown withForms(manyColours, true, xtermWithShortForms());
  Shown withoutForms(manyColours, true, xtermCodes());
  c.change(withForms.console);
  c.change(withoutForms.console);
  EXPECT_EQ(withForms.update(), c.withForms) << c.name;
  EXPECT_EQ(withoutForms.update(), c.withoutForms) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TerminalForms, testing::Values(
    FormCase{"a row down", [](Console& c) { write(c, 5, 3, "ab"); write(c, 5, 4, "c"); },
             "\x1b[3;5Hab\n\b\bc", "\x1b[3;5Hab\x1b[B\b\bc"},
    FormCase{"three rows down", [](Console& c) { write(c, 5, 3, "a"); write(c, 6, 6, "b"); },
             "\x1b[3;5Ha\n\n\nb", "\x1b[3;5Ha\x1b[3Bb"},
    FormCase{"five rows down: CSI B is shorter than line feeds", [](Console& c) { write(c, 5, 3, "a"); write(c, 6, 8, "b"); },
             "\x1b[3;5Ha\x1b[5Bb", "\x1b[3;5Ha\x1b[5Bb"},
    FormCase{"far back on the row: the column itself", [](Console& c) { write(c, 70, 3, "a"); c.moveTo(5, 3); },
             "\x1b[3;70Ha\x1b[5G", "\x1b[3;70Ha\x1b[66D"},
    FormCase{"far up: the row itself", [](Console& c) { write(c, 5, 20, "a"); c.moveTo(6, 2); },
             "\x1b[20;5Ha\x1b[2d", "\x1b[20;5Ha\x1b[18A"},
    FormCase{"a run of one ASCII glyph: the glyph and a repeat", [](Console& c) { write(c, 10, 5, "<<<<<<<"); },
             "\x1b[5;10H<\x1b[6b", "\x1b[5;10H<<<<<<<"},
    FormCase{"a run no longer than its repeat: written out", [](Console& c) { write(c, 10, 5, "<<<<<"); },
             "\x1b[5;10H<<<<<", "\x1b[5;10H<<<<<"},
    FormCase{"a run of a UTF-8 glyph: written out", [](Console& c) { write(c, 10, 5, "═══════"_cp); },
             "\x1b[5;10H═══════", "\x1b[5;10H═══════"},
    FormCase{"a repeat ends where the look changes", [](Console& c) {
               // For six equal glyphs "<" and "\x1b[5b" take 5 bytes against 6. With five glyphs
               // both ways take 5, and the run is written out.
               write(c, 10, 5, "<<<<<<");
               c.setForeground(colour::yellow);
               // The same glyph goes on, but in another colour; one repeat over all eight cells
               // would paint these two in the old look.
               write(c, 16, 5, "<<");
             },
             "\x1b[5;10H<\x1b[5b\x1b[93m<<", "\x1b[5;10H<<<<<<\x1b[93m<<"},
    FormCase{"the cells between in another look: moved over", [](Console& c) {
               // When y is due the terminal's look is still yellow, while the blank in column 2 is
               // light grey. Writing that blank in the wrong look would not match the grid, so the
               // cursor steps over it with "\x1b[C" and the look changes afterwards.
               c.setForeground(colour::yellow);
               write(c, 1, 1, "x");
               c.setForeground(colour::lightGrey);
               write(c, 3, 1, "y");
             },
             "\x1b[93mx\x1b[C\x1b[37my", "\x1b[93mx\x1b[C\x1b[37my"},
    FormCase{"the cursor moved on by the cells it passes", [](Console& c) { write(c, 10, 5, "a"); c.moveTo(13, 5); },
             "\x1b[5;10Ha  ", "\x1b[5;10Ha  "}),
    // clang-format on
    [](const testing::TestParamInfo<FormCase>& param) { return std::to_string(param.index); });

// A terminal of the forms the output writes (CSI H, A, B, C, D, G, d, b and m, CR, BS, LF, UTF-8
// glyphs): where the bytes put each glyph, in which look, and where they leave the cursor.
class ReplayedTerminal {
 public:
  // One cell of the replayed screen. Inside this class the name hides the Shown above, which pairs
  // a console with its output.
  struct Shown {
    char32_t glyph = U' ';
    int foreground = -1;  // the SGR parameter set last, -1 for none
    int background = -1;
    bool operator==(const Shown&) const = default;
  };

  void feed(const std::string& bytes) {
    // The step is left to the branches, since each form has its own length.
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '(') {
        i += 3;  // the character set: always the default one here
      } else if (byte == '\x1b') {
        // Starts after ESC and [, at the parameters; control returns the index after the final
        // letter.
        i = control(bytes, i + 2);
      } else if (byte == '\r' || byte == '\b' || byte == '\n') {
        if (byte == '\r') column_ = 1;
        if (byte == '\b') column_ = std::max(1, column_ - 1);
        // Straight down with the column kept, which is what lets the writer use it in place of
        // "\x1b[B".
        if (byte == '\n') row_ = std::min(Console::rows, row_ + 1);
        ++i;
      } else {
        // The lead byte alone gives the length, so the bytes fed must be whole, valid UTF-8.
        const std::size_t size = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The mask drops the lead's length bits, and each further byte adds six: ř is C5 99, so C5
        // & 1F = 05, and 05 << 6 | 19 gives U+0159.
        char32_t glyph = size == 1 ? byte : byte & (0xFF >> (size + 1));
        for (std::size_t k = 1; k < size; ++k) glyph = glyph << 6 | (bytes[i + k] & 0x3F);
        put(glyph);
        i += size;
      }
    }
  }
  const Shown& at(int column, int row) const { return cells_[row - 1][column - 1]; }
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  std::size_t control(const std::string& bytes, std::size_t i) {
    if (bytes[i] == '?') {  // the cursor's visibility: nothing on the screen
      while (!std::isalpha(static_cast<unsigned char>(bytes[i]))) ++i;
      return i + 1;
    }
    // Zero where nothing is written, so "\x1b[;37;40m" reads as 0, 37, 40: a reset before the
    // colours.
    int parameters[8] = {};
    int count = 0;
    for (; bytes[i] == ';' || (bytes[i] >= '0' && bytes[i] <= '9'); ++i) {
      // Makes count the index of the last parameter, one less than their number.
      if (bytes[i] == ';') ++count;
      else parameters[count] = parameters[count] * 10 + (bytes[i] - '0');
    }
    // A missing or zero parameter means 1 to the moves and the repeat: "\x1b[A" goes up one row.
    // The rendition reads the raw values, as 0 has a meaning of its own there.
    const int first = parameters[0] > 0 ? parameters[0] : 1;
    switch (bytes[i]) {
      // A missing column is 1, so "\x1b[2H" goes to the start of row 2.
      case 'H': row_ = first, column_ = count > 0 && parameters[1] > 0 ? parameters[1] : 1; break;
      // The relative moves are not held to the screen, so that one too far shows up, in put or
      // when the cursor is compared.
      case 'A': row_ -= first; break;
      case 'B': row_ += first; break;
      case 'C': column_ += first; break;
      case 'D': column_ -= first; break;
      case 'G': column_ = first; break;
      case 'd': row_ = first; break;
      case 'b':
        // Puts the last glyph again in the look set now, and moves the cursor on as written glyphs
        // would.
        for (int k = 0; k < first; ++k) put(last_);
        break;
      case 'm':
        for (int k = 0; k <= count; ++k) {
          const int p = parameters[k];
          // After a reset both colours are -1, which no expected cell has, so a writer that
          // forgets to set a colour again is caught.
          if (p == 0) foreground_ = background_ = -1;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) foreground_ = p;
          else if (p >= 40 && p <= 47) background_ = p;
        }
        break;
      default: ADD_FAILURE() << "a sequence this terminal does not know: " << bytes[i];
    }
    return i + 1;
  }
  void put(char32_t glyph) {
    // The assertion returns from put alone, which drops the stray glyph before it could index
    // outside cells_.
    ASSERT_TRUE(column_ >= 1 && column_ <= Console::columns && row_ >= 1 && row_ <= Console::rows)
        << "a glyph outside the screen at " << column_ << "," << row_;
    cells_[row_ - 1][column_ - 1] = {glyph, foreground_, background_};
    last_ = glyph;
    // No wrap: after the last column the cursor stays there. Terminals differ on this point, so
    // the writer has to set the position anew, and would be caught here if it counted on a wrap.
    if (column_ < Console::columns) ++column_;
  }

  Shown cells_[Console::rows][Console::columns];
  int column_ = 1;
  int row_ = 1;
  int foreground_ = -1;
  int background_ = -1;
  char32_t last_ = U' ';
};

// Changes of every kind, one update after another: the terminal shows the grid's cells in their
// looks and its cursor where the grid has it, with the short forms and without.
TEST(TerminalUpdateReplayed, ShowsTheGridCellForCell) {
  for (const bool forms : {true, false}) {
    Shown shown(manyColours, true, forms ? xtermWithShortForms() : xtermCodes());
    ReplayedTerminal terminal;
    // The first picture went out in Shown's constructor and never reached this terminal, whose
    // cells start without colours. After forget the next update sends everything.
    shown.output.forget();
    terminal.feed(shown.update());
    const char* texts[] = {"<<<<<<<<<<", "      ", "ab", "řžý"_cp, "═════"_cp, "x", ">>>>>>>>>>>>>>>>>>>>>"};
    const std::uint8_t colours[] = {colour::yellow, colour::lightGrey, colour::blue, colour::black};
    // A fixed seed, set again for each value of forms, so both passes go through the same changes
    // and a failing step can be repeated.
    unsigned seed = 7;
    const auto next = [&seed](unsigned bound) {
      // A linear congruential step, in which unsigned overflow wraps by definition. The result
      // comes from the upper bits, as the lowest ones repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % bound;
    };
    for (int step = 0; step < 300; ++step) {
      // One to six writes go into a single update, so a later one may cover an earlier one that
      // was never sent.
      for (int change = 0, changes = 1 + static_cast<int>(next(6)); change < changes; ++change) {
        shown.console.setForeground(colours[next(4)]);
        shown.console.setBackground(next(3) == 0 ? colour::blue : colour::black);
        write(shown.console, 1 + static_cast<int>(next(60)), 1 + static_cast<int>(next(Console::rows)),
              texts[next(std::size(texts))]);
      }
      shown.console.moveTo(1 + static_cast<int>(next(Console::columns)), 1 + static_cast<int>(next(Console::rows)));
      terminal.feed(shown.update());
      for (int row = 1; row <= Console::rows; ++row) {
        for (int column = 1; column <= Console::columns; ++column) {
          const Cell& cell = shown.console.rowCells(row)[column - 1];
          const CellLook look = cellLook(cell.attribute, manyColours);
          // The grid's look in SGR numbers: yellow is foreground 11, so 90 + 11 - 8 = 93, and a
          // blue background is 40 + 4 = 44.
          const ReplayedTerminal::Shown expected{glyphFor(cell.byte, true),
                                                 look.foreground < 8 ? 30 + look.foreground : 90 + look.foreground - 8,
                                                 40 + look.background};
          // Ends the test at the first wrong cell, since a lost position or look would spoil the
          // cells after it too.
          ASSERT_EQ(terminal.at(column, row), expected) << (forms ? "with" : "without") << " the short forms, step "
                                                        << step << ", column " << column << ", row " << row;
        }
      }
      ASSERT_EQ(terminal.column(), shown.console.cursorColumn()) << "step " << step;
      ASSERT_EQ(terminal.row(), shown.console.cursorRow()) << "step " << step;
    }
  }
}

TEST(TerminalUpdateAfterForget, DrawsEveryCellAndSetsLookAndCursorAgain) {
  Shown shown(manyColours, true);
  shown.output.forget();
  // Row 1, the cursor's, comes last.
  std::string expected = "\x1b[2H<0><f7><b0>";
  for (int row = 2; row <= Console::rows; ++row) {
    // Row 2's move is already in the opening string. Each row needs its own, because the one
    // before ended in the last column, where the cursor's place is no longer known.
    if (row > 2) expected += "\x1b[" + std::to_string(row) + "H";
    expected += std::string(Console::columns, ' ');
  }
  // The second "\x1b[H" is needed for the same reason, and showing the cursor comes after it.
  expected += "\x1b[H" + std::string(Console::columns, ' ') + "\x1b[H<s>";
  EXPECT_EQ(shown.update(), expected);
}

TEST(TerminalUpdateAfterResetLook, JoinsTheColoursToTheReset) {
  Shown shown(manyColours, true, xtermCodes());
  shown.output.resetLook();
  // The reset goes out at once, without waiting for an update.
  EXPECT_EQ(shown.sent, "\x1b(B\x1b[m");
  write(shown.console, 1, 1, "x");
  // The look now counts as unknown, so the reset is sent again with light grey, 37, and black, 40,
  // joined to it. The empty first parameter is the 0 that resets.
  EXPECT_EQ(shown.update(), "\x1b(B\x1b[;37;40mx");
}

TEST(TerminalUpdateAfterResetLook, SetsTheColoursAgain) {
  Shown shown(manyColours, true);
  shown.output.resetLook();
  EXPECT_EQ(shown.sent, "<0>");
  write(shown.console, 1, 1, "x");
  EXPECT_EQ(shown.update(), "<0><f7><b0>x");
}

// A terminal whose moves are not the ECMA-48 ones (a VT52's ESC Y row column) gets every move
// through its own addressing, with 0-based rows and columns, relative moves never.
TEST(TerminalUpdateWithItsOwnAddressing, MovesTheCursorOnlyThroughIt) {
  TerminalCodes codes = standInCodes();
  // Once set, this takes the place of the built-in moves. Console positions count from 1, so
  // column 5 of row 3 arrives here as 2, 4.
  codes.cursorAddress = [](int row, int column) {
    return code("<" + std::to_string(row) + "," + std::to_string(column) + ">");
  };
  Shown shown(manyColours, true, codes);
  write(shown.console, 5, 3, "ab");  // then down a row and back, where backspaces would do
  write(shown.console, 5, 4, "c");
  shown.console.moveTo(1, 4);  // then to column 1, where a carriage return would do
  EXPECT_EQ(shown.update(), "<2,4>ab<3,4>c<3,0>");
  shown.output.forget();
  const std::string whole = shown.update();
  // The tags hold no Esc, so one found here could come only from a built-in move.
  EXPECT_EQ(whole.find('\x1b'), std::string::npos) << "an ECMA-48 move in the whole picture";
  // Row 25, the grid's last, counted from 0.
  EXPECT_NE(whole.find("<24,0>"), std::string::npos);
}

// The area below the grid goes out in the terminal's rows 26 to 32, before the grid's rows, and
// only while the terminal has room for it: a blank area costs nothing, and one that comes back is
// drawn again whole.
TEST(TerminalUpdateBelowTheGrid, SendsTheAreaFirstInRows26To32WhileItIsGiven) {
  Shown shown(manyColours, true);
  CellArea below;
  shown.sent.clear();
  // Called directly, because Shown::update passes no area.
  shown.output.update(shown.console, &below);
  const std::string firstTime = shown.sent;
  EXPECT_EQ(firstTime.find("\x1b[26H"), 0u) << "the blank area drawn once, from row 26";
  EXPECT_NE(firstTime.find("\x1b[32H" + std::string(80, ' ')), std::string::npos) << "to row 32";

  // Row 7 of the area is the terminal's row 25 + 7 = 32.
  below.write(5, 7, "ab", 2, colour::yellow);
  write(shown.console, 10, 5, "x");
  shown.sent.clear();
  shown.output.update(shown.console, &below);
  // The grid's x needs light grey set again, since the area before it left the look yellow.
  EXPECT_EQ(shown.sent, "\x1b[32;5H<f11>ab\x1b[5;10H<f7>x");

  below.write(1, 1, "z", 1, colour::lightGrey);
  EXPECT_EQ(shown.update(), "") << "no room: nothing below";
  shown.sent.clear();
  shown.output.update(shown.console, &below);
  EXPECT_NE(shown.sent.find("\x1b[26H"), std::string::npos) << "back: drawn again whole";
  // These letters have not changed since they were last sent, so finding them shows that the whole
  // area was drawn, not just the new z.
  EXPECT_NE(shown.sent.find("ab"), std::string::npos);
}

}  // namespace
}  // namespace tukej::platform
