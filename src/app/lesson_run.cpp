// The typing loop of one lesson. Each line is fetched (A), started on a blank typing line (B) and
// typed key by key (C) until Enter, an arrow, a lesson key or an ending key leaves it; the lesson
// ends with the metronome switched off (D). The keyboard map shows the key under the cursor.
#include "app/lesson_run.hpp"

#include <optional>

#include "app/menu.hpp"
#include "screen/messages.hpp"
#include "screen/model_line.hpp"
#include "stats/lesson_clock.hpp"

namespace tukej {

namespace {

constexpr std::uint16_t wrongKeyHertz = 600;

enum class Next : std::uint8_t { fetchLine, restartLine, nextKey, finish, switchLesson };

class LessonRun {
 public:
  LessonRun(platform::Platform& platform, Tutor& tutor, TextBuffer& lineBuffer, PaceControl& paceControl,
            KeyboardMap& keyboardMap)
      : platform_(platform),
        console_(platform.console),
        tutor_(tutor),
        panel_(tutor.lessonPanel),
        text_(tutor.lessonText),
        lineBuffer_(lineBuffer),
        paceControl_(paceControl),
        keyboardMap_(keyboardMap) {}

  LessonOutcome run() {
    const LessonOutcome outcome = runLines();
    keyboardMap_.blank();
    return outcome;
  }

 private:
  LessonOutcome runLines() {
    Next next = fetchLine();
    for (;;) {
      switch (next) {
        case Next::fetchLine: next = fetchLine(); break;
        case Next::restartLine: next = startLine(); break;
        case Next::nextKey: next = typeKey(); break;
        case Next::finish: paceControl_.stopMetronome(); return LessonOutcome::finished;
        case Next::switchLesson: return LessonOutcome::switched;
      }
    }
  }

  Next fetchLine() {
    if (text_.fetchCurrentLine(lineBuffer_) == 0) return Next::finish;
    showMessage(panel_, console_, false);
    return startLine();
  }

  Next startLine() {
    drawLineCounter(panel_, console_, text_);
    startTypingLine(panel_, console_, text_);
    lineLength_ = static_cast<std::int16_t>(lineBuffer_.length());
    cursorPos_ = 0;
    modelDrawn_ = false;
    return Next::nextKey;
  }

  Next typeKey() {
    // A line's model is drawn once; from key to key only its cursor moves.
    if (modelDrawn_) {
      moveModelCursor(panel_, console_, lineBuffer_, modelShown_, cursorPos_);
    } else {
      drawModelLine(panel_, console_, lineBuffer_, cursorPos_);
      modelDrawn_ = true;
    }
    modelShown_ = cursorPos_;
    keyboardMap_.showNext(static_cast<std::uint8_t>(lineBuffer_.text[cursorPos_]));  // the zero at the line's end
    showClock();
    while (!platform_.keyWaiting()) {
      showClock();
      keyboardMap_.fitRoom();
    }
    const TimedKey key = platform_.readTimedKey();
    // Behind the notice of a too small window a key would act unseen: only the ending keys do.
    if (!platform_.gridShown() && !keys::endsRun(key.code)) return Next::nextKey;
    return act(key.code, key.atMs);
  }

  // Draws the clock field whenever the wall clock's second or the elapsed second is not the one it
  // shows, so a second that passed while the program was busy (a beep, the first key) is drawn
  // before the next wait.
  void showClock() {
    if (!panel_.clock.started) return;
    const WallTime now = platform_.wallClock();
    const std::int64_t nowMs = platform_.monotonicMs();
    const std::int32_t elapsed = elapsedSeconds(panel_.clock, nowMs);
    if (clockShown_ == now && elapsedShown_ == elapsed) return;
    drawClock(panel_.clock, console_, now, elapsed);
    clockShown_ = now;
    elapsedShown_ = elapsed;
  }

  Next act(KeyCode key, std::int64_t atMs) {
    if (keys::endsRun(key)) return Next::finish;
    switch (key) {
      case keys::enter: return enter();
      case keys::f6:
        paceControl_.toggleMetronome(tutor_.speedMeter, panel_.metronomeScalePos, console_);
        return Next::nextKey;
      case keys::f7: paceControl_.paceDown(panel_.metronomeScalePos, console_); return Next::nextKey;
      case keys::f8: paceControl_.paceUp(panel_.metronomeScalePos, console_); return Next::nextKey;
      case keys::f9: keyboardMap_.toggle(); return Next::nextKey;
      case keys::up: text_.previousLine(); return Next::fetchLine;
      case keys::down: text_.nextLine(); return Next::fetchLine;
      case keys::pageUp:
        if (panel_.lessonNumber <= 1) return Next::nextKey;
        --panel_.lessonNumber;
        return Next::switchLesson;
      case keys::pageDown:
        if (panel_.lessonNumber == 0 || panel_.lessonNumber == lastLesson) return Next::nextKey;
        ++panel_.lessonNumber;
        return Next::switchLesson;
      default:
        if (key >= 32 && key <= 255) typePrintable(static_cast<std::uint8_t>(key), atMs);
        return Next::nextKey;
    }
  }

  // Enter repeats a line that collected two or more errors, else goes on to the next line.
  Next enter() {
    if (panel_.errorRecord.currentLineErrors() >= 2) {
      showMessage(panel_, console_, true);
      return Next::restartLine;
    }
    return text_.nextLine() == 0 ? Next::finish : Next::fetchLine;
  }

  void typePrintable(std::uint8_t byte, std::int64_t atMs) {
    bool wrong = true;  // past the line's end every key is wrong, and neither echoed nor counted
    if (cursorPos_ < lineLength_) {
      const auto model = static_cast<std::uint8_t>(lineBuffer_.text[cursorPos_]);
      wrong = model != byte;
      text_.countTypedChar();
      tutor_.coach.keyRecord.recordKey(model, byte);
      echoKey(panel_, console_, text_, byte, cursorPos_, !wrong);
    }
    if (cursorPos_ == 0) {
      tutor_.speedMeter.firstKey(atMs);
      startClock(panel_.clock, atMs);
    } else {
      tutor_.speedMeter.nextKey(atMs, panel_.speeds, console_);
    }
    if (wrong) {
      beep(platform_, wrongKeyHertz);
    } else {
      ++cursorPos_;
    }
  }

  platform::Platform& platform_;
  platform::Console& console_;
  Tutor& tutor_;
  LessonPanel& panel_;
  LessonText& text_;
  TextBuffer& lineBuffer_;
  PaceControl& paceControl_;
  KeyboardMap& keyboardMap_;
  std::int16_t lineLength_ = 0;
  std::int16_t cursorPos_ = 0;
  bool modelDrawn_ = false;             // the model line of this line attempt is on the grid
  std::int16_t modelShown_ = 0;         // the cursor index it shows
  std::optional<WallTime> clockShown_;  // the wall clock's second the clock field shows
  std::int32_t elapsedShown_ = -1;      // and the elapsed second
};

}  // namespace

void beep(platform::Platform& platform, std::uint16_t hertz) {
  platform.startTone(platform::Voice::beep, hertz);
  platform.sleepMs(100);
  platform.stopTone(platform::Voice::beep);
}

LessonOutcome runLesson(platform::Platform& platform, Tutor& tutor, TextBuffer& lineBuffer, PaceControl& paceControl,
                        KeyboardMap& keyboardMap) {
  return LessonRun(platform, tutor, lineBuffer, paceControl, keyboardMap).run();
}

}  // namespace tukej
