// The real backend: the console grid presented on the terminal by its own output (the terminal set
// up by its modes and terminfo's sequences), clocks from the system, the timer tick on a thread,
// the speaker on ALSA or the bell.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "platform/terminal/alsa_speaker.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_modes.hpp"
#include "platform/terminal/terminal_output.hpp"
#include "platform/terminal/terminal_tick.hpp"
#include "platform/terminal/terminal_writer.hpp"

namespace tukej::platform {

class TerminalPlatform final : public Platform {
 public:
  TerminalPlatform() = default;
  ~TerminalPlatform() override { close(); }

  // Writes code page 852 text to standard output as UTF-8 whatever the locale, so that it reads the
  // same in a terminal and in a pipe; needs no terminal. False when it could not all be written.
  static bool printInformation(const char* text);
  // Writes UTF-8 text to standard output as it is; false when it could not all be written.
  static bool printUtf8(std::string_view text);
  static bool printUtf8Error(std::string_view text);  // to standard error
  // The learner's history folder from the environment (TUKEJ_HISTORY, XDG_STATE_HOME, HOME);
  // empty when the history is off.
  static std::string historyFolder();
  // The same on standard error.
  static bool printError(const char* text);

  // Takes over the terminal: locale, raw mode, the screen for programs, colours, signals, the tick thread and the
  // speaker. False when standard input and output are not both a terminal that terminfo knows and
  // that can move its cursor and clear its screen; the caller then reports it with
  // reportOpenFailure().
  bool open();
  // The one Czech line on standard error that says why open() failed.
  void reportOpenFailure() const;
  // Gives the terminal back as it was found and leaves the last screen's text in it. The
  // destructor runs it too, so an object of static duration also restores the terminal on
  // std::exit, after the objects defined after it. Idempotent.
  void close();

  bool hasRoomBelow() const override { return roomBelow_; }
  bool gridShown() const override { return rows_ >= Console::rows && columns_ >= Console::columns; }
  ScreenLook screenLook() const override { return look_; }
  TimeOfDay timeOfDay() override;
  WallTime wallClock() override;
  LocalDateTime localDateTime() override;
  std::int64_t runningMs() override;
  std::int64_t monotonicMs() override;
  void startTone(Voice voice, std::uint16_t hertz) override;
  void stopTone(Voice voice) override;
  ToneKind toneKind() const override;
  void sleepMs(unsigned milliseconds) override;
  void throwIfEnding() const override;

 protected:
  bool pollKey(bool untilNextSecond) override;
  KeyCode takeKey() override;
  void writeError(const char* bytes, std::size_t count) override;

 private:
  enum class Sound : std::uint8_t { off, bell, speaker };
  enum class OpenFailure : std::uint8_t { noTerminal, unknownTerminalType, noCursorAddressing };

  // Sets raw mode, enters the screen for programs and the keypad's sequences, and clears it.
  void takeTerminal();
  // Gives the terminal back as on exit (modes, look, visible cursor, main screen), terminfo kept.
  void giveTerminalBack();
  // A stop request gives the terminal back, silences the speaker and stops the program; once
  // continued (whoever stopped it) the modes are set again and the screen is drawn whole.
  void serveJobControl();
  void present();
  void presentNotice();
  // Judges the room below the grid by the size last taken; a change of it ends the next key wait.
  void measureRoom();
  void ringBells();
  // Reads what the terminal has sent into the key decoder, which queues the keys it completes.
  void readKeys();
  // Takes the terminal's size when it is not the one last taken; whether it changed.
  bool takeTerminalSize();
  // Follows a resize signal: where the size changed, the screen is drawn afresh.
  void followResize();
  void leaveScreenText();
  void sendCode(const TerminalCode& code);

  bool open_ = false;
  bool givenBack_ = true;
  TerminalModes modes_;
  TerminalCode bell_;
  OpenFailure openFailure_ = OpenFailure::noTerminal;
  bool unicode_ = false;
  ScreenLook look_;
  bool errorOnTerminal_ = false;
  Sound sound_ = Sound::off;

  TerminalWriter writer_;
  bool noticeShown_ = false;
  bool roomBelow_ = false;
  bool roomChanged_ = false;

  std::deque<KeyCode> queue_;
  std::optional<KeyDecoder> keyDecoder_;  // made when the terminal opens, for the locale's characters
  int rows_ = 0;                          // the terminal's size as last followed
  int columns_ = 0;
  // The local time of the wall clock's second t, worked out once a second, not for every key and
  // clock look.
  const tm& localTime(const timespec& t);
  time_t localSecond_ = -1;
  tm localTime_{};

  std::int64_t stoppedMs_ = 0;  // the steady clock's time spent stopped for job control

  std::atomic<bool> bellRequested_{false};
  TickThread ticker_;
  AlsaSpeaker speaker_;
  // Last, so that its output buffer ends the object: of the buffer only what the largest update
  // fills is ever written, and no field after it writes the pages of the rest.
  TerminalOutput output_;
};

}  // namespace tukej::platform
