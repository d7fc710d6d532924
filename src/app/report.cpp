// The end-of-lesson report and the closing notice. Both use plain output only, so they take the
// colours the screen was cleared with.
#include "app/report.hpp"

#include "platform/code_page.hpp"
#include "stats/lesson_clock.hpp"

namespace tukej {

using platform::operator""_cp;

void printReport(platform::Platform& platform, const Tutor& tutor) {
  platform::Console& console = platform.console;
  const LessonPanel& panel = tutor.lessonPanel;
  const LessonText& text = tutor.lessonText;

  console.clear();  // in whatever attribute the lesson screen left current
  if (panel.lessonNumber > 0) {
    console.plainPrint("****************** KONEC LEKCE %d *************************\n\n", panel.lessonNumber);
  } else {
    console.plainPrint("******** KONEC LEKCE - EXT. SOUBOR: %s\n\n", panel.sourceName);
  }
  console.plainPrint("  Délka lekce %3d řádků, celkem %4d znaků \n"_cp, text.lineCount, text.totalChars);
  console.plainPrint("  Skutečně napsáno %4d znaků.\n"_cp, text.typedChars);
  if (text.typedChars >= 1) {
    const std::int16_t errors = panel.errorRecord.totalErrors();
    const double rate = errors * 100.0 / text.typedChars;
    console.plainPrint("  Počet chyb %3d = %5.2f%c chyb.\n\n"_cp, errors, rate, '%');
    std::int32_t seconds = elapsedSeconds(panel.clock, platform.wallClock());
    if (seconds < 1) seconds = 1;
    const std::int32_t speed = text.typedChars * 60 / seconds;
    console.plainPrint("  Rychlost psaní = %d znaků/minutu\n\n"_cp, speed);
  }
  console.plainPrint("--- Stiskněte ENTER ----"_cp);

  while (platform.readKeyCode() != keys::enter) {  // an extended key is dropped whole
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
  console.plainPrint("\n*******  Informace o programu tukej ************************************\n"_cp);
  for (const char* row : framedRows) console.plainPrint("**  %-66s**\n", row);
  console.plainPrint("************************************************************************\n");
}

}  // namespace tukej
