// The program's spine: the keyboard argument and the loop over lessons.
#include "app/program.hpp"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/data_file.hpp"
#include "app/exam_run.hpp"
#include "app/history_keeper.hpp"
#include "app/lesson_files.hpp"
#include "app/lesson_run.hpp"
#include "app/menu.hpp"
#include "app/reached_lessons.hpp"
#include "app/report.hpp"
#include "coach/drill.hpp"
#include "keyboard/keyboard_map.hpp"
#include "metronome/pace_control.hpp"
#include "platform/code_page.hpp"
#include "platform/mapped_pages.hpp"
#include "platform/text_file.hpp"
#include "progress/progress_screen.hpp"
#include "screen/frame.hpp"
#include "screen/messages.hpp"
#include "text/text_buffer.hpp"
#include "text/text_storage.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Whether the first argument asks for the exam copy first; the layout's argument then follows it.
bool examRequested(int argc, const char* const* argv) { return argc >= 2 && std::strcmp(argv[1], "--exam") == 0; }

// The layout the first character of the layout's argument names (Z or Y, either case), QWERTZ
// without one; false when it names neither.
bool layoutOfArguments(int argc, const char* const* argv, Layout& layout) {
  layout = Layout::qwertz;
  const int argument = examRequested(argc, argv) ? 2 : 1;
  if (argc <= argument) return true;
  switch (argv[argument][0]) {
    case 'Z':
    case 'z': return true;
    case 'Y':
    case 'y': layout = Layout::qwerty; return true;
    default: return false;
  }
}

// The last part of a path: the file's own name.
const char* ownName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// What became of the lesson chosen at the prompt.
enum class Opening : std::uint8_t {
  loaded,   // the store holds it
  missing,  // the file does not open
  refused,  // a learner's file that is no lesson: the prompt said why and asks again
};

class LessonLoop {
 public:
  LessonLoop(platform::Platform& platform, Tutor& tutor, Layout layout, const ProgramOptions& options)
      : platform_(platform),
        console_(platform.console),
        tutor_(tutor),
        layout_(layout),
        options_(options),
        keyboardMap_(platform, layout),
        history_(options.historyFolder) {}

  // Runs until the learner gives an empty answer; the exam copy first when asked for.
  void run(bool examFirst) {
    if (examFirst) runExamCopy();
    bool withMenu = true;
    while (askForLesson(withMenu)) {
      Opening opening = openLesson();
      while (opening == Opening::loaded && runOpenedLesson() == LessonOutcome::switched) opening = openLesson();
      if (opening == Opening::missing) reportMissingFile();
      withMenu = opening != Opening::refused;
    }
  }

 private:
  // The menu (or, after a refused file, only the prompt again) and the prompt, the menu again after
  // an exam copy, the progress screen or the drill of wrong keys; false when the answer was empty. Leaves the file name in answer_.
  bool askForLesson(bool withMenu) {
    MenuAnswer answer;
    for (;;) {
      if (withMenu) {
        paceControl_.stopMetronome();  // the clicks do not go on behind the menu
        showMenu(console_, layout_);
        history_.showAtMenu(console_, platform_.localDateTime());
      }
      answer = askLesson(platform_, answer_);
      if (answer.key == examKey) {
        runExamCopy();
      } else if (answer.key == progressKey) {
        showProgressScreen();
      } else if (answer.key == wrongKeysKey) {
        drillWrongKeys();
      } else {
        break;
      }
      withMenu = true;
    }
    const std::int16_t lesson = answer.lesson;
    tutor_.lessonPanel.lessonNumber = lesson;
    if (lesson == 0) {
      TextBuffer& trimmed = trimmedAnswer_.buffer;
      trimmed.assign(answer_);
      if (trimmed.trim() == 0) return false;
      std::memcpy(answer_, trimmed.text, trimmed.length() + 1u);
    }
    return true;
  }

