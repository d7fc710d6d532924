// The fuzzer's bytes read as a learner's session: the keys to type, each with its time step, and
// between them ticks, idle seconds and jumps of the clocks. Times are milliseconds of the scripted
// clock; a step between keys is given in hundredths of a second or, for long pauses, in seconds.
//
// Script bytes: 0x20-0x7E type themselves; 0x80-0xFF a UTF-8 character (a Czech letter in a
// seed) when they form one, else the code page 852 byte itself; the control bytes are commands:
//   01 Up  02 Down  03 Ctrl-C  04 Left  05 Right  06 PgUp  07 PgDn  08 Backspace  09 Tab
//   0A and 0D Enter  0B F5  0C F6  0E F7  0F F8  10 F9  11 Ctrl-Q  18 Ctrl-X  1B Esc
//   12 b: the extended key with scan code b  13 b: the control key b % 32  1F b: F1 + b % 12
//   14 b: b timer ticks  15: no key until the next whole second  16 b: the step between keys
//   17 b: the wall clock set apart from the time of day  1C: the time of day jumps to 23:59:58
//   19: the right key (the model character under the cursor, Enter after the line's end)
//   1D: the rest of the model line typed right, then Enter  1A: the learner's file's name, Enter
//   1E b: the terminal resized, with room for the area below the grid when b is odd, too small
//         for the grid when b's second bit is set
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "app/tutor.hpp"
#include "platform/code_page.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "platform/utf8_text.hpp"
#include "text/text_buffer.hpp"

namespace tukej::fuzzing {

class ProgramScript {
 public:
  // At most this many keys come from the input, so that no input runs for long.
  static constexpr std::size_t keyLimit = 6000;

  // learnerFile: the name the learner types for their own file.
  ProgramScript(std::string_view bytes, std::string_view learnerFile, platform::ScriptedPlatform& platform,
                const Tutor& tutor)
      : bytes_(bytes), learnerFile_(learnerFile), platform_(platform), tutor_(tutor) {}

  // What the learner does next: a key with the time of day it is taken at, a wait without a key
  // until the next whole second, a resize of the terminal, or the end of the input.
  struct Step {
    enum class Kind : std::uint8_t { key, idle, resize, end } kind;
    KeyCode key = 0;
    TimeOfDay at;
    bool roomBelow = false;  // after a resize
    bool gridShown = true;   // false after a resize too small for the grid
  };

  // Carries out the commands (ticks, clock jumps) up to the next step and returns it.
  Step next() {
    while (pending_.empty()) {
      if (position_ >= bytes_.size() || keysGiven_ >= keyLimit) return {.kind = Step::Kind::end};
      readCommand();
    }
    Step step = pending_.front();
    pending_.pop_front();
    if (step.kind == Step::Kind::key) {
      ++keysGiven_;
      step.at = timeAfterStep();
    }
    return step;
  }

 private:
  std::uint8_t nextByte() { return position_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[position_++]) : 0; }

  void readCommand() {
    const std::uint8_t byte = nextByte();
    switch (byte) {
      case 0x01: push(keys::up); break;
      case 0x02: push(keys::down); break;
      case 0x03: push(keys::ctrlC); break;
      case 0x04: push(keys::left); break;
      case 0x05: push(keys::right); break;
      case 0x06: push(keys::pageUp); break;
      case 0x07: push(keys::pageDown); break;
      case 0x08: push(keys::backspace); break;
      case 0x09: push(keys::tab); break;
      case 0x0A:
      case 0x0D: push(keys::enter); break;
      case 0x0B: push(keys::f5); break;
      case 0x0C: push(keys::f6); break;
      case 0x0E: push(keys::f7); break;
      case 0x0F: push(keys::f8); break;
      case 0x10: pushFunctionKey(8); break;
      case 0x11: push(keys::ctrlQ); break;
      case 0x12: push(static_cast<KeyCode>(std::max<std::uint8_t>(nextByte(), 1) << 8)); break;
      case 0x13: push(static_cast<KeyCode>(std::max(nextByte() % 32, 1))); break;
      case 0x14: platform_.fireTicks(nextByte()); break;
      case 0x15: pending_.push_back({.kind = Step::Kind::idle}); break;
      case 0x16: stepByte_ = nextByte(); break;
      case 0x17: moveWallClock(nextByte()); break;
      case 0x18: push(keys::ctrlX); break;
      case 0x19: pushRightKeys(false); break;
      case 0x1A:
        for (const char c : learnerFile_) push(static_cast<std::uint8_t>(c));
        push(keys::enter);
        break;
      case 0x1B: push(keys::esc); break;
      case 0x1C: platform_.setClock(TimeOfDay{23, 59, 58, 0}); break;
      case 0x1D: pushRightKeys(true); break;
      case 0x1E: {
        const std::uint8_t size = nextByte();
        pending_.push_back({.kind = Step::Kind::resize, .roomBelow = (size & 1) != 0, .gridShown = (size & 2) == 0});
        break;
      }
      case 0x1F: pushFunctionKey(nextByte() % 12); break;
      default: pushCharacter(byte); break;
    }
  }

