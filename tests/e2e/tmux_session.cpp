// The tmux harness: tmux run as a child process on a socket in the session's own directory, its
// capture parsed into cells.
#include "tmux_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/utf8_text.hpp"
#include "support/file_contents.hpp"

extern char** environ;

namespace tukej::e2e {
namespace {

// Decodes the UTF-8 sequence at text[i]; advances i. A malformed sequence reads as U+FFFD.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
  const auto step =
      tukej::platform::decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()) + i, text.size() - i);
  i += step.length;
  return step.kind == tukej::platform::Utf8Step::Kind::character ? step.codePoint : U'\uFFFD';
}

void appendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, tukej::platform::encodeUtf8(c, bytes));
}

// Applies one SGR parameter list ("1;38;5;12") to the current style.
void applySgr(const std::string& parameters, PaneCell& style) {
  std::vector<int> values;
  std::string field;
  std::stringstream in(parameters);
  while (std::getline(in, field, ';')) values.push_back(field.empty() ? 0 : std::atoi(field.c_str()));
  if (values.empty()) values.push_back(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      style = PaneCell{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.foreground = v - 30;
    } else if (v == 39) {
      style.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      style.background = v - 40;
    } else if (v == 49) {
      style.background = -1;
    } else if (v >= 90 && v <= 97) {
      style.foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      style.background = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? style.foreground : style.background) = values[i + 2];
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < values.size() && values[i + 1] == 2) {
      (v == 38 ? style.foreground : style.background) = -2;  // direct colour: not a palette index
      i += 4;
    }
  }
}

std::atomic<int> sessionCount{0};

// The pane's title once the program has ended: set by the pane after the program's last output, so
// that tmux showing it means that output has been read and drawn too.
constexpr const char* endedTitle = "tukej-e2e-program-ended";

}  // namespace

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(interval);
  }
}

std::string PaneScreen::text(int row) const {
  std::string out;
  if (row < 1 || row > static_cast<int>(rows.size())) return out;
  for (const PaneCell& c : rows[static_cast<std::size_t>(row - 1)]) appendUtf8(out, c.character);
  return out;
}

std::string PaneScreen::text(int column, int row, int count) const {
  std::string out;
  for (int c = column; c < column + count; ++c) appendUtf8(out, cell(c, row).character);
  return out;
}

PaneCell PaneScreen::cell(int column, int row) const {
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const auto& line = rows[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(line.size())) return {};
  return line[static_cast<std::size_t>(column - 1)];
}

bool PaneScreen::contains(const std::string& wanted) const { return find(wanted).has_value(); }

std::optional<std::pair<int, int>> PaneScreen::find(const std::string& wanted) const {
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
    const std::string line = text(row);
    const std::size_t at = line.find(wanted);
    if (at == std::string::npos) continue;
    std::size_t i = 0;
    int column = 1;
    while (i < at) {
      decodeUtf8(line, i);
      ++column;
    }
    return std::make_pair(column, row);
  }
  return std::nullopt;
}

PaneScreen parseCapture(const std::string& captured) {
  PaneScreen screen;
  PaneCell style;  // tmux carries the style from one line to the next
  std::vector<PaneCell> row;
  std::size_t i = 0;
  while (i < captured.size()) {
    const char c = captured[i];
    if (c == '\n') {
      screen.rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else if (c == '\x1b') {
      ++i;
      if (i < captured.size() && captured[i] == '[') {
        const std::size_t begin = ++i;
        while (i < captured.size() && !(captured[i] >= 0x40 && captured[i] <= 0x7E)) ++i;
        if (i < captured.size() && captured[i] == 'm') applySgr(captured.substr(begin, i - begin), style);
        ++i;
      } else if (i < captured.size() && captured[i] == ']') {
        while (i < captured.size() && captured[i] != '\a' && captured.compare(i, 2, "\x1b\\") != 0) ++i;
        i += i < captured.size() && captured[i] == '\a' ? 1 : 2;
      } else {
        ++i;
      }
    } else {
      PaneCell cell = style;
      cell.character = decodeUtf8(captured, i);
      row.push_back(cell);
    }
  }
  if (!row.empty()) screen.rows.push_back(std::move(row));
  return screen;
}

TmuxSession::TmuxSession(Options options) {
  const int n = sessionCount.fetch_add(1);
  session_ = "tukej-e2e-" + std::to_string(n);
  std::string pattern = (std::filesystem::temp_directory_path() / "tukej-tmux-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no directory for the tmux session: " + pattern);
  directory_ = pattern;
  socket_ = directory_ + "/socket";
  startGuard();

  const std::string config = directory_ + "/tmux.conf";
  std::ofstream(config) << "set -g status off\n"
                        << "set -g default-shell /bin/sh\n"
                        << "set -g default-terminal \"" << options.term << "\"\n"
                        << "set -g history-limit 100\n";
  // After the program: the terminal's modes as stty reports them, the pane's title that follows
  // the program's output, then its status; the pane then idles so that what the program left on it
  // stays there.
  const std::string script = options.command + "\ns=$?; stty -a >'" + directory_ + "/stty' 2>&1; printf '\\033]2;" +
                             endedTitle + "\\033\\\\'; echo $s >'" + directory_ + "/status.part'; mv '" + directory_ +
                             "/status.part' '" + directory_ + "/status'; exec sleep 86400";
  std::vector<std::string> arguments = {"-f", config, "new-session", "-d", "-s", session_, "-x",
                                        std::to_string(options.columns), "-y", std::to_string(options.rows), "-e",
                                        "TERM=" + options.term, "-e", "LANG=" + options.lang, "-e",
                                        "LC_ALL=" + options.lang,
                                        // The learner's history in the session's own folder, never the
                                        // real one; a test may name another.
                                        "-e", "XDG_STATE_HOME=" + directory_ + "/state"};
  for (const auto& [name, value] : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(name + "=" + value);
  }
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.workingDirectory);
  }
  arguments.push_back(script);
  tmux(arguments);
}

