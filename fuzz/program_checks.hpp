// The invariants of the whole program, checked each time it waits for a key: the grid shows one of
// the program's screens; the lesson screen keeps its frame around its fields, and its fields agree
// with the lesson's state; counts never fall within a lesson; the report's figures agree with each
// other; the metronome's pace stays in its range; the run ends with the closing notice.
// A broken invariant prints what broke and the screen, then aborts, which the fuzzer reports.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/report.hpp"
#include "app/tutor.hpp"
#include "coach/drill.hpp"
#include "lesson_frame.hpp"
#include "metronome/metronome.hpp"
#include "platform/code_page.hpp"
#include "platform/console.hpp"
#include "platform/scripted/scripted_platform.hpp"

namespace tukej::fuzzing {

using platform::operator""_cp;

inline constexpr int summaryRow = 13;            // the row below the closing notice
inline constexpr std::uint16_t beepHertz = 600;  // the wrong key's beep
inline constexpr std::uint16_t clickHertz = 50;  // the metronome's click, which the program never changes

enum class Screen : std::uint8_t { prompt, lesson, report, missingFile, examCopy, examResult };

class ProgramChecks {
 public:
  ProgramChecks(platform::ScriptedPlatform& platform, const Tutor& tutor) : platform_(platform), tutor_(tutor) {}

  // The program waits for a key after lastKey (0 before the first key, or after a pause).
  void atKeyWait(KeyCode lastKey) {
    const Screen now = screen();
    const bool switched = now == Screen::lesson && (lastKey == keys::pageUp || lastKey == keys::pageDown) &&
                          tutor_.lessonPanel.lessonNumber != lessonNumber_;
    if (now == Screen::lesson) checkElapsed();
    lastWaitMs_ = platform_.monotonicMs();
    if (previous_ == Screen::lesson && (now != Screen::lesson || switched) && typed_ >= 1) ++lessonsTyped_;
    if (previous_ == Screen::report && lastKey == keys::f5) {
      require(drillOffered_ ? now == Screen::lesson || now == Screen::report : now == Screen::report,
              "F5 at the report starts a drill only when keys were missed");
      if (now == Screen::lesson) checkDrill();
    }
    checkCells(now);
    checkAreaBelow(now, lastKey);
    checkMetronome(now);
    switch (now) {
      case Screen::lesson: checkLesson(switched); break;
      case Screen::report: checkReport(); break;
      case Screen::examResult: checkExamResult(); break;
      case Screen::prompt:
      case Screen::examCopy:
      case Screen::missingFile: break;
    }
    previous_ = now;
  }

  void countKey() { ++keys_; }

  // The program's objects are gone: the speaker sounded the wrong-key beep and the metronome's
  // click only, and was left silent.
  void afterExit() const {
    bool beepOn = false;
    bool clickOn = false;
    for (const platform::ToneEvent& tone : platform_.tones()) {
      const bool beep = tone.voice == platform::Voice::beep;
      require(tone.hertz == 0 || tone.hertz == (beep ? beepHertz : clickHertz), "only the beep and the click sound");
      (beep ? beepOn : clickOn) = tone.hertz != 0;
    }
    require(!beepOn && !clickOn, "the speaker is silent at the end");
  }

  // The program has returned status.
  void atEnd(int status, bool knownArgument) {
    if (!knownArgument) {
      require(status == 1, "an unknown argument ends with status 1");
      require(startsWith(3, "Zadejte Z pro QWERTZ nebo Y pro QWERTY klavesnici."), "the argument message");
      return;
    }
    require(status == 0, "the program ends with status 0");
    Console notice;
    printClosingNotice(notice);
    for (int r = 1; r < summaryRow; ++r) {
      require(std::equal(row(r), row(r) + Console::columns, notice.rowCells(r)), "the closing notice stands whole");
    }
    checkSummary();
  }

