// The scripted backend: the key script, the millisecond clock, recorded tones and standard error,
// and readable views of the grid for test expectations.
#include "platform/scripted/scripted_platform.hpp"

#include <cstdio>
#include <utility>

#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::platform {

namespace {

// Plays a program's keyboard, clocks and speaker from a queue of steps that a test fills
// beforehand. pollKey works through the queue from the front until a key or a step that ends the
// wait, and takeKey then removes that key. Time is the counter clockMs_, which moves only through
// sleeps, idle steps, timed keys and setClock; the wall clock is derived from it by an offset.
// Tones and standard error are recorded, and the text views read the grid and the area below as
// UTF-8.
std::int64_t toMs(TimeOfDay time) {
  return ((time.hours * 60LL + time.minutes) * 60 + time.seconds) * 1000 + time.hundredths * 10LL;
}

void appendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, encodeUtf8(c, bytes));
}

}  // namespace

ScriptedPlatform& ScriptedPlatform::typeKey(KeyCode key) {
  script_.push_back(Step{Step::Kind::key, key, std::nullopt, {}});
  return *this;
}

// Only the time of day is kept; the clock moves there when takeKey takes the key, not while it
// waits in the queue.
ScriptedPlatform& ScriptedPlatform::typeKeyAt(KeyCode key, TimeOfDay at) {
  script_.push_back(Step{Step::Kind::key, key, toMs(at), {}});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::typeText(const char* cp852) {
  // Without the cast a byte from 0x80 up could become negative where char is signed, and as a key
  // code above 0xFF readKey would split it in two.
  for (const char* p = cp852; *p != '\0'; ++p) typeKey(static_cast<unsigned char>(*p));
  return *this;
}

ScriptedPlatform& ScriptedPlatform::typeUtf8(std::string_view utf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Step step = decodeUtf8(bytes + i, utf8.size() - i);
    i += step.length;
    const char32_t c = step.codePoint;
    // Control characters below 0x20 keep their value as key bytes without a code page lookup;
    // malformed input and characters the code page lacks both end as -1 and are typed as
    // unmappableByte.
    const int byte = step.kind != Utf8Step::Kind::character ? -1 : c < 0x20 ? static_cast<int>(c) : fromUnicode(c);
    typeKey(byte < 0 ? unmappableByte : static_cast<KeyCode>(byte));
  }
  return *this;
}

