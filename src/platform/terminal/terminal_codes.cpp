// Terminfo sequences for the terminal's own output, and the probe of the terminal type. Kept apart because term.h defines macros named
// like the grid's fields (columns, lines).
#include "platform/terminal/terminal_codes.hpp"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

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

// The key capabilities and the keys they stand for. The keypad's corners are Home, PgUp, End and
// PgDn on a PC, and some terminals send the editing pad's Find and Select for Home and End.
struct KeyCapability {
  const char* name;
  KeyCode key;
};

// clang-format off
constexpr KeyCapability keyCapabilities[] = {
    {"kf1", keys::f1}, {"kf2", keys::f2}, {"kf3", keys::f3}, {"kf4", keys::f4}, {"kf5", keys::f5},
    {"kf6", keys::f6}, {"kf7", keys::f7}, {"kf8", keys::f8}, {"kf9", keys::f9}, {"kf10", keys::f10},
    {"kf11", keys::f11}, {"kf12", keys::f12}, {"khome", keys::home}, {"kfnd", keys::home}, {"ka1", keys::home},
    {"kend", keys::end}, {"kslt", keys::end}, {"kc1", keys::end}, {"kpp", keys::pageUp}, {"ka3", keys::pageUp},
    {"knp", keys::pageDown}, {"kc3", keys::pageDown}, {"kcuu1", keys::up}, {"kcud1", keys::down},
    {"kcub1", keys::left}, {"kcuf1", keys::right}, {"kich1", keys::insert}, {"kdch1", keys::del},
    {"kent", keys::enter}, {"kbs", keys::backspace},
};
// clang-format on

// Whether the terminal's cursor moves are the ECMA-48 forms the output writes itself.
bool movesLikeEcma48() {
  struct Form {
    const char* name;
    std::string_view bytes;
  };
  static constexpr Form forms[] = {
      {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"cuu", "\x1b[%p1%dA"}, {"cud", "\x1b[%p1%dB"}, {"cuf", "\x1b[%p1%dC"},
      {"cub", "\x1b[%p1%dD"},         {"cr", "\r"},           {"cub1", "\b"}};
  return std::all_of(std::begin(forms), std::end(forms), [](const Form& form) {
    const TerminalCode code = terminfoCode(form.name);
    return std::string_view(code.bytes, code.size) == form.bytes;
  });
}

TerminalCode addressCursor(int row, int column) { return terminfoCode("cup", row, column); }

// The index of name in one of term.h's lists of the standard capabilities' names (in the order of
// the loaded entry's values), or -1. Looking names up through tigetstr and tigetnum would do, but
// their first call builds ncurses' table of every capability's name, 8 kB of heap kept to the end,
// for the few dozen names the program reads once.
int standardIndex(const char* const* names, const char* name) {
  for (int i = 0; names[i] != nullptr; ++i) {
    if (std::strcmp(names[i], name) == 0) return i;
  }
  return -1;
}

// The string capability as tigetstr gives it: null where the terminal lacks it.
const char* stringCapability(const char* name) {
  const int index = standardIndex(strnames, name);
  return index < 0 ? tigetstr(name) : cur_term->type.Strings[index];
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
  const int index = standardIndex(numnames, name);
  return index < 0 ? tigetnum(name) : cur_term->type.Numbers[index];
}

bool canAddressCursor() { return terminfoCode("cup").size > 0 && terminfoCode("clear").size > 0; }

void addTerminfoKeys(KeyDecoder& decoder) {
  for (const KeyCapability& capability : keyCapabilities) {
    const char* sequence = stringCapability(capability.name);
    if (found(sequence)) decoder.addSequence(sequence, capability.key);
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
  if (!movesLikeEcma48()) codes.cursorAddress = &addressCursor;
  return codes;
}

}  // namespace tukej::platform