  [[noreturn]] void fail(const std::string& what) const {
    std::fprintf(stderr, "program fuzz: %s, after %zu keys; the screen:\n", what.c_str(), keys_);
    for (int r = 1; r <= Console::rows; ++r) std::fprintf(stderr, "%2d|%s\n", r, platform_.rowText(r).c_str());
    std::abort();
  }

  void require(bool condition, const char* what) const {
    if (!condition) fail(what);
  }

 private:
  // The cells of a row, and a span of its bytes (code page 852) cut at the last column.
  const platform::Cell* row(int r) const { return platform_.console.rowCells(r); }
  const platform::Cell& at(int column, int r) const { return row(r)[column - 1]; }
  std::string bytes(int column, int r, int width = Console::columns) const {
    return platform_.console.rowBytes(r).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
  }
  bool startsWith(int r, const char* cp852) const { return bytes(1, r).rfind(cp852, 0) == 0; }

  Screen screen() const {
    if (startsWith(1, "CHYBA: Nemohu najit soubor: ")) return Screen::missingFile;
    if (startsWith(1, "******** OPIS: ")) return Screen::examCopy;
    if (startsWith(1, "******** VÝSLEDEK OPISU: "_cp)) return Screen::examResult;
    if (platform_.console.cursorShape() == platform::CursorShape::normal) return Screen::prompt;
    if (std::equal(row(1), row(1) + Console::columns, LessonFrame::get().console.rowCells(1))) return Screen::lesson;
    if (startsWith(1, "******** KONEC LEKCE - EXT. SOUBOR: ") || startsWith(1, "****************** KONEC LEKCE ") ||
        startsWith(1, "******** KONEC PROCVIČENÍ CHYB: "_cp)) {
      return Screen::report;
    }
    fail("the grid shows none of the program's screens");
  }

  // One pass over the grid. Bytes and attributes the screens write: no zero byte; a black
  // background with one of the screens' foregrounds, or the model cursor's white on blue, and that
  // only in the lesson, whose frame stands unchanged outside its fields. Other screens have one
  // attribute throughout, light grey on black at the prompt.
  void checkCells(Screen now) const {
    static constexpr std::array<bool, 256> allowed = [] {
      std::array<bool, 256> table{};
      for (const std::uint8_t foreground :
           {colour::black, colour::cyan, colour::red, colour::lightGrey, colour::lightGreen, colour::lightCyan,
            colour::lightRed, colour::lightMagenta, colour::yellow, colour::white}) {
        table[foreground] = true;
      }
      table[modelCursor] = true;
      return table;
    }();
    const LessonFrame& frame = LessonFrame::get();
    const bool lesson = now == Screen::lesson;
    const std::uint8_t first = at(1, 1).attribute;
    int cursorCells = 0;
    bool bytesWritten = true;
    bool attributesKnown = true;
    bool uniform = true;
    int changed = -1;
    for (int r = 1; r <= Console::rows; ++r) {
      const platform::Cell* cells = row(r);
      const platform::Cell* expected = frame.console.rowCells(r);
      const bool* fields = frame.fieldsOf(r);
      for (int c = 0; c < Console::columns; ++c) {
        const platform::Cell cell = cells[c];
        bytesWritten = bytesWritten && cell.byte != 0;
        attributesKnown = attributesKnown && allowed[cell.attribute];
        uniform = uniform && cell.attribute == first;
        cursorCells += cell.attribute == modelCursor ? 1 : 0;
        if (lesson && changed < 0 && !fields[c] && !(cell == expected[c])) changed = c + 1;
      }
      if (changed > 0)
        fail("the lesson frame changed at column " + std::to_string(changed) + " row " + std::to_string(r));
    }
    require(bytesWritten, "no cell holds a zero byte");
    require(attributesKnown, "every cell has an attribute the screens use");
    require(cursorCells == (lesson ? 1 : 0), "one model cursor in the lesson, none elsewhere");
    if (now == Screen::prompt)
      require(uniform && first == colour::lightGrey, "the prompt's screen is light grey on black");
    if (now == Screen::report || now == Screen::missingFile || now == Screen::examResult)
      require(uniform, "the screen has one colour throughout");
  }

