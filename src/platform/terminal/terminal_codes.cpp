// Terminfo sequences for the terminal's own output, and the probe of the terminal type. Kept apart because term.h defines macros named
// like the grid's fields (columns, lines).
#include "platform/terminal/terminal_codes.hpp"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace tukej::platform {
namespace {

// Whether tigetstr found the capability: it gives a null pointer for one the terminal lacks and
// (char*)-1 for a name that is no string capability.
bool found(const char* sequence) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the (char*)-1 is terminfo's own.
  return sequence != nullptr && sequence != reinterpret_cast<const char*>(-1);
}

// Copies a sequence without its padding ($<n>), which only delays slow terminals; a sequence
// missing or too long for the code stays empty.
TerminalCode codeOf(const char* sequence) {
  TerminalCode code;
  if (!found(sequence)) return code;
  std::size_t size = 0;
  for (const char* p = sequence; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (*p != '\0' && *p != '>') ++p;
      if (*p == '\0') break;
      continue;
    }
    if (size == TerminalCode::capacity) return TerminalCode{};
    code.bytes[size++] = *p;
  }
  code.size = static_cast<std::uint8_t>(size);
  return code;
}

// Whether the terminal's entry has the capability, spelt as given.
bool hasForm(const char* name, std::string_view bytes) {
  const TerminalCode code = terminfoCode(name);
  return std::string_view(code.bytes, code.size) == bytes;
}

// Whether the terminal's cursor moves are the ECMA-48 forms the output writes itself.
bool movesLikeEcma48() {
  struct Form {
    const char* name;
    std::string_view bytes;
  };
  static constexpr Form forms[] = {
      {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"cuu", "\x1b[%p1%dA"}, {"cud", "\x1b[%p1%dB"}, {"cuf", "\x1b[%p1%dC"},
      {"cub", "\x1b[%p1%dD"},         {"cr", "\r"},           {"cub1", "\b"}};
  return std::all_of(std::begin(forms), std::end(forms),
                     [](const Form& form) { return hasForm(form.name, form.bytes); });
}

TerminalCode addressCursor(int row, int column) { return terminfoCode("cup", row, column); }

// The standard capabilities the program reads, by their terminfo names, as term.h's variables
// of the loaded entry. tigetstr and tigetnum find them by name too, but their first call builds
// ncurses's table of every capability's name, 8 kB of heap kept to the end (and term.h's own lists
// of names, copied into the program when it refers to them, would write 4 kB). Other names go to
// them.
const char* stringCapability(std::string_view name) {
  // clang-format off
  const std::pair<std::string_view, const char*> known[] = {
      {"cup", cursor_address},
      {"cuu", parm_up_cursor}, {"cud", parm_down_cursor}, {"cuf", parm_right_cursor}, {"cub", parm_left_cursor},
      {"cr", carriage_return}, {"cub1", cursor_left}, {"cud1", cursor_down}, {"hpa", column_address},
      {"vpa", row_address}, {"rep", repeat_char}, {"clear", clear_screen}, {"setaf", set_a_foreground},
      {"setab", set_a_background}, {"bold", enter_bold_mode}, {"rev", enter_reverse_mode},
      {"sgr0", exit_attribute_mode}, {"civis", cursor_invisible}, {"cnorm", cursor_normal}, {"bel", bell},
      {"flash", flash_screen}, {"smcup", enter_ca_mode}, {"smkx", keypad_xmit}, {"rmkx", keypad_local},
      {"rmcup", exit_ca_mode}};
  // clang-format on
  for (const auto& [knownName, sequence] : known) {
    if (knownName == name) return sequence;
  }
  return tigetstr(std::string(name).c_str());
}

}  // namespace

bool loadTerminfo(int fd) {
  int status = 0;
  return setupterm(nullptr, fd, &status) == OK;
}

void unloadTerminfo() {
  del_curterm(cur_term);
  cur_term = nullptr;
}

TerminalCode terminfoCode(const char* name) { return codeOf(stringCapability(name)); }

TerminalCode terminfoCode(const char* name, int first, int second) {
  const char* sequence = stringCapability(name);
  if (!found(sequence)) return {};
  return codeOf(tiparm(sequence, first, second));
}

int terminfoNumber(const char* name) {
  const std::string_view asked = name;
  if (asked == "lines") return lines;
  if (asked == "cols") return columns;
  if (asked == "colors") return max_colors;
  return std::min(tigetnum(name), 32767);  // as the entry keeps the three above
}

bool canAddressCursor() { return terminfoCode("cup").size > 0 && terminfoCode("clear").size > 0; }

void addTerminfoKeys(KeyDecoder& decoder) {
  // The key capabilities of the loaded entry and the keys they stand for. The keypad's corners are
  // Home, PgUp, End and PgDn on a PC, and some terminals send the editing pad's Find and Select for
  // Home and End.
  // clang-format off
  const std::pair<const char*, KeyCode> keyCapabilities[] = {
      {key_f1, keys::f1}, {key_f2, keys::f2}, {key_f3, keys::f3}, {key_f4, keys::f4}, {key_f5, keys::f5},
      {key_f6, keys::f6}, {key_f7, keys::f7}, {key_f8, keys::f8}, {key_f9, keys::f9}, {key_f10, keys::f10},
      {key_f11, keys::f11}, {key_f12, keys::f12}, {key_home, keys::home}, {key_find, keys::home},
      {key_a1, keys::home}, {key_end, keys::end}, {key_select, keys::end}, {key_c1, keys::end},
      {key_ppage, keys::pageUp}, {key_a3, keys::pageUp}, {key_npage, keys::pageDown}, {key_c3, keys::pageDown},
      {key_up, keys::up}, {key_down, keys::down}, {key_left, keys::left}, {key_right, keys::right},
      {key_ic, keys::insert}, {key_dc, keys::del}, {key_enter, keys::enter}, {key_backspace, keys::backspace},
  };
  // clang-format on
  for (const auto& [sequence, key] : keyCapabilities) {
    if (found(sequence)) decoder.addSequence(sequence, key);
  }
}

TerminalCodes readTerminalCodes(ColourSupport support) {
  TerminalCodes codes;
  if (usesColours(support)) {
    for (int colour = 0; colour < 16 && colour < support.colours; ++colour) {
      codes.foreground[colour] = terminfoCode("setaf", colour);
    }
    for (int colour = 0; colour < 8; ++colour) codes.background[colour] = terminfoCode("setab", colour);
  }
  codes.bold = terminfoCode("bold");
  codes.reverse = terminfoCode("rev");
  codes.reset = terminfoCode("sgr0");
  codes.hideCursor = terminfoCode("civis");
  codes.showCursor = terminfoCode("cnorm");
  codes.clear = terminfoCode("clear");
  if (movesLikeEcma48()) {
    codes.lineFeedDown = hasForm("cud1", "\n");
    codes.columnAddress = hasForm("hpa", "\x1b[%i%p1%dG");
    codes.rowAddress = hasForm("vpa", "\x1b[%i%p1%dd");
    codes.repeatGlyph = hasForm("rep", "%p1%c\x1b[%p2%{1}%-%db");
  } else {
    codes.cursorAddress = &addressCursor;
  }
  return codes;
}

}  // namespace tukej::platform
