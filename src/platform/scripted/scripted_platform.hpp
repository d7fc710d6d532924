// The backend that tests drive: keys queued as a script (with times of day and actions between
// them), a clock in milliseconds since midnight that the test sets with a monotonic clock that
// runs beside it, the room below the grid that
// it sets and resizes, ticks the test fires, tones and standard error recorded. A script that runs out while the program waits for a key throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace tukej::platform {

// The program waited for a key the script does not hold.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ToneEvent {
  Voice voice;
  std::uint16_t hertz;  // 0 = stop
  std::int64_t atMs;    // the scripted clock when the tone started or stopped
  friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

class ScriptedPlatform : public Platform {
 public:
  static constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;

  // The script, in the order the program takes it. Each returns *this for chaining.
  ScriptedPlatform& typeKey(KeyCode key);
  // The key comes when the clock next shows at (the next day where at is earlier than the clock
  // then): the clock and the monotonic clock run on to it as the program takes the key.
  ScriptedPlatform& typeKeyAt(KeyCode key, TimeOfDay at);
  // Each code page 852 byte up to the zero is one key.
  ScriptedPlatform& typeText(const char* cp852);
  // Each UTF-8 character is one key: its code page 852 byte, control characters as themselves,
  // characters the code page lacks (and broken sequences) as unmappableByte.
  ScriptedPlatform& typeUtf8(std::string_view utf8);
  // Runs when the program reaches this point of the script, before it takes the next key.
  ScriptedPlatform& then(std::function<void()> action);
  // The program finds no key waiting once: the clock moves on to its next whole second.
  ScriptedPlatform& idleUntilNextSecond();
  // The program finds no key waiting once: the screen was resized, with or without room below.
  ScriptedPlatform& resize(bool roomBelow);
  // The same, to a screen too small for the grid, which is hidden until the next resize.
  ScriptedPlatform& shrinkBelowGrid();

  // The room below the grid from now on; none at first, like an 80x25 terminal.
  void setRoomBelow(bool room) { roomBelow_ = room; }

  // What the screen shows: block glyphs and colours at first, like a UTF-8 terminal in colour.
  void setScreenLook(ScreenLook look) { look_ = look; }

  // Steps not yet taken; zero once the program has taken every key and run every action.
  std::size_t pendingSteps() const { return script_.size(); }

  // The clock. setClock sets the time of day as a person sets a clock (back or on, the monotonic
  // clock does not move) and puts the wall clock on its whole seconds; setWallClock afterwards
  // sets the wall clock apart. Time passing (a key at a later time, a sleep, an idle wait) moves
  // all of them on together.
  void setClock(TimeOfDay time);
  void setWallClock(WallTime time);
  std::int64_t clockMs() const { return clockMs_; }
  // The date that localDateTime gives with the wall clock's time, and the offset from UTC.
  void setDate(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t utcOffsetMinutes = 60);

  void fireTicks(int count);

  const std::vector<ToneEvent>& tones() const { return tones_; }
  // Bells rung so far (coloured output's byte 7), taken from the console.
  unsigned bells();
  // Everything written to standard error, as code page 852 bytes and as UTF-8.
  const std::string& errorText() const { return errorText_; }
  std::string errorUtf8() const { return toUtf8(errorText_); }

  // A row as UTF-8, trailing blanks cut; a span of a row as UTF-8, uncut. Rows 26 to 32 are the
  // area below the grid, here also while the room for it is missing.
  std::string rowText(int row) const;
  std::string text(int column, int row, int width) const;
  std::uint8_t foreground(int column, int row) const;
  std::uint8_t background(int column, int row) const;

  // Code page 852 bytes as UTF-8, through the screen's table; a line feed stays a line feed.
  static std::string toUtf8(std::string_view cp852);

  bool hasRoomBelow() const override { return roomBelow_; }
  bool gridShown() const override { return gridShown_; }
  ScreenLook screenLook() const override { return look_; }
  TimeOfDay timeOfDay() override;
  WallTime wallClock() override;
  LocalDateTime localDateTime() override;
  std::int64_t monotonicMs() override { return clockMs_ + monotonicOffsetMs_; }
  // The scripted program is never stopped, so its running clock is the monotonic one.
  std::int64_t runningMs() override { return monotonicMs(); }
  void startTone(Voice voice, std::uint16_t hertz) override;
  void stopTone(Voice voice) override;
  // The tones are recorded whatever the kind; held unless a test sets another.
  ToneKind toneKind() const override { return toneKind_; }
  void setToneKind(ToneKind kind) { toneKind_ = kind; }
  void sleepMs(unsigned milliseconds) override;

 protected:
  bool pollKey(bool untilNextSecond) override;
  KeyCode takeKey() override;
  void writeError(const char* bytes, std::size_t count) override;

 private:
  struct Step {
    enum class Kind : std::uint8_t { key, action, idle, resize } kind;
    KeyCode key = 0;
    std::optional<std::int64_t> atMs;
    std::function<void()> action;
    bool roomBelow = false;  // after a resize
    bool gridShown = true;
  };

  std::string whereItStopped() const;
  const Cell& cellAt(int column, int row) const;

  std::deque<Step> script_;
  std::size_t keysTaken_ = 0;
  std::optional<KeyCode> lastKey_;
  bool roomBelow_ = false;
  bool gridShown_ = true;
  ScreenLook look_;
  ToneKind toneKind_ = ToneKind::held;
  std::int64_t clockMs_ = 0;
  std::int64_t wallOffsetMs_ = 0;                // the wall clock minus the time of day's whole seconds
  std::int64_t monotonicOffsetMs_ = 0;           // the monotonic clock minus clockMs_
  LocalDateTime date_{2026, 3, 2, 0, 0, 0, 60};  // the time fields come from the wall clock
  std::vector<ToneEvent> tones_;
  unsigned bells_ = 0;
  std::string errorText_;
};

}  // namespace tukej::platform