  // The keyboard map below the grid: in a lesson while the terminal has room, the keys in their
  // fingers' colours (lit light grey on blue) and "F9: skrýt klávesnici", or after F9 that line's
  // "ukázat" alone; blank (light grey spaces) outside lessons and without room.
  void checkAreaBelow(Screen now, KeyCode lastKey) {
    // Behind the small-window notice the lesson drops F9 like every other key but the ending ones.
    if (lastKey == keys::f9 && previous_ == Screen::lesson && now == Screen::lesson && platform_.gridShown())
      mapHidden_ = !mapHidden_;
    static constexpr std::array<bool, 256> allowed = [] {
      std::array<bool, 256> table{};
      for (const std::uint8_t foreground :
           {colour::green, colour::magenta, colour::brown, colour::lightGrey, colour::lightGreen, colour::lightCyan,
            colour::lightRed, colour::lightMagenta, colour::yellow}) {
        table[foreground] = true;
      }
      table[colour::lightGrey | colour::blue << 4] = true;
      return table;
    }();
    const bool drawn = now == Screen::lesson && platform_.hasRoomBelow();
    bool keysBlank = true;
    bool attributesKnown = true;
    for (int r = 1; r <= platform::CellArea::rows; ++r) {
      const platform::Cell* cells = platform_.areaBelow.rowCells(r);
      for (int c = 0; c < platform::CellArea::columns; ++c) {
        if (r < platform::CellArea::rows)
          keysBlank = keysBlank && cells[c].byte == ' ' && cells[c].attribute == colour::lightGrey;
        attributesKnown = attributesKnown && cells[c].byte != 0 && allowed[cells[c].attribute];
      }
    }
    require(attributesKnown, "the area below holds only the keyboard map's bytes and colours");
    std::string f9Line;
    for (int c = 1; c <= platform::CellArea::columns; ++c)
      f9Line += static_cast<char>(platform_.areaBelow.cell(c, 7).byte);
    const std::string f9 = !drawn ? "" : mapHidden_ ? "F9: ukázat klávesnici"_cp : "F9: skrýt klávesnici"_cp;
    require(f9Line == std::string(4, ' ') + f9 + std::string(76 - f9.size(), ' '), "the F9 line says what F9 does");
    require(keysBlank != (drawn && !mapHidden_),
            drawn && !mapHidden_ ? "the keyboard map shows in a lesson with room for it"
                                 : "the keyboard map is blank when hidden, outside lessons or without room");
  }

  // Switched on, the pace is 45 or more and at most 325, or the measured speed it started at when
  // that was higher; the clicks stop in the report and at the menu.
  void checkMetronome(Screen now) {
    const bool on = Metronome::enabled();
    if (on && !metronomeOn_) paceBound_ = std::max<std::int32_t>(325, tutor_.speedMeter.currentSpeed());
    metronomeOn_ = on;
    if (!on) return;
    require(now == Screen::lesson || now == Screen::missingFile, "the metronome is off outside lessons");
    const std::uint16_t period = Metronome::period();
    const auto fastest = static_cast<std::uint16_t>((paceBound_ / 2 + 1090) / paceBound_);
    require(period <= 24 && period >= std::max<std::uint16_t>(fastest, 1), "the metronome's pace is within its range");
  }

