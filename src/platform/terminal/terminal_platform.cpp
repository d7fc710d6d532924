// The terminal backend: the grid shown by its own output, the key wait on poll() with the
// terminal's bytes read here into the key decoder, signals through a self-pipe, clocks, and the
// speaker or the bell. Terminal rows and columns here are 0-based.
#include "platform/terminal/terminal_platform.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "platform/code_page.hpp"
#include "platform/history_file.hpp"
#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_codes.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::platform {
namespace {

// Shared with the signal handlers and the tick thread, so plain file-level state: one terminal.
std::atomic<int> endingSignal{0};
std::atomic<bool> stopRequested{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
int wakePipe[2] = {-1, -1};

void wakeMainFlow() {
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);  // full pipe: already awake
  }
}

// The handlers only record the signal and wake the main flow, which serves it.
void onEndingSignal(int signal) {
  const int saved = errno;
  int none = 0;
  endingSignal.compare_exchange_strong(none, signal);
  wakeMainFlow();
  errno = saved;
}

void onStopSignal(int) {
  const int saved = errno;
  stopRequested.store(true);
  wakeMainFlow();
  errno = saved;
}

void onContinueSignal(int) {
  const int saved = errno;
  continued.store(true);
  wakeMainFlow();
  errno = saved;
}

void onResizeSignal(int) {
  const int saved = errno;
  resized.store(true);
  wakeMainFlow();
  errno = saved;
}

struct HandledSignal {
  int number;
  void (*handler)(int);  // none: ignored
};
// Signals with a handler of their own. Every signal whose default ends the program (but SIGKILL)
// ends it through the normal exit steps instead, with the status 128 + its number.
constexpr HandledSignal handledSignals[] = {
    {SIGTSTP, &onStopSignal}, {SIGCONT, &onContinueSignal}, {SIGWINCH, &onResizeSignal}, {SIGPIPE, nullptr}};
constexpr int faultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
constexpr int endingSignals[] = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};

// The action each signal had before ours, put back when the terminal is given back and by a
// fault's handler. Kept small: a whole sigaction holds a mask for 1024 signals in 128 bytes, and
// one for every signal wrote 10 kB; Linux has 64.
struct SavedAction {
  bool changed = false;
  int flags = 0;
  std::uint64_t mask = 0;  // bit n - 1: signal n
  void (*handler)(int) = nullptr;
  void (*infoHandler)(int, siginfo_t*, void*) = nullptr;  // with SA_SIGINFO in flags
};
static_assert(NSIG - 1 <= 64, "a saved action's mask has a bit for each signal");
SavedAction savedActions[NSIG];

// A saved action as sigaction takes it; sigemptyset and sigaddset may be called in a handler.
struct sigaction actionOf(const SavedAction& saved) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    if ((saved.mask >> (signal - 1) & 1) != 0) sigaddset(&action.sa_mask, signal);
  }
  action.sa_flags = saved.flags;
  if ((saved.flags & SA_SIGINFO) != 0) action.sa_sigaction = saved.infoHandler;
  else action.sa_handler = saved.handler;
  return action;
}

// A fault signal the kernel raised for an instruction of ours (si_code above 0) is no request to
// end: the earlier action is put back, and the fault, raised again as the handler returns, takes
// its usual course (a core, or a sanitizer's report). Sent by someone, it ends the program.
void onFaultSignal(int signal, siginfo_t* info, void*) {
  if (info != nullptr && info->si_code > 0) {
    const struct sigaction previous = actionOf(savedActions[signal]);
    sigaction(signal, &previous, nullptr);
    return;
  }
  onEndingSignal(signal);
}

void setAction(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  sigaction(signal, nullptr, &previous);
  SavedAction& saved = savedActions[signal];
  saved.flags = previous.sa_flags;
  saved.mask = 0;
  for (int other = 1; other < NSIG; ++other) {
    if (sigismember(&previous.sa_mask, other) == 1) saved.mask |= std::uint64_t{1} << (other - 1);
  }
  if ((previous.sa_flags & SA_SIGINFO) != 0) saved.infoHandler = previous.sa_sigaction;
  else saved.handler = previous.sa_handler;
  saved.changed = true;
  sigaction(signal, &action, nullptr);
}

