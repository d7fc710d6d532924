// The end-of-lesson report, the closing notice and the run's summary. All use plain output only,
// so they take the colours the screen was cleared with; every row of the report's strokes block
// and of the summary is cut at 80 columns.
#include "app/report.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "coach/drill.hpp"
#include "platform/code_page.hpp"
#include "stats/lesson_clock.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// One row of plain output, cut at the screen's width, and its line break.
__attribute__((format(printf, 2, 3))) void printRow(platform::Console& console, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  platform::Console::formatTo(
      [&console](const char* text, std::size_t length) {
        console.plainWrite(text, std::min<std::size_t>(length, platform::Console::columns));
      },
      format, args);
  va_end(args);
  console.plainWrite("\n", 1);
}

// An estimate only: the exam is a copy of unseen text, so the lesson's figures say what they would
// be enough for, and a lesson under a minute says nothing.
void printVerdict(platform::Console& console, const LessonFigures& figures) {
  static constexpr const char* levelNames[] = {"", "základní"_cp, "vyšší"_cp, "mistrovskou"_cp};
  if (figures.seconds < examEstimateSeconds) return;
  const ExamVerdict verdict = examVerdict(figures);
  if (verdict.level != ExamLevel::none) {
    const auto level = static_cast<int>(verdict.level);
    // One sentence on two rows, as it does not fit one.
    printRow(console, "  Tempo a přesnost by stačily na %s zkoušku"_cp, levelNames[level]);
    printRow(console, "  (%d %s za minutu); zkouška je opis na 10 minut: F2 v nabídce."_cp, examNetPerMinute[level],
             netStrokesAfter(examNetPerMinute[level]));
  } else if (verdict.accuracyShort) {
    printRow(console, "%s", "  Pro zkoušku je třeba přesnost aspoň 99.50 %."_cp);
  } else {
    printRow(console, "  Do základní zkoušky chybí %d %s za minutu."_cp, verdict.missingNet,
             netStrokesAfter(verdict.missingNet));
  }
}

// "  Nejvíc chyb: ř 5× (psáno r), ů 3×": the most-missed characters, as many as fit the row.
void printMisses(platform::Console& console, const Miss* misses, int count, bool drillOffered) {
  char row[platform::Console::columns + 1];
  int length = std::snprintf(row, sizeof row, "%s", "  Nejvíc chyb: "_cp);
  for (int i = 0; i < count; ++i) {
    char name[2];
    char typedName[2];
    char entry[48];
    if (i == 0) {
      std::snprintf(entry, sizeof entry, "%s %d× (psáno %s)"_cp, characterName(misses[i].character, name),
                    misses[i].count, characterName(misses[i].mostTyped, typedName));
    } else {
      std::snprintf(entry, sizeof entry, ", %s %d×"_cp, characterName(misses[i].character, name), misses[i].count);
    }
    const int entryLength = static_cast<int>(std::strlen(entry));
    if (length + entryLength > platform::Console::columns) break;
    std::memcpy(row + length, entry, static_cast<std::size_t>(entryLength) + 1);
    length += entryLength;
  }
  printRow(console, "%s", row);
  if (drillOffered) printRow(console, "%s", "  F5 = procvičit tyto znaky"_cp);
}

}  // namespace

LessonFigures figuresOfLesson(platform::Platform& platform, const Tutor& tutor) {
  // The report speaks of every error of the lesson; the screen's figures only of its window.
  const KeyRecord& keys = tutor.coach.keyRecord;
  return measureLesson(tutor.lessonText.typedChars, tutor.lessonPanel.errorRecord.lessonErrors,
                       elapsedSeconds(tutor.lessonPanel.clock, platform.monotonicMs()), keys.grossStrokes());
}