  void checkLesson(bool switched) {
    const LessonFrame& frame = LessonFrame::get();
    const LessonPanel& panel = tutor_.lessonPanel;
    const LessonText& text = tutor_.lessonText;
    require(panel.modelPos == frame.panel.modelPos && panel.hintPos == frame.panel.hintPos, "the fields stay in place");
    // The counter names the lesson and a line within it.
    int lesson = -1;
    int line = -1;
    int lines = -1;
    const std::string counter = bytes(panel.messagePos.column + 35, panel.messagePos.row, 31);
    require(std::sscanf(counter.c_str(), "Cvičení:%d,   řádek:%d z %d"_cp, &lesson, &line, &lines) == 3,
            "the line counter reads");
    require(lesson == panel.lessonNumber && lesson >= 0 && lesson <= 44, "the counter shows the lesson");
    require(lines == text.lineCount && line == text.currentLine + 1 && line >= 1 && line <= lines,
            "the counter shows a line within the lesson");

    // A lesson goes on unless the previous screen was another or PgUp/PgDn switched it. Its keys
    // and errors never fall; the error figures' total, which covers the 80 newest line attempts,
    // falls only once they are all in use.
    const ErrorRecord& record = panel.errorRecord;
    const std::int32_t errors = record.lessonErrors;
    if (previous_ == Screen::lesson && !switched) {
      require(panel.lessonNumber == lessonNumber_, "the lesson changes only by PgUp and PgDn");
      require(text.typedChars >= typed_ && errors >= errors_, "typed keys and errors never fall");
      require(record.totalErrors() >= figuresTotal_ || record.current == ErrorRecord::historySize - 1,
              "the error figures' total falls only when its history is full");
    } else if (previous_ == Screen::lesson) {
      require(std::abs(panel.lessonNumber - lessonNumber_) == 1, "PgUp and PgDn go to the neighbouring lesson");
    }
    lessonNumber_ = panel.lessonNumber;
    typed_ = text.typedChars;
    errors_ = errors;
    figuresTotal_ = record.totalErrors();
    require(errors_ <= typed_ && figuresTotal_ <= errors_, "no more errors than typed keys, all in the lesson's count");

    checkModelAndTypingLines();
    checkFigures();
  }

  // The model line shows the current line with one cursor; the typing line holds the model's
  // characters up to the cursor, at most one key under it and blanks after it.
  void checkModelAndTypingLines() const {
    const LessonPanel& panel = tutor_.lessonPanel;
    char storage[LessonText::slotSize];
    TextBuffer line(storage, LessonText::slotSize - 1);
    const int length = tutor_.lessonText.fetchCurrentLine(line);
    const ScreenPos model = panel.modelPos;
    int cursor = -1;
    bool shown = true;
    bool yellow = true;
    for (int i = 0; i < LessonFrame::modelWidth; ++i) {
      const platform::Cell cell = at(model.column + i, model.row);
      shown = shown && cell.byte == (i < length ? static_cast<std::uint8_t>(storage[i]) : ' ');
      if (cell.attribute == modelCursor) cursor = i;
      else yellow = yellow && cell.attribute == colour::yellow;
    }
    require(shown, "the model line shows the current line");
    require(yellow, "the model line is yellow");
    require(cursor >= 0 && cursor <= length, "the cursor stands within the line or just after it");
    bool marked = true;
    bool right = true;
    bool blank = true;
    for (int i = 0; i < LessonFrame::modelWidth; ++i) {
      const std::uint8_t mark = i == cursor ? '|' : 0xFA;
      marked = marked && at(model.column + i, model.row - 1).byte == mark &&
               at(model.column + i, model.row + 1).byte == mark;
      const std::uint8_t typed = at(panel.typingPos.column + i, panel.typingPos.row).byte;
      if (i < cursor) right = right && typed == static_cast<std::uint8_t>(storage[i]);
      if (i > cursor) blank = blank && typed == ' ';
    }
    require(marked, "the markers stand above and below the cursor");
    require(right, "the typing line holds the right keys");
    require(blank, "the typing line is blank after the cursor");
  }