void handleSignals() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const HandledSignal& handled : handledSignals) {
    struct sigaction previous {};
    sigaction(handled.number, nullptr, &previous);
    // Started where stopping is ignored (a shell without job control), nobody would continue us.
    if (handled.number == SIGTSTP && previous.sa_handler == SIG_IGN) continue;
    action.sa_handler = handled.handler != nullptr ? handled.handler : SIG_IGN;
    setAction(handled.number, action);
  }
  action.sa_handler = &onEndingSignal;
  for (const int signal : endingSignals) setAction(signal, action);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) setAction(signal, action);
  action.sa_flags = SA_SIGINFO;
  action.sa_sigaction = &onFaultSignal;
  for (const int signal : faultSignals) setAction(signal, action);
}

void restoreSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    SavedAction& saved = savedActions[signal];
    if (saved.changed) {
      const struct sigaction previous = actionOf(saved);
      sigaction(signal, &previous, nullptr);
    }
    saved.changed = false;
  }
}

bool sameTerminal(int fd, int other) {
  struct stat a {};
  struct stat b {};
  return isatty(fd) && fstat(fd, &a) == 0 && fstat(other, &b) == 0 && a.st_rdev == b.st_rdev;
}

timespec now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t;
}

std::int64_t steadyMs() {
  const timespec t = now(CLOCK_MONOTONIC);
  return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1'000'000;
}

bool writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes code page 852 text through write (a call taking bytes and their count, true when all
// were written) as UTF-8 glyphs (or their ASCII look-alikes), line breaks and tabs as they are.
// False when not all of it could be written.
template <typename Write>
bool writeGlyphs(const char* bytes, std::size_t count, bool unicode, Write write) {
  char out[256];
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte == '\n' || byte == '\r' || byte == '\t') out[used++] = static_cast<char>(byte);
    else used += encodeUtf8(glyphFor(byte, unicode), out + used);
    if (used + 4 > sizeof out) {
      if (!write(out, used)) return false;
      used = 0;
    }
  }
  return write(out, used);
}

bool writeGlyphs(int fd, const char* bytes, std::size_t count, bool unicode) {
  return writeGlyphs(bytes, count, unicode,
                     [fd](const char* out, std::size_t size) { return writeAll(fd, out, size); });
}

void writeToTerminal(void* writer, const char* bytes, std::size_t count) {
  static_cast<TerminalWriter*>(writer)->write(bytes, count);
}

constexpr const char* noticeText = "Zvětšete okno terminálu alespoň na 80 × 25 znaků."_cp;

}  // namespace

void TerminalPlatform::reportOpenFailure() const {
  char line[512];
  const char* type = std::getenv("TERM");
  if (openFailure_ == OpenFailure::noTerminal) {
    std::snprintf(line, sizeof line, "%s", "tukej: standardní vstup i výstup musí být terminál.\n"_cp);
  } else if (type == nullptr || *type == '\0') {
    std::snprintf(line, sizeof line, "%s", "tukej: neznámý typ terminálu (proměnná TERM není nastavena).\n"_cp);
  } else if (openFailure_ == OpenFailure::noCursorAddressing) {
    std::snprintf(line, sizeof line, "%s\"%.200s\"%s", "tukej: terminál typu "_cp, type,
                  " neumí přesouvat kurzor nebo mazat obrazovku.\n"_cp);
  } else {
    std::snprintf(line, sizeof line, "%s\"%.200s\".\n", "tukej: neznámý typ terminálu "_cp, type);
  }
  writeGlyphs(STDERR_FILENO, line, std::strlen(line), unicode_);
}

bool TerminalPlatform::printInformation(const char* text) {
  return writeGlyphs(STDOUT_FILENO, text, std::strlen(text), true);
}

bool TerminalPlatform::printError(const char* text) {
  return writeGlyphs(STDERR_FILENO, text, std::strlen(text), true);
}