  void push(KeyCode key) { pending_.push_back({.kind = Step::Kind::key, .key = key}); }

  // F1 to F10 have neighbouring scan codes; F11 and F12 lie apart.
  void pushFunctionKey(int index) {
    push(static_cast<KeyCode>(index < 10 ? keys::f1 + index * 0x100 : keys::f11 + (index - 10) * 0x100));
  }

  // A UTF-8 character that code page 852 holds types its byte; any other byte types itself.
  void pushCharacter(std::uint8_t byte) {
    if (byte >= 0x80) {
      const auto* rest = reinterpret_cast<const unsigned char*>(bytes_.data()) + position_ - 1;
      const platform::Utf8Step step = platform::decodeUtf8(rest, bytes_.size() - position_ + 1);
      const int cp852 = step.kind == platform::Utf8Step::Kind::character ? platform::fromUnicode(step.codePoint) : -1;
      if (step.length > 1 && cp852 >= 0) {
        position_ += step.length - 1;
        byte = static_cast<std::uint8_t>(cp852);
      }
    }
    push(byte);
  }

  // The model line's characters from the cursor (one, or all of them and Enter); Enter where no
  // lesson line waits for a key.
  void pushRightKeys(bool wholeLine) {
    char storage[LessonText::slotSize];
    TextBuffer line(storage, LessonText::slotSize - 1);
    const int cursor = modelCursor();
    const int length = cursor < 0 ? 0 : tutor_.lessonText.fetchCurrentLine(line);
    for (int i = cursor; i >= 0 && i < length; ++i) {
      push(static_cast<std::uint8_t>(storage[i]));
      if (!wholeLine) return;
    }
    push(keys::enter);
  }

  // The index of the model line's cursor (its white on blue cell), -1 when the screen shows none.
  int modelCursor() const {
    const ScreenPos model = tutor_.lessonPanel.modelPos;
    if (model.row < 1 || model.row > platform::Console::rows) return -1;
    for (int column = model.column; column <= platform::Console::columns; ++column) {
      if (platform_.background(column, model.row) == colour::blue) return column - model.column;
    }
    return -1;
  }

  // The time of day the next key is taken at.
  TimeOfDay timeAfterStep() const {
    const std::int64_t step = stepByte_ < 200 ? stepByte_ * 10LL : (stepByte_ - 199LL) * (stepByte_ - 199LL) * 1000;
    const std::int64_t ms = (platform_.clockMs() + step) % platform::ScriptedPlatform::msPerDay;
    return TimeOfDay{static_cast<std::int16_t>(ms / 3600000), static_cast<std::int16_t>(ms / 60000 % 60),
                     static_cast<std::int16_t>(ms / 1000 % 60), static_cast<std::int16_t>(ms / 10 % 100)};
  }

  // 128 leaves the wall clock with the time of day; each step from it moves it more, up to 22
  // hours either way.
  void moveWallClock(std::uint8_t byte) {
    const int distance = byte - 128;
    const std::int64_t seconds = distance * std::int64_t{distance < 0 ? -distance : distance} * 5;
    const WallTime now = platform_.wallClock();
    const std::int64_t day = 24 * 3600;
    const std::int64_t moved = ((now.hours * 3600LL + now.minutes * 60 + now.seconds + seconds) % day + day) % day;
    platform_.setWallClock(WallTime{static_cast<std::int16_t>(moved / 3600), static_cast<std::int16_t>(moved / 60 % 60),
                                    static_cast<std::int16_t>(moved % 60)});
  }

  std::string_view bytes_;
  std::string_view learnerFile_;
  platform::ScriptedPlatform& platform_;
  const Tutor& tutor_;
  std::size_t position_ = 0;
  std::size_t keysGiven_ = 0;
  std::uint8_t stepByte_ = 25;  // a quarter of a second: 240 keys a minute
  std::deque<Step> pending_;
};

}  // namespace tukej::fuzzing