  // The status, the line's errors, the error figures, the speeds and the clock.
  void checkFigures() const {
    const LessonPanel& panel = tutor_.lessonPanel;
    const ErrorRecord& record = panel.errorRecord;
    const std::string status = bytes(record.statusPos.column, record.statusPos.row, 6);
    require(status == " OK   " || status == "Chyba ", "the status says OK or Chyba");
    int lineErrors = -1;
    std::sscanf(bytes(record.lineErrorsPos.column, record.lineErrorsPos.row, 5).c_str(), "%d", &lineErrors);
    require(lineErrors == record.currentLineErrors(), "the line's error count is shown");

    int lastTen = -1;
    int perLine = -1;
    int total = -1;
    double rate = -1;
    const std::string figures = bytes(record.lastTenPos.column, record.lastTenPos.row);
    require(std::sscanf(figures.c_str(), "%d = %d / řádek  Celkem %d = %lf"_cp, &lastTen, &perLine, &total, &rate) == 4,
            "the error figures read");
    require(total == record.totalErrors() && lastTen <= total && lastTen >= 0 && perLine >= 0 && perLine <= lastTen,
            "the error figures agree");
    require(rate >= 0 && rate <= 100, "the error rate lies between 0 and 100");

    int minimum = -1;
    int average = -1;
    int maximum = -1;
    const std::string speeds = bytes(panel.speeds.figuresPos.column, panel.speeds.figuresPos.row, 38);
    require(std::sscanf(speeds.c_str(), "min: %d    průměr: %d     max: %d"_cp, &minimum, &average, &maximum) == 3,
            "the speeds read");
    require(
        minimum == panel.speeds.minSpeed && average == panel.speeds.averageSpeed && maximum == panel.speeds.maxSpeed,
        "the speeds shown are the panel's");
    require(0 <= minimum && minimum <= average && average <= maximum && maximum <= 325, "min <= average <= max <= 325");

    const std::string clock = bytes(panel.clock.pos.column, panel.clock.pos.row, 20);
    if (clock != std::string(20, ' ')) {
      int h = -1, m = -1, s = -1, eh = -9, em = -1, es = -1;
      require(std::sscanf(clock.c_str(), "%2d:%2d:%2d  (%2d:%2d:%2d)", &h, &m, &s, &eh, &em, &es) == 6 && h >= 0 &&
                  h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59 && eh >= 0 && em >= 0 && em <= 59 && es >= 0 &&
                  es <= 59,
              "the clock shows a time and the time elapsed");
    }
  }

  // Every lesson, drill and learner's file counts its time from its own first key: the time the
  // clock gives as elapsed is never more than the monotonic clock has run since the key wait before
  // the lesson's first counted key (the clock starts at that key, taken after that wait), whatever
  // the wall clock did.
  void checkElapsed() {
    const std::int64_t nowMs = platform_.monotonicMs();
    if (tutor_.lessonText.typedChars == 0) {
      firstKeyMs_.reset();
    } else if (!firstKeyMs_) {
      firstKeyMs_ = lastWaitMs_;
    }
    const LessonPanel& panel = tutor_.lessonPanel;
    const std::string clock = bytes(panel.clock.pos.column, panel.clock.pos.row, 20);
    if (clock == std::string(20, ' ')) return;  // not started, or a redrawn frame before its next second
    require(firstKeyMs_.has_value(), "the clock starts at a key");
    int h = -1, m = -1, s = -1;
    require(std::sscanf(clock.c_str() + 10, "(%2d:%2d:%2d)", &h, &m, &s) == 3, "the elapsed time reads");
    // The clock counts the monotonic clock's whole seconds, as the time of day beside it turns over.
    require(h * 3600 + m * 60 + s <= nowMs / 1000 - *firstKeyMs_ / 1000,
            "the elapsed time counts from the lesson's own first key");
  }

