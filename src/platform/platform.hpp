// The services the program uses from the machine: the console grid with the cell area below it,
// the keyboard, the speaker, the timer tick, the clocks and standard error. Two backends provide them: the real terminal and
// the scripted one that tests drive; callers never learn which one they talk to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/cell_area.hpp"
#include "platform/console.hpp"
#include "platform/tick.hpp"
#include "platform/types.hpp"

namespace tukej::platform {

// Thrown by a key wait when the program must end (a signal, a closed terminal, end of input); the
// entry point catches it and leaves through the normal exit steps with this status.
struct ProgramEnd {
  int status;
};

// What the screen shows beyond the letters of code page 852 in grey on black: its block glyphs
// (the terminal shows Unicode), and colours. Drawings that need either have a plain form without.
struct ScreenLook {
  bool blockGlyphs = true;
  bool colours = true;
};

// The two voices of the speaker: a click never cuts short or re-pitches a beep.
enum class Voice : std::uint8_t { beep, click };

// What the speaker makes of a tone: a sound from its start to its stop, one ring at its start (the
// terminal's bell), or nothing at all.
enum class ToneKind : std::uint8_t { held, ringAtStart, silent };

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  Console console;
  // Shown under the grid only while hasRoomBelow() holds.
  CellArea areaBelow;
  // Ticks are for what is heard (the metronome's clicks): a backend whose speaker is silent may
  // fire none.
  TickChain tick;

  // Whether the screen has room for areaBelow under the grid.
  virtual bool hasRoomBelow() const = 0;
  // Whether the grid is on the screen: false while the screen is too small for it and a notice
  // asks for a larger window instead.
  virtual bool gridShown() const = 0;

  virtual ScreenLook screenLook() const { return {}; }

  // Key waiting: whether a key is available. Shows the console first and may block until a key
  // arrives, the wall clock reaches its next whole second or the room below changes, so a caller
  // that redraws the clock and the area while waiting never spins.
  bool keyWaiting();

  // Waits for a key and returns its byte without echo; for an extended key 0, and the next call
  // returns its scan code.
  std::uint8_t readKey();

  // Waits for a whole key: its byte, or its scan code * 256 for an extended key.
  KeyCode readKeyCode();

  // Waits for a whole key as readKeyCode does and notes the monotonic clock when it was read.
  TimedKey readTimedKey();

  // Reads one line with echo and Backspace editing onto the console (plain output), without the
  // line break: at most size - 1 characters are kept, the rest of a longer line is discarded.
  // Enter ends it with a line break on the screen; so does any of endKeys (extended keys), with
  // nothing written. Returns the key that ended it; other extended keys are dropped.
  KeyCode readLine(char* line, std::size_t size, std::initializer_list<KeyCode> endKeys = {});

  // The wall clock: the local time of day, which a person or summer time may set back or on.
  virtual TimeOfDay timeOfDay() = 0;
  virtual WallTime wallClock() = 0;
  // The local date and time with its offset from UTC, for the records of the learner's history.
  virtual LocalDateTime localDateTime() = 0;
  // Milliseconds on a steady clock that stands still while the program is stopped (job control),
  // for time that must count only while the learner can type.
  virtual std::int64_t runningMs() = 0;
  // Milliseconds of a clock that only runs forward, at its own pace whatever the wall clock does;
  // for elapsed times and intervals.
  virtual std::int64_t monotonicMs() = 0;

  // The speaker. Safe to call from the tick handler.
  virtual void startTone(Voice voice, std::uint16_t hertz) = 0;
  virtual void stopTone(Voice voice) = 0;
  virtual ToneKind toneKind() const = 0;
  virtual void sleepMs(unsigned milliseconds) = 0;

  // Throws ProgramEnd when the program must end (an ending signal came); work that runs long
  // between key waits, such as a file's load, calls it so the end is served at once.
  virtual void throwIfEnding() const {}

  // Standard error: formatted code page 852 text.
  void errorPrint(const char* format, ...) __attribute__((format(printf, 2, 3)));

 protected:
  // Shows the console, then waits for a key: no longer than until the next whole second of the
  // wall clock when untilNextSecond is set, without limit otherwise. True when a key is queued.
  virtual bool pollKey(bool untilNextSecond) = 0;
  // Takes the queued key (pollKey returned true).
  virtual KeyCode takeKey() = 0;
  // Writes to standard error; on the terminal it lands on the grid like plain output.
  virtual void writeError(const char* bytes, std::size_t count) = 0;

 private:
  int pendingScanCode_ = -1;
};

}  // namespace tukej::platform