// The guard is a shell that waits on a pipe only this process holds open. The pipe closes when the
// session ends or when this process dies in any way (a failed assertion that throws, a crash, the
// test runner's kill on a timeout); the guard then ends the tmux server with what runs in its pane,
// and removes the session's directory with the socket. It runs in a session of its own, and the
// shell that starts it leaves at once, so that no kill of this process's group or of its children
// reaches it.
void TmuxSession::startGuard() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string script = "{ read ignored <&3; tmux -S \"$0/socket\" kill-server 2>/dev/null; rm -rf \"$0\"; } &";
  std::vector<std::string> words = {"/bin/sh", "-c", script, directory_};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t starter = 0;
  const int failed = posix_spawn(&starter, "/bin/sh", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  int status = 0;
  if (failed == 0) waitpid(starter, &status, 0);
  if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    close(fds[1]);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    throw std::runtime_error("cannot start the session's guard");
  }
  guardPipe_ = fds[1];
}

// Lets the guard go and waits until it has removed the directory; should it not, does its work.
TmuxSession::~TmuxSession() {
  close(guardPipe_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::error_code ignored;
  while (std::filesystem::exists(directory_, ignored) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!std::filesystem::exists(directory_, ignored)) return;
  try {
    tmux({"kill-server"});
  } catch (const std::exception&) {
    // tmux would not start: nothing left to end but the directory
  }
  std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> all = {"tmux", "-u", "-S", socket_};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  // tmux itself in a UTF-8 locale, outside any tmux the tests may run in.
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("TMUX=", 0) == 0 || entry.rfind("LANG=", 0) == 0 || entry.rfind("LC_", 0) == 0) continue;
    variables.push_back(entry);
  }
  variables.push_back("LANG=C.UTF-8");
  variables.push_back("LC_ALL=C.UTF-8");
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (failed != 0) throw std::runtime_error("cannot start tmux");
  int status = 0;
  waitpid(pid, &status, 0);
  return result;
}

void TmuxSession::sendKeys(const std::vector<std::string>& names) {
  std::vector<std::string> arguments = {"send-keys", "-t", session_};
  arguments.insert(arguments.end(), names.begin(), names.end());
  tmux(arguments);
}

void TmuxSession::sendText(const std::string& text) { tmux({"send-keys", "-t", session_, "-l", text}); }

void TmuxSession::sendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", session_, "-H"};
  char hex[3];
  for (const char b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(b));
    arguments.emplace_back(hex);
  }
  tmux(arguments);
}

PaneScreen TmuxSession::capture() {
  last_ = parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", session_}));
  return last_;
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return pollUntil([&] { return capture().contains(text); }, timeout);
}

bool waitUntil(TmuxSession& session, const std::function<bool(const PaneScreen&)>& check,
               std::chrono::milliseconds timeout) {
  return pollUntil([&] { return check(session.capture()); }, timeout);
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", session_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

PaneCursor TmuxSession::cursor() const {
  std::istringstream fields(tmux({"display-message", "-p", "-t", session_, "#{cursor_x} #{cursor_y} #{cursor_flag}"}));
  PaneCursor at;
  int visible = 0;
  fields >> at.column >> at.row >> visible;
  ++at.column;
  ++at.row;
  at.visible = visible != 0;
  return at;
}

PaneCursor TmuxSession::waitForCursor(const PaneCursor& expected, std::chrono::milliseconds timeout) const {
  PaneCursor at;
  pollUntil([&] { return (at = cursor()) == expected; }, timeout);
  return at;
}

bool TmuxSession::waitForCursorShown(bool visible, std::chrono::milliseconds timeout) const {
  return pollUntil([&] { return cursor().visible == visible; }, timeout);
}

bool TmuxSession::bellRang() const {
  return tmux({"display-message", "-p", "-t", session_, "#{window_bell_flag}"}).rfind('1', 0) == 0;
}

void TmuxSession::signalProgram(int signal) {
  const std::string panePid = tmux({"display-message", "-p", "-t", session_, "#{pane_pid}"});
  const long shell = std::atol(panePid.c_str());
  // The program is the pane shell's child.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string stat = fixtures::fileContents(entry.path().string() + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 2));
    char state = 0;
    long parent = 0;
    fields >> state >> parent;
    if (parent == shell) kill(static_cast<pid_t>(std::atol(entry.path().filename().c_str())), signal);
  }
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
  const std::string path = directory_ + "/status";
  if (!pollUntil([&] { return std::filesystem::exists(path); }, timeout)) return std::nullopt;
  // The program may have ended before tmux drew the last of its output; the title set after it
  // tells when it has. Should it not come, the status still stands and the screen speaks for itself.
  pollUntil(
      [&] {
        return tmux({"display-message", "-p", "-t", session_, "#{pane_title}"}) == std::string(endedTitle) + "\n";
      },
      timeout);
  return std::atoi(fixtures::fileContents(path).c_str());
}

std::string TmuxSession::sttyReport() const { return fixtures::fileContents(directory_ + "/stty"); }

bool TmuxSession::terminalIsSane() {
  std::istringstream words(sttyReport());
  bool icanon = false;
  bool echo = false;
  for (std::string word; words >> word;) {
    if (!word.empty() && word.back() == ';') word.pop_back();
    if (word == "icanon") icanon = true;
    if (word == "echo") echo = true;
    if (word == "-icanon" || word == "-echo") return false;
  }
  return icanon && echo;
}

}  // namespace tukej::e2e