bool TerminalPlatform::open() {
  if (open_) return true;
  // Only the character set is the locale's (the glyphs' encoding and widths); every other category
  // stays "C", and is not loaded.
  std::setlocale(LC_CTYPE, "");
  unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  tzset();
  openFailure_ = OpenFailure::noTerminal;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  openFailure_ = OpenFailure::unknownTerminalType;
  if (!loadTerminfo(STDOUT_FILENO)) return false;
  if (!canAddressCursor()) {
    openFailure_ = OpenFailure::noCursorAddressing;
    unloadTerminfo();
    return false;
  }
  char32_t glyphs[256];
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = glyphFor(static_cast<std::uint8_t>(byte), unicode_);
    // A glyph the locale gives another width than one cell would shift the rest of its row.
    glyphs[byte] = wcwidth(static_cast<wchar_t>(glyph)) == 1 ? glyph : glyphFor(static_cast<std::uint8_t>(byte), false);
  }

  if (!modes_.save(STDIN_FILENO) || pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    unloadTerminfo();
    return false;
  }
  endingSignal.store(0);
  stopRequested.store(false);
  continued.store(false);
  resized.store(false);
  handleSignals();

  keyDecoder_.emplace(localeByteCharset());
  addTerminfoKeys(*keyDecoder_);
  queue_.clear();
  rows_ = std::max(terminfoNumber("lines"), 1);  // where the terminal cannot tell its size
  columns_ = std::max(terminfoNumber("cols"), 1);
  takeTerminalSize();
  const ColourSupport support{std::max(terminfoNumber("colors"), 0)};
  writer_.open(STDOUT_FILENO, wakePipe[0], &endingSignal);
  output_.setUp(readTerminalCodes(support), support, glyphs, unicode_, &writeToTerminal, &writer_);
  look_ = ScreenLook{.blockGlyphs = glyphs[0xDB] == cp852ToUnicode[0xDB], .colours = usesColours(support)};
  errorOnTerminal_ = sameTerminal(STDERR_FILENO, STDOUT_FILENO);
  bell_ = terminfoCode("bel");
  if (bell_.size == 0) bell_ = terminfoCode("flash");
  takeTerminal();
  measureRoom();
  roomChanged_ = false;
  open_ = true;

  const char* soundSetting = std::getenv("TUKEJ_SOUND");
  if (soundSetting != nullptr && std::strcmp(soundSetting, "off") == 0) sound_ = Sound::off;
  else if (soundSetting != nullptr && std::strcmp(soundSetting, "bell") == 0) sound_ = Sound::bell;
  else {
    speaker_.open();  // at once: the device opens on the sound thread
    sound_ = Sound::speaker;
  }
  // With nothing heard no tick does anything, so no tick thread runs and its stack stays unwritten.
  if (toneKind() != ToneKind::silent) ticker_.start(tick);
  return true;
}

void TerminalPlatform::close() {
  if (!open_) return;
  open_ = false;
  ticker_.stop();
  speaker_.close();
  // Ended by a signal, the terminal may be taking no output: what it has not sent yet is dropped,
  // so that the way out's few bytes find room.
  if (endingSignal.load() != 0) writer_.dropUnsent();
  if (!givenBack_) giveTerminalBack();
  leaveScreenText();
  writer_.close();
  unloadTerminfo();
  restoreSignals();
  ::close(wakePipe[0]);
  ::close(wakePipe[1]);
  wakePipe[0] = wakePipe[1] = -1;
}

void TerminalPlatform::sendCode(const TerminalCode& code) { writer_.write(code.bytes, code.size); }

void TerminalPlatform::takeTerminal() {
  modes_.makeRaw();
  sendCode(terminfoCode("smcup"));
  sendCode(terminfoCode("smkx"));  // the terminal sends the key sequences terminfo names
  output_.clearScreen();
  givenBack_ = false;
  noticeShown_ = false;
}

void TerminalPlatform::giveTerminalBack() {
  output_.resetLook();
  output_.showCursor();
  // The cursor goes to the bottom line, where the shell goes on on a terminal without a screen of
  // its own for programs; on one with it, leaving that screen puts the cursor back.
  sendCode(terminfoCode("cup", rows_ - 1, 0));
  sendCode(terminfoCode("rmkx"));
  sendCode(terminfoCode("rmcup"));
  writer_.write("\r", 1);
  modes_.restore();
  givenBack_ = true;
}

