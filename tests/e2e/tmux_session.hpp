// Runs a program in a real terminal: a detached tmux session on a socket in a temporary directory
// of its own, ended with its server whatever becomes of the test; keys sent by
// name or as literal text, the pane read back as rows of characters with their SGR colours.
// Rows and columns of a PaneScreen are 1-based, like the program's own screen positions.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tukej::e2e {

// Palette indices as curses sends the PC colours (red and blue swapped, the bright ones + 8).
namespace pane {
constexpr int red = 1;
constexpr int blue = 4;
constexpr int cyan = 6;
constexpr int lightGrey = 7;
constexpr int lightRed = 9;
constexpr int lightGreen = 10;
constexpr int lightMagenta = 13;
constexpr int lightCyan = 14;
constexpr int yellow = 11;
constexpr int white = 15;
}  // namespace pane

// A colour as the terminal was told it: -1 the default, 0-255 a palette index (SGR 30-37 and
// 40-47 give 0-7, 90-97 and 100-107 give 8-15, 38;5;n and 48;5;n give n).
struct PaneCell {
  char32_t character = U' ';
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

struct PaneScreen {
  std::vector<std::vector<PaneCell>> rows;

  // The row as UTF-8, trailing blanks kept as captured; empty past the last row.
  std::string text(int row) const;
  // count cells of a row from column on, as UTF-8.
  std::string text(int column, int row, int count) const;
  // The cell at (column, row), or a default blank cell off the screen.
  PaneCell cell(int column, int row) const;
  // Whether any row holds text (UTF-8).
  bool contains(const std::string& text) const;
  // The 1-based (column, row) where text first appears, if it does.
  std::optional<std::pair<int, int>> find(const std::string& text) const;
};

// Where the terminal's cursor stands (1-based) and whether it shows.
struct PaneCursor {
  int column = 0;
  int row = 0;
  bool visible = false;
  friend bool operator==(const PaneCursor&, const PaneCursor&) = default;
};

// Turns `capture-pane -p -e -N` output into cells.
PaneScreen parseCapture(const std::string& captured);

// How long a test waits at most for a screen, a cursor or an exit it expects: long enough for a
// sanitizer build on a machine busy with the whole suite, and only ever spent when it fails.
constexpr std::chrono::milliseconds screenTimeout{10000};

// Asks until done holds or the timeout passes; whether it came.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(20));

class TmuxSession {
 public:
  struct Options {
    std::string command;  // a shell command line, run by sh -c
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";
    std::string lang = "C.UTF-8";
    std::vector<std::pair<std::string, std::string>> environment;  // more variables for the program
    std::string workingDirectory;                                  // empty: the test's own
  };

  // Starts the program; after it ends, the pane runs `stty -a` (into a file) and stays as the
  // program left it until the session ends.
  explicit TmuxSession(Options options);
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  // Ends the tmux server and what runs in it, and removes the session's directory with its socket.
  ~TmuxSession();

  // send-keys with key names (F6, Up, PPage, NPage, Escape, C-q, BSpace, Enter, Tab, ...).
  void sendKeys(const std::vector<std::string>& names);
  // send-keys -l: literal text (UTF-8).
  void sendText(const std::string& text);
  // send-keys -H: raw bytes, also ones no key would send (invalid UTF-8).
  void sendBytes(const std::string& bytes);

  PaneScreen capture();
  // Captures until the text shows or the timeout passes; returns the last capture.
  bool waitForText(const std::string& text, std::chrono::milliseconds timeout = screenTimeout);
  PaneScreen lastScreen() const { return last_; }

  void resize(int columns, int rows);
  PaneCursor cursor() const;
  // Asks until the cursor stands as expected (the rest of an update may still be on its way) or
  // the timeout passes; returns the last answer.
  PaneCursor waitForCursor(const PaneCursor& expected, std::chrono::milliseconds timeout = screenTimeout) const;
  // The same for whether the cursor shows; whether it came to be so.
  bool waitForCursorShown(bool visible, std::chrono::milliseconds timeout = screenTimeout) const;
  // Whether the program rang the terminal bell (tmux's bell flag of the window).
  bool bellRang() const;
  // Sends a signal to the program (not to tmux or the shell around it).
  void signalProgram(int signal);
  // Waits for the program to end and for tmux to have shown all it wrote, and returns its exit
  // status (nothing on a timeout).
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = screenTimeout);
  // After the program ended: whether `stty -a` in the pane reported icanon and echo on.
  bool terminalIsSane();
  // The `stty -a` report written after the program ended (empty before).
  std::string sttyReport() const;

  // Runs `tmux -S <socket> <arguments>` and returns its standard output.
  std::string tmux(const std::vector<std::string>& arguments) const;

 private:
  void startGuard();

  std::string directory_;  // the socket, the configuration, the status and stty files
  std::string socket_;
  std::string session_;
  int guardPipe_ = -1;  // held by this process only; the guard ends the session when it closes
  PaneScreen last_;
};

// Captures until check holds or the timeout passes; the last capture stays in lastScreen().
bool waitUntil(TmuxSession& session, const std::function<bool(const PaneScreen&)>& check,
               std::chrono::milliseconds timeout = screenTimeout);

}  // namespace tukej::e2e