  // The report: its heading, the lesson's length, the keys typed and, when there were any, the
  // errors with their rate, the speed, the strokes, the verdict and the missed keys, all as the
  // lesson left them and agreeing with each other.
  void checkReport() {
    const LessonPanel& panel = tutor_.lessonPanel;
    const LessonText& text = tutor_.lessonText;
    const Coach& coach = tutor_.coach;
    const LessonFigures& figures = coach.figures;
    char heading[80];
    if (coach.drilling && coach.drillOf > 0) {
      std::snprintf(heading, sizeof heading, "******** KONEC PROCVIČENÍ CHYB: lekce %d"_cp, coach.drillOf);
    } else if (coach.drilling) {
      std::snprintf(heading, sizeof heading, "%s", "******** KONEC PROCVIČENÍ CHYB: "_cp);
    } else if (panel.lessonNumber > 0) {
      std::snprintf(heading, sizeof heading, "****************** KONEC LEKCE %d ***", panel.lessonNumber);
    } else {
      std::snprintf(heading, sizeof heading, "%s", "******** KONEC LEKCE - EXT. SOUBOR: ");
    }
    require(startsWith(1, heading), "the report names the lesson");

    int r = 1;
    while (r < Console::rows && !startsWith(r, "  Délka lekce "_cp)) ++r;
    int lines = -1;
    int chars = -1;
    int typed = -1;
    require(std::sscanf(bytes(1, r).c_str(), "  Délka lekce %d řádků, celkem %d znaků"_cp, &lines, &chars) == 2 &&
                lines == text.lineCount && chars == text.totalChars,
            "the report gives the lesson's length");
    require(std::sscanf(bytes(1, r + 1).c_str(), "  Skutečně napsáno %d znaků."_cp, &typed) == 1 &&
                typed == text.typedChars && typed == figures.typedChars,
            "the report gives the keys typed");
    int endRow = r + 2;
    drillOffered_ = false;
    if (typed >= 1) {
      endRow = r + 7 + checkReportFigures(r + 2, figures);
      if (figures.errors > 0) {
        require(startsWith(endRow, "  Nejvíc chyb: "_cp), "a report with errors names the missed keys");
        ++endRow;
        // The drill is offered exactly when it has a line to type.
        Miss misses[KeyRecord::maxShownMisses];
        const int missCount = tutor_.coach.keyRecord.topMisses(misses, KeyRecord::maxShownMisses);
        Drill drill;
        buildDrill(text, misses, missCount, tutor_.coach.keyRecord.layout(), drill);
        drillOffered_ = drill.lineCount > 0;
        require(startsWith(endRow, "  F5 = procvičit tyto znaky"_cp) == drillOffered_,
                "F5 is offered exactly when the drill has a line");
        if (drillOffered_) {
          ++endRow;
          noteLessonWords();
        }
      }
      require(bytes(1, endRow) == std::string(Console::columns, ' '), "a blank row before the Enter line");
      ++endRow;
    }
    require(startsWith(endRow, "--- Stiskněte ENTER ----"_cp), "the report waits for Enter");
  }