ScriptedPlatform& ScriptedPlatform::then(std::function<void()> action) {
  script_.push_back(Step{Step::Kind::action, 0, std::nullopt, std::move(action)});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::idleUntilNextSecond() {
  script_.push_back(Step{Step::Kind::idle, 0, std::nullopt, {}});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::resize(bool roomBelow) {
  script_.push_back(Step{Step::Kind::resize, 0, std::nullopt, {}, roomBelow});
  return *this;
}

ScriptedPlatform& ScriptedPlatform::shrinkBelowGrid() {
  script_.push_back(Step{Step::Kind::resize, 0, std::nullopt, {}, false, false});
  return *this;
}

void ScriptedPlatform::setClock(TimeOfDay time) {
  const std::int64_t ms = toMs(time);
  // Takes up the jump, so clockMs_ + monotonicOffsetMs_ is the same before and after: from 5000 to
  // 2000 the offset grows by 3000.
  monotonicOffsetMs_ += clockMs_ - ms;
  clockMs_ = ms;
  // Drops an earlier setWallClock, so a test that needs both calls this one first.
  wallOffsetMs_ = 0;
}

void ScriptedPlatform::setWallClock(WallTime time) {
  const std::int64_t wallMs = toMs(TimeOfDay{time.hours, time.minutes, time.seconds, 0});
  // Measured from the clock's whole second, as wallClock does, so both clocks change second
  // together. At 10:00:00.70 a wall time of 09:00:00 gives exactly -3600000.
  wallOffsetMs_ = wallMs - clockMs_ % msPerDay / 1000 * 1000;
}

void ScriptedPlatform::setDate(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t utcOffsetMinutes) {
  date_ = LocalDateTime{year, month, day, 0, 0, 0, utcOffsetMinutes};
}

void ScriptedPlatform::fireTicks(int count) {
  for (int i = 0; i < count; ++i) tick.fire();
}

unsigned ScriptedPlatform::bells() {
  // Taking the requests empties the console's count, so bells_ keeps the running total; pollKey
  // adds to it too.
  bells_ += console.takeBellRequests();
  return bells_;
}

std::string ScriptedPlatform::rowText(int row) const {
  std::string utf8 = text(1, row, Console::columns);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  utf8.erase(utf8.find_last_not_of(' ') + 1);
  return utf8;
}

std::string ScriptedPlatform::text(int column, int row, int width) const {
  std::string utf8;
  for (int c = column; c < column + width && c <= Console::columns; ++c)
    appendUtf8(utf8, toUnicode(cellAt(c, row).byte));
  return utf8;
}

std::uint8_t ScriptedPlatform::foreground(int column, int row) const { return cellAt(column, row).attribute & 0x0F; }

std::uint8_t ScriptedPlatform::background(int column, int row) const {
  // Bit 7 is masked off: attribute 0x1E gives background 1 and foreground 14.
  return (cellAt(column, row).attribute >> 4) & 0x07;
}

std::string ScriptedPlatform::toUtf8(std::string_view cp852) {
  std::string utf8;
  // The line feed bypasses the code page table, so line breaks survive in the result.
  for (const char byte : cp852) appendUtf8(utf8, byte == '\n' ? U'\n' : toUnicode(static_cast<std::uint8_t>(byte)));
  return utf8;
}

TimeOfDay ScriptedPlatform::timeOfDay() {
  const std::int64_t ms = clockMs_ % msPerDay;
  return TimeOfDay{static_cast<std::int16_t>(ms / 3600000), static_cast<std::int16_t>(ms / 60000 % 60),
                   static_cast<std::int16_t>(ms / 1000 % 60), static_cast<std::int16_t>(ms / 10 % 100)};
}

WallTime ScriptedPlatform::wallClock() {
  // The offset may push the sum below zero or past midnight, and % keeps a negative sign, hence
  // the second round: 00:30 with an offset of -1 hour gives 23:30.
  const std::int64_t seconds =
      ((clockMs_ % msPerDay / 1000 * 1000 + wallOffsetMs_) % msPerDay + msPerDay) % msPerDay / 1000;
  return WallTime{static_cast<std::int16_t>(seconds / 3600), static_cast<std::int16_t>(seconds / 60 % 60),
                  static_cast<std::int16_t>(seconds % 60)};
}

LocalDateTime ScriptedPlatform::localDateTime() {
  const WallTime wall = wallClock();
  // Only the date and the UTC offset come from setDate; its zero time is replaced by the wall
  // clock's.
  LocalDateTime now = date_;
  now.hours = wall.hours;
  now.minutes = wall.minutes;
  now.seconds = wall.seconds;
  return now;
}

void ScriptedPlatform::startTone(Voice voice, std::uint16_t hertz) {
  tones_.push_back(ToneEvent{voice, hertz, clockMs_});
}

// A stop is recorded as an event of 0 hertz.
void ScriptedPlatform::stopTone(Voice voice) { tones_.push_back(ToneEvent{voice, 0, clockMs_}); }

void ScriptedPlatform::sleepMs(unsigned milliseconds) { clockMs_ += milliseconds; }

// Returning false ends one wait: keyWaiting passes it on to its caller, while readKey polls again
// and so runs through idle and resize steps to the next key.
bool ScriptedPlatform::pollKey(bool /*untilNextSecond*/) {
  bells_ += console.takeBellRequests();
  for (;;) {
    if (script_.empty()) throw ScriptExhausted("script exhausted: the program waits for a key " + whereItStopped());
    Step& step = script_.front();
    switch (step.kind) {
      // The key stays in front until takeKey, so polling again gives the same answer.
      case Step::Kind::key: return true;
      case Step::Kind::idle:
        script_.pop_front();
        // Moves on even from an exact second: 1999 becomes 2000, and 2000 becomes 3000.
        clockMs_ = (clockMs_ / 1000 + 1) * 1000;
        return false;
      case Step::Kind::resize:
        // Both flags are read before pop_front, which destroys the step they belong to.
        roomBelow_ = step.roomBelow;
        gridShown_ = step.gridShown;
        script_.pop_front();
        return false;
      case Step::Kind::action: {
        const std::function<void()> action = std::move(step.action);
        script_.pop_front();  // first, so the action may add to the script
        action();
        // Leaves only the switch; the loop goes on to the next step, so an action by itself never
        // ends the wait.
        break;
      }
    }
  }
}

KeyCode ScriptedPlatform::takeKey() {
  if (script_.empty() || script_.front().kind != Step::Kind::key) {
    throw ScriptExhausted("script holds no key to take " + whereItStopped());
  }
  const Step step = std::move(script_.front());
  script_.pop_front();
  // Moves forward to the next time the clock shows that time of day, never back: from 23:59:59 to
  // a key at 00:00:01 is 2000 ms, and a key at the present time adds nothing.
  if (step.atMs) clockMs_ += ((*step.atMs - clockMs_) % msPerDay + msPerDay) % msPerDay;
  ++keysTaken_;
  lastKey_ = step.key;
  return step.key;
}

void ScriptedPlatform::writeError(const char* bytes, std::size_t count) {
  errorText_.append(bytes, count);
  console.plainWrite(bytes, count);
}

const Cell& ScriptedPlatform::cellAt(int column, int row) const {
  // Rows past 25 continue into the area below, so row 26 is its row 1.
  return row <= Console::rows ? console.cell(column, row) : areaBelow.cell(column, row - Console::rows);
}

std::string ScriptedPlatform::whereItStopped() const {
  char key[16] = "none";
  if (lastKey_) std::snprintf(key, sizeof key, "0x%04X", static_cast<unsigned>(*lastKey_));
  const int row = console.cursorRow();
  return "after " + std::to_string(keysTaken_) + " keys (last " + key + "), cursor at column " +
         std::to_string(console.cursorColumn()) + " row " + std::to_string(row) + ": \"" + rowText(row) + "\"";
}

}  // namespace tukej::platform