  // Opens the lesson named by lessonNumber (or the learner's file in answer_) and loads it. A
  // learner's file that is not text, or holds no line, is refused at the prompt.
  Opening openLesson() {
    LessonPanel& panel = tutor_.lessonPanel;
    const bool builtIn = panel.lessonNumber > 0;
    if (builtIn) std::snprintf(answer_, answerSize, "%s", lessonFile(panel.lessonNumber, layout_));

    platform::TextFile file(platform_);
    if (!openLessonFile(file, answer_, builtIn, options_)) return Opening::missing;
    TextBuffer(panel.sourceName, sizeof panel.sourceName - 1).assign(answer_);  // cut to 254
    // A file that is no lesson is refused at the prompt, as the range message is.
    if (!file.holdsText()) {
      console_.plainPrint("\n Soubor %s není text."_cp, panel.sourceName);
      return Opening::refused;
    }
    if (builtIn) {
      char marker[16];
      lessonMarker(panel.lessonNumber, marker);
      std::memcpy(answer_, marker, sizeof marker);
    } else {
      answer_[0] = 0;
    }

    startRecords();
    tutor_.coach.drilling = false;
    const bool endedAtMarker = tutor_.lessonText.loadLesson(file, answer_, hint_.buffer, panel.sourceName);
    // A file that begins with a lesson marker is an empty lesson, not an empty file.
    if (!builtIn && tutor_.lessonText.lineCount == 0 && !endedAtMarker) {
      console_.plainPrint("\n Soubor %s je prázdný."_cp, panel.sourceName);
      return Opening::refused;
    }
    return Opening::loaded;
  }

  // Draws the lesson screen for the lesson just opened and runs it; a finished lesson gets its
  // report and the drills asked for there.
  LessonOutcome runOpenedLesson() {
    const LessonOutcome outcome = runLoadedLesson();
    if (outcome == LessonOutcome::finished) {
      while (printReport(platform_, tutor_) == ReportChoice::drill) runDrill();
    }
    return outcome;
  }

  // Every lesson starts its error figures, its clock and its key record afresh, so the report and
  // the figures speak of the lesson just typed.
  void startRecords() {
    tutor_.lessonPanel.errorRecord = ErrorRecord{};
    tutor_.lessonPanel.clock.started = false;
    tutor_.coach.keyRecord.start(layout_);
  }

  // Draws the lesson screen for what the store holds and runs it; a lesson with typing joins the
  // run's summary with its figures, which the report then shows, and once finished the history.
  LessonOutcome runLoadedLesson() {
    LessonPanel& panel = tutor_.lessonPanel;
    console_.setCursorShape(platform::CursorShape::hidden);
    drawFrame(panel, console_, tutor_.lessonText);
    drawHint(panel, console_, hint_.buffer);

    const std::int16_t lesson = panel.lessonNumber;  // a lesson switch changes it
    const LessonOutcome outcome = runLesson(platform_, tutor_, line_.buffer, paceControl_, keyboardMap_);
    Coach& coach = tutor_.coach;
    coach.figures = figuresOfLesson(platform_, tutor_);
    if (coach.figures.typedChars >= 1) {
      char label[RunSummary::labelWidth + 1];
      lessonLabel(lesson, label);
      coach.summary.add(label, coach.figures);
      if (outcome == LessonOutcome::finished) keepInHistory(lesson);
    }
    return outcome;
  }

  // The history's record of the run just finished: the lesson shown as lessonShown, its drill, or
  // the learner's file.
  void keepInHistory(std::int16_t lessonShown) {
    const Coach& coach = tutor_.coach;
    RunOfHistory run{
        .kind = HistoryKind::lesson, .lesson = lessonShown, .name = tutor_.lessonPanel.sourceName, .layout = layout_};
    if (coach.drilling) {
      run.kind = HistoryKind::drill;
      run.lesson = coach.drillOf;
    } else if (lessonShown == 0) {
      run.kind = HistoryKind::file;
    }
    history_.record(run, coach.figures, coach.keyRecord, platform_.localDateTime());
  }