  // The rows from first on: errors and rate, speed, strokes, the estimate of the exam (from a
  // minute's typing on); returns the estimate's rows.
  int checkReportFigures(int first, const LessonFigures& figures) const {
    int errors = -1;
    double rate = -1;
    int speed = -1;
    require(std::sscanf(bytes(1, first).c_str(), "  Počet chyb %d = %lf%% chyb."_cp, &errors, &rate) == 2,
            "the report's error line reads");
    require(errors == std::min<std::int32_t>(tutor_.lessonPanel.errorRecord.lessonErrors, INT16_MAX) &&
                errors == figures.errors && errors <= figures.typedChars,
            "the report gives every error of the lesson");
    require(std::fabs(rate - errors * 100.0 / figures.typedChars) <= 0.0051 && rate >= 0 && rate <= 100,
            "the report's rate is the errors per hundred keys");
    require(std::sscanf(bytes(1, first + 2).c_str(), "  Rychlost psaní = %d znaků/minutu"_cp, &speed) == 1 &&
                figures.seconds >= 1 && speed == figures.typedChars * 60 / figures.seconds,
            "the report's speed is the keys over the seconds");

    int gross = -1;
    int strokeErrors = -1;
    int net = -1;
    double accuracy = -1;
    require(std::sscanf(bytes(1, first + 4).c_str(),
                        "  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu, přesnost %lf %%"_cp, &gross,
                        &strokeErrors, &net, &accuracy) == 4,
            "the report's strokes read");
    require(gross == figures.grossStrokes && gross >= figures.typedChars && strokeErrors == errors,
            "every typed key is a stroke or more, and the errors are the report's");
    require(net == std::max(0, (gross - 10 * errors) * 60 / figures.seconds),
            "net strokes are gross less ten per error");
    const int errorHundredths = errors >= gross ? 10000 : static_cast<int>(std::int64_t{errors} * 10000 / gross);
    require(accuracy >= 0 && accuracy <= 100 && std::lround(accuracy * 100) == 10000 - errorHundredths,
            "the accuracy is 100 less the error per cent truncated, between 0 and 100");

    if (figures.seconds < 60) return 0;
    const std::string verdict = bytes(1, first + 5);
    int missing = -1;
    if (errorHundredths > 50) {
      require(verdict.rfind("  Pro zkoušku je třeba přesnost aspoň 99.50 %."_cp, 0) == 0,
              "the verdict asks for accuracy");
    } else if (net < 200) {
      require(std::sscanf(verdict.c_str(), "  Do základní zkoušky chybí %d"_cp, &missing) == 1 && missing == 200 - net,
              "the verdict gives the strokes missing");
    } else {
      const int level = net >= 400 ? 400 : net >= 300 ? 300 : 200;
      char expected[80];
      std::snprintf(expected, sizeof expected, "  (%d čistých úhozů za minutu); zkouška je opis na 10 minut"_cp, level);
      require(
          verdict.rfind("  Tempo a přesnost by stačily na "_cp, 0) == 0 && bytes(1, first + 6).rfind(expected, 0) == 0,
          "the estimate names the level the figures would reach");
      return 2;
    }
    return 1;
  }

  // The exam copy's result: its strokes, errors, net figure and error per cent agree; a copy with
  // strokes joins the summary, once, as the copy screen gives way to it.
  void checkExamResult() {
    int gross = -1;
    int errors = -1;
    int net = -1;
    int errorWhole = -1;
    int errorPart = -1;
    int accuracyWhole = -1;
    int accuracyPart = -1;
    require(std::sscanf(bytes(1, 4).c_str(), "  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu."_cp, &gross,
                        &errors, &net) == 3 &&
                gross >= 0 && errors >= 0 && net >= 0,
            "the result's strokes read");
    require(std::sscanf(bytes(1, 5).c_str(), "  Chybovost %d,%d %%, přesnost %d,%d %%."_cp, &errorWhole, &errorPart,
                        &accuracyWhole, &accuracyPart) == 4,
            "the result's error per cent reads");
    const int errorHundredths = gross == 0 || errors == 0 ? 0 : errors >= gross ? 10000 : errors * 10000 / gross;
    require(errorWhole * 100 + errorPart == errorHundredths &&
                accuracyWhole * 100 + accuracyPart == 10000 - errorHundredths,
            "the error per cent is truncated to hundredths and the accuracy is 100 less it");
    if (previous_ == Screen::examCopy && gross >= 1) ++lessonsTyped_;
  }

  // The words of the lesson the report speaks of, the only words its drill may hold.
  void noteLessonWords() {
    lessonWords_.clear();
    for (int i = 0; i < tutor_.lessonText.lineCount; ++i) {
      for (const std::string& word : wordsOf(tutor_.lessonText.line(i))) lessonWords_.insert(bareForm(word));
    }
  }

