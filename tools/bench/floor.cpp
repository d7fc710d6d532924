// The floor the measurements hold tukej against: a program with tukej's shared libraries that sets
// terminfo up, puts the terminal in raw mode and draws a screen, then for every correct key writes,
// in one write and with few bytes, the cells a tukej key changes on the model line and the typing
// line (and, with --map, the keyboard map's light and words). It keeps no grid and compares
// nothing: it knows the cells. Built and run by measure.py, never by the project's build.
//
//   floor menu          the first screen's last text, then a wait for a key: start-up and memory
//   floor lesson [--map] LINE   the lesson line at tukej's place; each correct key moves the cursor
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int modelColumn = 7;  // the model field's first column; the dotted rows above and below
constexpr int modelRow = 3;
constexpr int typingRow = 7;
constexpr int mapRow = 26;  // the keyboard map's first row
constexpr const char* dot = "\xc2\xb7";

volatile std::sig_atomic_t endRequested = 0;

void end(int) { endRequested = 1; }

void put(std::string& out, int column, int row) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void send(const std::string& out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The map's cell of a character's key on the home row (f j d k) or the space bar, and the words.
struct MapKey {
  char character;
  int column;
  int row;
  const char* cap;
  const char* words;
};
const MapKey mapKeys[] = {
    {'d', 26, 3, "d", "levý prostředník"},  {'f', 31, 3, "f", "levý ukazovák"}, {'j', 46, 3, "j", "pravý ukazovák"},
    {'k', 51, 3, "k", "pravý prostředník"}, {' ', 37, 5, "mezera", "palec"},
};

const MapKey* mapKeyOf(char character) {
  for (const MapKey& key : mapKeys) {
    if (key.character == character) return &key;
  }
  return nullptr;
}

// The key's bytes gathered in a fixed buffer: no allocation and no formatting library on the key path.
struct Out {
  char bytes[512];
  std::size_t size = 0;
  void add(const char* text) {
    while (*text != 0) bytes[size++] = *text++;
  }
  void add(char c) { bytes[size++] = c; }
  void number(int value) {
    if (value >= 10) number(value / 10);
    add(static_cast<char>('0' + value % 10));
  }
  void at(int column, int row) {
    add("\x1b[");
    number(row);
    add(';');
    number(column);
    add('H');
  }
};

int lesson(const std::string& line, bool map) {
  std::string screen = "\x1b[H\x1b[2J\x1b[?25l";
  put(screen, modelColumn, modelRow - 1);
  for (std::size_t i = 0; i <= line.size(); ++i) screen += i == 0 ? "|" : dot;
  put(screen, modelColumn, modelRow);
  screen += "\x1b[97;44m" + line.substr(0, 1) + "\x1b[93;40m" + line.substr(1);
  put(screen, modelColumn, modelRow + 1);
  for (std::size_t i = 0; i <= line.size(); ++i) screen += i == 0 ? "|" : dot;
  send(screen);
  std::size_t cursor = 0;
  const MapKey* lit = nullptr;
  Out out;
  while (!endRequested) {
    char key = 0;
    const ssize_t n = read(STDIN_FILENO, &key, 1);
    if (n <= 0) continue;
    if (cursor >= line.size() || key != line[cursor]) continue;
    out.size = 0;
    // The cursor's old cells back to dots and yellow, its new ones marked, the key echoed in cyan.
    const int old = modelColumn + static_cast<int>(cursor);
    out.at(old, modelRow - 1);
    out.add(dot);
    out.add("|\x1b[2B\b\b");
    out.add(dot);
    out.add('|');
    out.at(old, typingRow);
    out.add("\x1b[96m");
    out.add(key);
    out.at(old, modelRow);
    out.add("\x1b[93m");
    out.add(key);
    out.add("\x1b[97;44m");
    out.add(cursor + 1 < line.size() ? line[cursor + 1] : ' ');
    out.add("\x1b[40m");
    ++cursor;
    if (map && cursor < line.size()) {
      const MapKey* next = mapKeyOf(line[cursor]);
      if (next != lit && next != nullptr) {
        if (lit != nullptr) {
          out.at(lit->column, mapRow + lit->row - 1);
          out.add("\x1b[37m");
          out.add(lit->cap);
        }
        out.at(next->column, mapRow + next->row - 1);
        out.add("\x1b[44m");
        out.add(next->cap);
        out.add("\x1b[40m");
        out.at(5, mapRow + 5);
        out.add(next->words);
        out.add("     ");
        lit = next;
      }
    }
    const char* p = out.bytes;
    std::size_t left = out.size;
    while (left > 0) {
      const ssize_t written = write(STDOUT_FILENO, p, left);
      if (written <= 0) break;
      p += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  return 0;
}

int menu() {
  std::string out = "\x1b[H\x1b[2J";
  put(out, 1, 19);
  out += "Prázdná řádka = KONEC programu.";
  send(out);
  char key = 0;
  while (!endRequested && read(STDIN_FILENO, &key, 1) <= 0) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return 1;
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  struct sigaction ending {};
  ending.sa_handler = end;  // without SA_RESTART: the key wait returns
  sigaction(SIGTERM, &ending, nullptr);
  sigaction(SIGINT, &ending, nullptr);
  const std::string mode = argc > 1 ? argv[1] : "menu";
  const bool map = argc > 2 && std::strcmp(argv[2], "--map") == 0;
  const int status = mode == "lesson" ? lesson(argc > 2 ? argv[argc - 1] : "", map) : menu();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  send("\x1b[0m\x1b[?25h");
  return status;
}