  // The summary's name of the lesson shown as lessonShown: its number, the file's own name (the
  // last part of its path) cut to 20 characters, or the drill of either.
  void lessonLabel(std::int16_t lessonShown, char (&label)[RunSummary::labelWidth + 1]) const {
    const Coach& coach = tutor_.coach;
    const std::int16_t lesson = coach.drilling ? coach.drillOf : lessonShown;
    const char* drill = coach.drilling ? "procvičení "_cp : "";
    if (lesson > 0) {
      std::snprintf(label, sizeof label, "%slekce %d", drill, lesson);
    } else {
      std::snprintf(label, sizeof label, "%s%.20s", drill, ownName(tutor_.lessonPanel.sourceName));
    }
  }

  // The drill of the characters the lesson just typed missed most, built from its own words and
  // run like a learner's own file (no lesson keys); its own report may offer the next drill.
  void runDrill() {
    Coach& coach = tutor_.coach;
    Miss misses[KeyRecord::maxShownMisses];
    const int missCount = coach.keyRecord.topMisses(misses, KeyRecord::maxShownMisses);
    buildDrill(tutor_.lessonText, misses, missCount, layout_, drill_);

    if (!coach.drilling) {
      coach.drilling = true;
      coach.drillOf = tutor_.lessonPanel.lessonNumber;
      tutor_.lessonPanel.lessonNumber = 0;
    }
    if (coach.drillOf > 0) {
      std::snprintf(hint_.bytes, sizeof hint_.bytes, "Procvičení chyb z lekce %d:"_cp, coach.drillOf);
    } else {
      std::snprintf(hint_.bytes, sizeof hint_.bytes, "Procvičení chyb ze souboru %s:"_cp,
                    tutor_.lessonPanel.sourceName);
    }
    runBuiltDrill(misses, missCount);
  }

  // Runs the drill just built, its hint naming the missed characters after the words in hint_.
  void runBuiltDrill(const Miss* misses, int missCount) {
    drillHint(misses, missCount);
    startRecords();
    tutor_.lessonText.reset();
    for (int i = 0; i < drill_.lineCount; ++i) {
      TextStorage<Drill::lineWidth> line;
      line.buffer.assign(drill_.lines[i]);
      tutor_.lessonText.addLine(line.buffer);
    }
    runLoadedLesson();
  }

  // The missed characters after the words in hint_: "Procvičení chyb z lekce 12: ř ů mezera", cut
  // to the hint's 80 characters.
  void drillHint(const Miss* misses, int missCount) {
    for (int i = 0; i < missCount; ++i) {
      const std::size_t used = std::strlen(hint_.bytes);
      char name[2];
      std::snprintf(hint_.bytes + used, sizeof hint_.bytes - used, " %s", characterName(misses[i].character, name));
    }
  }

  void runExamCopy() { runExam(platform_, layout_, options_.lessonDirectory, {tutor_.coach.summary, history_}); }

  // The progress made: the history's records as far as the menu reads them, the miss rates from
  // the lessons reached. The model is built afresh each time, so it shows the latest runs.
  ProgressModel progressModel(LessonLines lines) {
    ProgressBuilder builder(platform_.localDateTime());
    history_.readRecords([&builder](const HistoryRecord& record) { builder.add(record); });
    // In pages of their own while the model is built, given back after it: on the stack they
    // would stay written for the rest of the run, and on the heap under what comes after them.
    const platform::MappedPages pages(sizeof(CourseShares));
    if (pages.data() == nullptr) throw std::bad_alloc();
    CourseShares& shares = *new (pages.data()) CourseShares;  // read() sets every share
    reachedLessons_.read(platform_, layout_, builder.highestLesson(), options_, tutor_.lessonText, shares, lines);
    ProgressModel model = builder.build(shares);
    model.historyOff = !history_.keeps();
    return model;
  }