  static std::vector<std::string> wordsOf(const char* line) {
    std::vector<std::string> words;
    std::string word;
    for (const char* c = line;; ++c) {
      if (*c == ' ' || *c == '\t' || *c == '\0') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (*c == '\0') return words;
      } else {
        word += *c;
      }
    }
  }

  // A word without the sentence marks at its end and with a small first letter: a drill shows a
  // lesson's word with or without them.
  static std::string bareForm(std::string word) {
    while (!word.empty() && std::strchr(".,?!:;", word.back()) != nullptr) word.pop_back();
    if (!word.empty()) word[0] = static_cast<char>(platform::smallLetterOf(static_cast<std::uint8_t>(word[0])));
    return word;
  }

  // The drill that F5 started: its hint names it, its lines differ and hold only the lesson's
  // words, none more than three times.
  void checkDrill() const {
    const LessonPanel& panel = tutor_.lessonPanel;
    const LessonText& drill = tutor_.lessonText;
    require(bytes(panel.hintPos.column, panel.hintPos.row).rfind("Procvičení chyb z"_cp, 0) == 0,
            "the drill's hint names it");
    for (int i = 0; i < drill.lineCount; ++i) {
      std::map<std::string, int> uses;
      for (const std::string& word : wordsOf(drill.line(i))) {
        if (lessonWords_.count(bareForm(word)) == 0) fail("the drill holds a word the lesson does not: " + word);
        if (++uses[bareForm(word)] > 3) fail("the drill holds a word more than three times a line: " + word);
      }
      for (int j = 0; j < i; ++j)
        require(std::strcmp(drill.line(i), drill.line(j)) != 0, "two drill lines are the same");
    }
  }

  // The run's summary below the closing notice: a row for each of the last ten lessons typed in.
  void checkSummary() const {
    const RunSummary& summary = tutor_.coach.summary;
    const int expectedRows = std::min(lessonsTyped_, RunSummary::maxRows);
    require(summary.rowCount() == expectedRows, "the summary holds the lessons typed in, at most ten");
    if (expectedRows == 0) {
      require(bytes(1, summaryRow) == std::string(Console::columns, ' '), "nothing below the notice without typing");
      return;
    }
    require(startsWith(summaryRow, "Dnešní cvičení:"_cp), "the summary's title");
    for (int i = 0; i < expectedRows; ++i) {
      const LessonFigures& figures = summary.row(i).figures;
      int typed = -1;
      double rate = -1;
      int net = -1;
      double accuracy = -1;
      const std::string figureText = bytes(2 + RunSummary::labelWidth + 1, summaryRow + 2 + i);
      require(std::sscanf(figureText.c_str(), "%d %lf %% %d %lf %%", &typed, &rate, &net, &accuracy) == 4 &&
                  typed == figures.typedChars && typed >= 1 && net == figures.netPerMinute && rate >= 0 &&
                  rate <= 100 && accuracy >= 0 && accuracy <= 100,
              "a summary row gives its lesson's figures");
    }
  }

  platform::ScriptedPlatform& platform_;
  const Tutor& tutor_;
  std::size_t keys_ = 0;
  std::optional<Screen> previous_;
  std::int16_t lessonNumber_ = 0;
  std::int32_t typed_ = 0;
  std::int32_t errors_ = 0;        // the key record's wrong keys
  std::int32_t figuresTotal_ = 0;  // the error figures' total
  bool metronomeOn_ = false;
  std::int32_t paceBound_ = 325;
  bool drillOffered_ = false;
  bool mapHidden_ = false;  // F9 in a lesson hides the keyboard map, and shows it again
  std::set<std::string> lessonWords_;
  int lessonsTyped_ = 0;                    // lessons left with at least one key typed
  std::int64_t lastWaitMs_ = 0;             // the monotonic clock at the last key wait
  std::optional<std::int64_t> firstKeyMs_;  // the last key wait before the lesson's first counted key
};

}  // namespace tukej::fuzzing