ReportChoice printReport(platform::Platform& platform, const Tutor& tutor) {
  platform::Console& console = platform.console;
  const LessonFigures& figures = tutor.coach.figures;
  const LessonPanel& panel = tutor.lessonPanel;
  const LessonText& text = tutor.lessonText;
  const Coach& coach = tutor.coach;

  console.clear();  // in whatever attribute the lesson screen left current
  if (coach.drilling) {
    if (coach.drillOf > 0) {
      console.plainPrint("******** KONEC PROCVIČENÍ CHYB: lekce %d\n\n"_cp, coach.drillOf);
    } else {
      console.plainPrint("******** KONEC PROCVIČENÍ CHYB: %s\n\n"_cp, panel.sourceName);
    }
  } else if (panel.lessonNumber > 0) {
    console.plainPrint("****************** KONEC LEKCE %d *************************\n\n", panel.lessonNumber);
  } else {
    console.plainPrint("******** KONEC LEKCE - EXT. SOUBOR: %s\n\n", panel.sourceName);
  }
  console.plainPrint("  Délka lekce %3d řádků, celkem %4d znaků \n"_cp, text.lineCount, text.totalChars);
  console.plainPrint("  Skutečně napsáno %4d znaků.\n"_cp, text.typedChars);
  bool drillOffered = false;
  if (text.typedChars >= 1) {
    console.plainPrint("  Počet chyb %3d = %5.2f%c chyb.\n\n"_cp, figures.errors, figures.errorRate(), '%');
    console.plainPrint("  Rychlost psaní = %d znaků/minutu\n\n"_cp, figures.typedChars * 60 / figures.seconds);
    printRow(console, "  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu, přesnost %5.2f %%"_cp,
             figures.grossStrokes, figures.errors, figures.netPerMinute, figures.accuracy());
    printVerdict(console, figures);
    Miss misses[KeyRecord::maxShownMisses];
    const int missCount = coach.keyRecord.topMisses(misses, KeyRecord::maxShownMisses);
    if (missCount > 0) {
      // Offered only where the drill has a line: a lesson whose words are all too long to drill
      // gives none.
      Drill drill;
      buildDrill(text, misses, missCount, coach.keyRecord.layout(), drill);
      drillOffered = drill.lineCount > 0;
      printMisses(console, misses, missCount, drillOffered);
    }
    console.plainPrint("\n");
  }
  console.plainPrint("%s", "--- Stiskněte ENTER ----"_cp);

  for (;;) {  // an extended key is dropped whole
    const KeyCode key = platform.readKeyCode();
    if (key == keys::enter) return ReportChoice::menu;
    if (key == keys::f5 && drillOffered) return ReportChoice::drill;
  }
}

void printClosingNotice(platform::Console& console) {
  // Eleven rows of 72 columns: a title row, framed rows of text and a closing row.
  static constexpr const char* framedRows[] = {
      ""_cp,
      "Autoři programu tukej: www.example.org/tukej, tukej@example.org"_cp,
      ""_cp,
      "Program je zdarma, v plné verzi, bez záruky a bez údržby."_cp,
      ""_cp,
      "Lekce se drží pořadí kláves klasické metody psaní všemi"_cp,
      "  deseti prsty, jak ji učí učebnice strojopisu."_cp,
      "Úpravu lekcí 12 až 22 pro klávesnici QWERTY provedli autoři."_cp,
      ""_cp,
  };
  console.clear();
  console.plainPrint("%s", "\n*******  Informace o programu tukej ************************************\n"_cp);
  for (const char* row : framedRows) console.plainPrint("**  %-66s**\n", row);
  console.plainPrint("************************************************************************\n");
}

void printRunSummary(platform::Console& console, const RunSummary& summary) {
  if (summary.rowCount() == 0) return;
  printRow(console, "%s", "Dnešní cvičení:"_cp);
  printRow(console, "  %-31s %6s %8s %15s %9s", "", "znaků"_cp, "chyby", "čisté úhozy/min"_cp, "přesnost"_cp);
  for (int i = 0; i < summary.rowCount(); ++i) {
    const RunSummary::Row& row = summary.row(i);
    printRow(console, "  %-31s %6d %6.2f %% %15d %7.2f %%", row.label, row.figures.typedChars, row.figures.errorRate(),
             row.figures.netPerMinute, row.figures.accuracy());
  }
}

}  // namespace tukej