void TerminalPlatform::serveJobControl() {
  if (stopRequested.exchange(false)) {
    speaker_.hold();
    giveTerminalBack();
    const std::int64_t stoppedAt = steadyMs();
    kill(getpid(), SIGSTOP);  // returns once the program is continued
    stoppedMs_ += steadyMs() - stoppedAt;
    continued.store(true);
  }
  if (!continued.exchange(false)) return;
  // Continued, whoever stopped it: whatever ran meanwhile may have changed the modes, the size
  // and the picture, so the terminal is given back and taken again: modes set, cleared and drawn
  // whole.
  if (!givenBack_) giveTerminalBack();
  takeTerminalSize();
  takeTerminal();
  speaker_.release();
  present();
}

void TerminalPlatform::leaveScreenText() {
  int lastRow = 0;
  for (int row = 1; row <= Console::rows; ++row) {
    for (int column = 1; column <= Console::columns; ++column) {
      if (console.cell(column, row).byte != ' ') lastRow = row;
    }
  }
  for (int row = 1; row <= lastRow; ++row) {
    char bytes[Console::columns + 1];
    int length = 0;
    for (int column = 1; column <= Console::columns; ++column) {
      bytes[column - 1] = static_cast<char>(console.cell(column, row).byte);
      if (bytes[column - 1] != ' ') length = column;
    }
    bytes[length++] = '\n';
    writeGlyphs(bytes, static_cast<std::size_t>(length), unicode_,
                [this](const char* out, std::size_t count) { return writer_.write(out, count); });
  }
}

void TerminalPlatform::ringBells() {
  const bool fromConsole = console.takeBellRequests() > 0;
  if (bellRequested_.exchange(false) || fromConsole) sendCode(bell_);
}

void TerminalPlatform::present() {
  ringBells();
  if (!gridShown()) {
    presentNotice();
    return;
  }
  if (noticeShown_) {
    output_.clearScreen();
    noticeShown_ = false;
  }
  output_.update(console, roomBelow_ ? &areaBelow : nullptr);
}

void TerminalPlatform::measureRoom() {
  const bool room = rows_ >= Console::rows + CellArea::rows && columns_ >= Console::columns;
  roomChanged_ = roomChanged_ || room != roomBelow_;
  roomBelow_ = room;
}

void TerminalPlatform::presentNotice() {
  if (!noticeShown_) {
    output_.showNotice(noticeText);
    noticeShown_ = true;
  }
}

void TerminalPlatform::readKeys() {
  std::uint8_t bytes[256];
  const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) throw ProgramEnd{0};  // readable with nothing to read, or hung up: the terminal is gone
  const std::int64_t atMs = steadyMs();
  for (ssize_t i = 0; i < count; ++i) keyDecoder_->feed(bytes[i], atMs, queue_);
}

bool TerminalPlatform::takeTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  if (size.ws_row == rows_ && size.ws_col == columns_) return false;
  rows_ = size.ws_row;
  columns_ = size.ws_col;
  measureRoom();
  return true;
}

void TerminalPlatform::followResize() {
  if (!resized.exchange(false) || !takeTerminalSize()) return;
  if (!noticeShown_) output_.clearScreen();
  present();
}

void TerminalPlatform::throwIfEnding() const {
  if (const int signal = endingSignal.load(); signal != 0) throw ProgramEnd{128 + signal};
}

bool TerminalPlatform::pollKey(bool untilNextSecond) {
  if (queue_.empty()) present();  // keys already typed are taken first, then shown at once
  timespec deadline = now(CLOCK_REALTIME);
  deadline.tv_sec += 1;
  deadline.tv_nsec = 0;
  for (;;) {
    throwIfEnding();
    serveJobControl();
    followResize();
    keyDecoder_->expire(steadyMs(), queue_);
    if (!queue_.empty()) return true;
    if (untilNextSecond && roomChanged_) {
      roomChanged_ = false;  // the caller redraws the area for the new room
      return false;
    }
    int timeout = -1;
    if (untilNextSecond) {
      const timespec t = now(CLOCK_REALTIME);
      if (t.tv_sec >= deadline.tv_sec) return false;
      timeout = static_cast<int>((1'000'000'000L - t.tv_nsec + 999'999L) / 1'000'000L);
    }
    // A sequence cut short waits no longer than the escape time for the rest.
    if (const std::optional<std::int64_t> due = keyDecoder_->deadline()) {
      const int wait = static_cast<int>(std::max<std::int64_t>(0, *due - steadyMs()));
      timeout = timeout < 0 ? wait : std::min(timeout, wait);
    }
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    if (poll(watched, 2, timeout) < 0) {
      if (errno == EINTR) continue;  // a resize or an ending signal: both are looked at above
      throw ProgramEnd{0};
    }
    if (watched[1].revents & POLLIN) {
      char drained[64];
      while (read(wakePipe[0], drained, sizeof drained) > 0) {
      }
      ringBells();
    }
    if ((watched[0].revents & (POLLERR | POLLNVAL)) != 0) throw ProgramEnd{0};
    if (watched[0].revents != 0) readKeys();
  }
}