  // Not inlined, here and below: their models (4.5 kB) would widen the frame every lesson runs
  // under, and the lessons' frames would write a page more of the stack.
  [[gnu::noinline]] void showProgressScreen() { showProgress(platform_, progressModel(LessonLines::dropped), layout_); }

  // F4: the drill of the keys missed most in the last 7 days, from the words of the lessons
  // reached; where there is none, the prompt says why and waits for a key.
  [[gnu::noinline]] void drillWrongKeys() {
    const ProgressModel model = progressModel(LessonLines::kept);
    Miss misses[worstKeyCount];
    for (int i = 0; i < model.worstCount; ++i) {
      const WorstKey& worst = model.worst[static_cast<std::size_t>(i)];
      misses[i] = Miss{worst.character, worst.misses, worst.typedInstead};
    }
    if (model.worstCount > 0) {
      reachedLessons_.linesInto(tutor_.lessonText);
      buildDrill(tutor_.lessonText, misses, model.worstCount, layout_, drill_);
    }
    if (model.worstCount == 0 || drill_.lineCount == 0) {
      console_.plainPrint(
          "%s", model.historyOff ? "\n Historie se nevede, chybné klávesy nejsou odkud vzít. Stiskněte klávesu."_cp
                : model.empty    ? "\n Historie je zatím prázdná: nejdřív dopište lekci. Stiskněte klávesu."_cp
                : model.worstCount == 0
                    ? "\n Za posledních 7 dní historie nezná žádné chyby. Stiskněte klávesu."_cp
                    : "\n V dosažených lekcích nejsou slova s chybnými klávesami. Stiskněte klávesu."_cp);
      platform_.readKeyCode();
      return;
    }
    Coach& coach = tutor_.coach;
    coach.drilling = true;
    coach.drillOf = 0;
    tutor_.lessonPanel.lessonNumber = 0;
    TextBuffer(tutor_.lessonPanel.sourceName, sizeof tutor_.lessonPanel.sourceName - 1).assign("chybné klávesy"_cp);
    std::snprintf(hint_.bytes, sizeof hint_.bytes, "%s", "Procvičení chybných kláves za 7 dní:"_cp);
    runBuiltDrill(misses, model.worstCount);
    while (printReport(platform_, tutor_) == ReportChoice::drill) runDrill();
  }

  void reportMissingFile() {
    console_.clear();
    platform_.errorPrint("CHYBA: Nemohu najit soubor: %s\n", answer_);
    // Any one key returns to the menu; an extended key is taken whole, so that its scan code does
    // not turn up as a character at the prompt.
    platform_.readKeyCode();
  }

  platform::Platform& platform_;
  platform::Console& console_;
  Tutor& tutor_;
  const Layout layout_;
  const ProgramOptions& options_;
  PaceControl paceControl_;
  KeyboardMap keyboardMap_;  // hidden or shown by F9 for the whole run
  HistoryKeeper history_;
  ReachedLessons reachedLessons_;

  char answer_[answerSize] = {};
  TextStorage<answerSize> trimmedAnswer_;
  TextStorage<80> hint_;
  TextStorage<80> line_;
  Drill drill_;
};

}  // namespace

int runProgram(platform::Platform& platform, Tutor& tutor, int argc, const char* const* argv,
               const ProgramOptions& options) {
  try {
    Layout layout = Layout::qwertz;
    if (!layoutOfArguments(argc, argv, layout)) {
      platform.console.plainPrint("\nNeznamy parametr.\nZadejte Z pro QWERTZ nebo Y pro QWERTY klavesnici.\n");
      return 1;
    }
    LessonLoop(platform, tutor, layout, options).run(examRequested(argc, argv));
    printClosingNotice(platform.console);
    printRunSummary(platform.console, tutor.coach.summary);
    return 0;
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace tukej
