// The real backend: the console grid presented on the terminal by its own output (the terminal set
// up by its modes and terminfo's sequences), clocks from the system, the timer tick on a thread,
// the speaker on ALSA or the bell.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>

#include "platform/platform.hpp"
#include "platform/terminal/alsa_speaker.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_modes.hpp"
#include "platform/terminal/terminal_output.hpp"
#include "platform/terminal/terminal_tick.hpp"

namespace tukej::platform {

class TerminalPlatform final : public Platform {
 public:
  TerminalPlatform() = default;
  ~TerminalPlatform() override { close(); }

  // Writes code page 852 text to standard output as UTF-8 whatever the locale, so that it reads the
  // same in a terminal and in a pipe; needs no terminal. False when it could not all be written.
  static bool printInformation(const char* text);

  // Takes over the terminal: locale, raw mode, the screen for programs, colours, signals, the tick thread and the
  // speaker. False when standard input and output are not both a terminal that terminfo knows;
  // the caller then reports it with reportOpenFailure().
  bool open();
  // The one Czech line on standard error that says why open() failed.
  void reportOpenFailure() const;
  // Gives the terminal back as it was found and leaves the last screen's text in it. The
  // destructor runs it too, so an object of static duration also restores the terminal on
  // std::exit, after the objects defined after it. Idempotent.
  void close();

  bool hasRoomBelow() const override { return roomBelow_; }
  TimeOfDay timeOfDay() override;
  WallTime wallClock() override;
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
  enum class OpenFailure : std::uint8_t { noTerminal, unknownTerminalType };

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
  void leaveScreenText() const;

  bool open_ = false;
  bool givenBack_ = true;
  TerminalModes modes_;
  TerminalCode bell_;
  OpenFailure openFailure_ = OpenFailure::noTerminal;
  bool unicode_ = false;
  bool errorOnTerminal_ = false;
  Sound sound_ = Sound::off;

  TerminalOutput output_;
  bool noticeShown_ = false;
  bool roomBelow_ = false;
  bool roomChanged_ = false;

  std::deque<KeyCode> queue_;
  KeyDecoder keyDecoder_{false};
  int rows_ = 0;  // the terminal's size as last followed
  int columns_ = 0;
  // The local time of the second localSecond_, for timeOfDay.
  time_t localSecond_ = -1;
  tm localTime_{};

  std::atomic<bool> bellRequested_{false};
  TickThread ticker_;
  AlsaSpeaker speaker_;
};

}  // namespace tukej::platform