KeyCode TerminalPlatform::takeKey() {
  if (queue_.empty()) return 0;
  const KeyCode key = queue_.front();
  queue_.pop_front();
  return key;
}

void TerminalPlatform::writeError(const char* bytes, std::size_t count) {
  if (open_ && errorOnTerminal_) console.plainWrite(bytes, count);
  else writeGlyphs(STDERR_FILENO, bytes, count, unicode_);
}

std::int64_t TerminalPlatform::runningMs() { return steadyMs() - stoppedMs_; }

const tm& TerminalPlatform::localTime(const timespec& t) {
  if (t.tv_sec != localSecond_) {
    localtime_r(&t.tv_sec, &localTime_);
    localSecond_ = t.tv_sec;
  }
  return localTime_;
}

TimeOfDay TerminalPlatform::timeOfDay() {
  const timespec t = now(CLOCK_REALTIME);
  const tm& local = localTime(t);
  return {static_cast<std::int16_t>(local.tm_hour), static_cast<std::int16_t>(local.tm_min),
          static_cast<std::int16_t>(local.tm_sec), static_cast<std::int16_t>(t.tv_nsec / 10'000'000L)};
}

WallTime TerminalPlatform::wallClock() {
  const TimeOfDay t = timeOfDay();
  return {t.hours, t.minutes, t.seconds};
}

LocalDateTime TerminalPlatform::localDateTime() {
  const tm& local = localTime(now(CLOCK_REALTIME));
  return {static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::int16_t>(local.tm_mon + 1),
          static_cast<std::int16_t>(local.tm_mday),        static_cast<std::int16_t>(local.tm_hour),
          static_cast<std::int16_t>(local.tm_min),         static_cast<std::int16_t>(local.tm_sec),
          static_cast<std::int16_t>(local.tm_gmtoff / 60)};
}

std::string TerminalPlatform::historyFolder() {
  return platform::historyFolder(std::getenv("TUKEJ_HISTORY"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

bool TerminalPlatform::printUtf8(std::string_view text) { return writeAll(STDOUT_FILENO, text.data(), text.size()); }

bool TerminalPlatform::printUtf8Error(std::string_view text) {
  return writeAll(STDERR_FILENO, text.data(), text.size());
}

std::int64_t TerminalPlatform::monotonicMs() { return steadyMs(); }

void TerminalPlatform::startTone(Voice voice, std::uint16_t hertz) {
  switch (sound_) {
    case Sound::off: return;
    case Sound::speaker:
      if (speaker_.usable()) {
        speaker_.start(voice, hertz);
        return;
      }
      [[fallthrough]];  // no device after all, or one that never opened: the bell instead
    case Sound::bell:
      // Only the main flow writes to the terminal: post the ring and wake its wait.
      bellRequested_.store(true);
      wakeMainFlow();
      return;
  }
}

void TerminalPlatform::stopTone(Voice voice) {
  if (sound_ == Sound::speaker) speaker_.stop(voice);
}

ToneKind TerminalPlatform::toneKind() const {
  switch (sound_) {
    case Sound::off: return ToneKind::silent;
    case Sound::bell: return ToneKind::ringAtStart;
    case Sound::speaker: return ToneKind::held;
  }
  return ToneKind::held;
}

void TerminalPlatform::sleepMs(unsigned milliseconds) {
  if (open_) present();
  timespec until = now(CLOCK_MONOTONIC);
  until.tv_sec += static_cast<time_t>(milliseconds / 1000);
  until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000L;
  if (until.tv_nsec >= 1'000'000'000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1'000'000'000L;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace tukej::platform
