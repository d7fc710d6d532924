// The program's spine: the keyboard argument and the loop over lessons.
#include "app/program.hpp"

#include <cstdio>
#include <cstring>

#include "app/data_file.hpp"
#include "app/exam_run.hpp"
#include "app/lesson_run.hpp"
#include "app/menu.hpp"
#include "app/report.hpp"
#include "coach/drill.hpp"
#include "keyboard/keyboard_map.hpp"
#include "metronome/pace_control.hpp"
#include "platform/code_page.hpp"
#include "platform/text_file.hpp"
#include "screen/frame.hpp"
#include "screen/messages.hpp"
#include "text/text_buffer.hpp"
#include "text/text_storage.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Whether the first argument asks for the exam copy first; the layout's argument then follows it.
bool examRequested(int argc, const char* const* argv) { return argc >= 2 && std::strcmp(argv[1], "--exam") == 0; }

// 'Z' or 'Y' from the first character of the layout's argument, 0 when it names neither.
KeyboardVariant keyboardVariant(int argc, const char* const* argv) {
  const int layout = examRequested(argc, argv) ? 2 : 1;
  if (argc <= layout) return 'Z';
  switch (argv[layout][0]) {
    case 'Z':
    case 'z': return 'Z';
    case 'Y':
    case 'y': return 'Y';
    default: return 0;
  }
}

// The built-in file that holds a lesson, written into answer.
void chooseLessonFile(std::int16_t lesson, KeyboardVariant variant, char* answer) {
  if (lesson <= 11) {
    std::snprintf(answer, answerSize, "CVIC1.TXT");
  } else if (lesson <= 22) {
    std::snprintf(answer, answerSize, "CVIC2%c.TXT", variant);
  } else {
    std::snprintf(answer, answerSize, "CVIC3.TXT");
  }
}

// A built-in lesson file is looked up in the current directory first, then where the lessons were
// installed; a learner's file only where its name says, and converted when it is UTF-8.
bool openLessonFile(platform::TextFile& file, const char* name, bool builtIn, const ProgramOptions& options) {
  if (!builtIn) return file.open(name, platform::TextFile::Encoding::detect);
  return openDataFile(file, name, platform::TextFile::Encoding::cp852, options.lessonDirectory);
}

class LessonLoop {
 public:
  LessonLoop(platform::Platform& platform, Tutor& tutor, KeyboardVariant variant, const ProgramOptions& options)
      : platform_(platform),
        console_(platform.console),
        tutor_(tutor),
        variant_(variant),
        options_(options),
        keyboardMap_(platform, variant) {}

  // Runs until the learner gives an empty answer; the exam copy first when asked for.
  void run(bool examFirst) {
    if (examFirst) runExamCopy();
    while (askForLesson()) {
      while (openAndRunLesson() == LessonOutcome::switched) {
      }
    }
  }

 private:
  // The menu and the prompt, again after an exam copy; false when the answer was empty. Leaves the
  // file name in answer_.
  bool askForLesson() {
    MenuAnswer answer;
    for (;;) {
      paceControl_.stopMetronome();  // the clicks do not go on behind the menu
      showMenu(console_, variant_);
      answer = askLesson(platform_, answer_);
      if (answer.key != examKey) break;
      runExamCopy();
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

  // Opens the lesson named by lessonNumber (or the learner's file in answer_), loads it, draws
  // the lesson screen and runs it; a finished lesson gets its report and the drills asked for
  // there. A file that does not open is reported and ends the lesson.
  LessonOutcome openAndRunLesson() {
    LessonPanel& panel = tutor_.lessonPanel;
    const bool builtIn = panel.lessonNumber > 0;
    if (builtIn) chooseLessonFile(panel.lessonNumber, variant_, answer_);

    platform::TextFile file(platform_);
    if (!openLessonFile(file, answer_, builtIn, options_)) {
      reportMissingFile();
      return LessonOutcome::finished;
    }
    TextBuffer(panel.sourceName, sizeof panel.sourceName - 1).assign(answer_);  // cut to 254
    if (builtIn) {
      std::snprintf(answer_, answerSize, "$LEKCE:%02d", panel.lessonNumber);
    } else {
      answer_[0] = 0;
    }

    startRecords();
    tutor_.coach.drilling = false;
    tutor_.lessonText.loadLesson(file, answer_, hint_.buffer, panel.sourceName);
    file.close();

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
    tutor_.coach.keyRecord.start(variant_);
  }

  // Draws the lesson screen for what the store holds and runs it; a lesson with typing joins the
  // run's summary with its figures, which the report then shows.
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
    }
    return outcome;
  }

  // The summary's name of the lesson shown as lessonShown: its number, the file's name cut to 20
  // characters, or the drill of either.
  void lessonLabel(std::int16_t lessonShown, char (&label)[RunSummary::labelWidth + 1]) const {
    const Coach& coach = tutor_.coach;
    const std::int16_t lesson = coach.drilling ? coach.drillOf : lessonShown;
    const char* drill = coach.drilling ? "procvičení "_cp : "";
    if (lesson > 0) {
      std::snprintf(label, sizeof label, "%slekce %d", drill, lesson);
    } else {
      std::snprintf(label, sizeof label, "%s%.20s", drill, tutor_.lessonPanel.sourceName);
    }
  }

  // The drill of the characters the lesson just typed missed most, built from its own words and
  // run like a learner's own file (no lesson keys); its own report may offer the next drill.
  void runDrill() {
    Coach& coach = tutor_.coach;
    Miss misses[KeyRecord::maxShownMisses];
    const int missCount = coach.keyRecord.topMisses(misses, KeyRecord::maxShownMisses);
    buildDrill(tutor_.lessonText, misses, missCount, drill_);

    if (!coach.drilling) {
      coach.drilling = true;
      coach.drillOf = tutor_.lessonPanel.lessonNumber;
      tutor_.lessonPanel.lessonNumber = 0;
    }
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

  // "Procvičení chyb z lekce 12: ř ů mezera", cut to the hint's 80 characters.
  void drillHint(const Miss* misses, int missCount) {
    const Coach& coach = tutor_.coach;
    if (coach.drillOf > 0) {
      std::snprintf(hint_.bytes, sizeof hint_.bytes, "Procvičení chyb z lekce %d:"_cp, coach.drillOf);
    } else {
      std::snprintf(hint_.bytes, sizeof hint_.bytes, "Procvičení chyb ze souboru %s:"_cp,
                    tutor_.lessonPanel.sourceName);
    }
    for (int i = 0; i < missCount; ++i) {
      const std::size_t used = std::strlen(hint_.bytes);
      char name[2];
      std::snprintf(hint_.bytes + used, sizeof hint_.bytes - used, " %s", characterName(misses[i].character, name));
    }
  }

  void runExamCopy() { runExam(platform_, variant_, options_.lessonDirectory, tutor_.coach.summary); }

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
  const KeyboardVariant variant_;
  const ProgramOptions& options_;
  PaceControl paceControl_;
  KeyboardMap keyboardMap_;  // hidden or shown by F9 for the whole run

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
    const KeyboardVariant variant = keyboardVariant(argc, argv);
    if (variant == 0) {
      platform.console.plainPrint("\nNeznamy parametr.\nZadejte Z pro QWERTZ nebo Y pro QWERTY klavesnici.\n");
      return 1;
    }
    LessonLoop(platform, tutor, variant, options).run(examRequested(argc, argv));
    printClosingNotice(platform.console);
    printRunSummary(platform.console, tutor.coach.summary);
    return 0;
  } catch (const platform::ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace tukej
