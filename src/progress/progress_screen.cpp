// Drawing the progress screen. Rows: 1 the title, 2 what the chart shows, 3-10 the chart (the
// scale in columns 1-5, day i in column 7 + 2i, its right neighbour left for the exam levels'
// dots), 11 the dates, 12-13 the minutes and 14-15 the accuracy each as two digits one above the
// other, 16 the lessons' legend and 17-20 their grid, 21 the best copy, 22 the week, 24 the keys.
#include "progress/progress_screen.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "history/history_digest.hpp"
#include "platform/code_page.hpp"
#include "platform/hundredths.hpp"
#include "progress/heat_map.hpp"

namespace tukej {

using namespace platform;

namespace {

// Turns a finished ProgressModel into characters on the console and only reads it, so the same
// model can be drawn again at will. showProgress runs the loop: it picks drawProgress or
// drawHeatPage, then waits for a key or for a change in the room below and draws afresh from a
// cleared screen. The rows from the dates down to the week are each derived from the row above, so
// a taller chart moves them all, while the key line stays fixed at row 24. Formatted text goes
// through put; the chart's single glyphs go straight to putText.
constexpr int titleRow = 1;
constexpr int chartTopRow = 3;
constexpr int datesRow = chartTopRow + chartRows;
constexpr int minutesRow = datesRow + 1;
constexpr int accuracyRow = minutesRow + 2;
constexpr int lessonsLegendRow = accuracyRow + 2;
constexpr int lessonsRow = lessonsLegendRow + 1;
constexpr int lessonsPerRow = 11;
// Four grid rows of 11 hold 44 lessons; a 45th would be drawn over the best copy.
constexpr int bestCopyRow = lessonsRow + 4;
constexpr int weekRow = bestCopyRow + 1;
constexpr int keysRow = 24;
constexpr int firstDayColumn = 7;
// Today, day 29, stands in column 65 and its dots in 66, so the legend begins at 68 after one
// blank column.
constexpr int legendColumn = firstDayColumn + 2 * chartDays + 1;

constexpr std::uint8_t textAttribute = colour::lightGrey;
constexpr std::uint8_t titleAttribute = colour::white;
constexpr std::uint8_t dimAttribute = 8;  // dark grey
constexpr std::uint8_t levelAttribute = colour::yellow;
constexpr std::uint8_t goodAttribute = colour::lightGreen;
constexpr std::uint8_t fairAttribute = colour::yellow;
constexpr std::uint8_t poorAttribute = colour::lightRed;

// barCell indexes these nine characters with the filled ninths less one, so their number must
// equal the 9 units a cell used in barCell and drawChart.
constexpr char asciiRamp[] = "_.-=+*#%@";  // a ninth of a cell to a whole one
constexpr char fullBlock = '\xDB';
constexpr char lowerHalf = '\xDC';
constexpr char middleDot = '\xFA';

// Writes printf-formatted text at (column, row) in the attribute, cut at column 80.
__attribute__((format(printf, 5, 6))) void put(Console& console, int column, int row, std::uint8_t attribute,
                                               const char* format, ...) {
  char text[Console::columns + 1];
  std::va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, which can exceed the buffer, so
  // min keeps the write within the 80 characters stored. A negative result, a formatting error,
  // draws nothing.
  if (length > 0) console.putText(column, row, text, std::min(length, Console::columns), attribute);
}

// Takes hundredths of a per cent, so 9500 is the 95 % printed in the chart's legend; a changed
// bound needs its legend line changed too.
std::uint8_t accuracyAttribute(std::int32_t hundredths) {
  if (hundredths >= passingAccuracy) return goodAttribute;
  if (hundredths >= 9500) return fairAttribute;
  return poorAttribute;
}

// The day column's cell in chart row (1 at the bottom) for a bar of units.
char barCell(int units, int row, bool plain) {
  // Must be the same figure that drawChart passes to barUnits, or the bar's height no longer fits
  // the rows.
  const int perCell = plain ? 9 : 2;
  // What is left of the bar after the rows below it, held to one cell. With 5 units at 2 a cell,
  // rows 1 and 2 get 2 (full), row 3 gets 1 (half) and row 4 gets 0. In plain mode 20 units leave
  // 2 ninths for row 3, drawn as "-".
  const int inRow = std::clamp(units - (row - 1) * perCell, 0, perCell);
  if (inRow == 0) return ' ';
  if (plain) return asciiRamp[inRow - 1];
  return inRow == perCell ? fullBlock : lowerHalf;
}

// Two digits of value one above the other at (column, row) and the row below; "++" from 100 on.
void putUpright(Console& console, int column, int row, int value, std::uint8_t attribute) {
  // Stays "++" for a value that two digits cannot hold.
  char digits[3] = "++";
  if (value < 100) {
    // 42 gives "4" over "2"; 7 gives a space over "7", so the units keep to the lower row.
    digits[0] = value >= 10 ? static_cast<char>('0' + value / 10) : ' ';
    digits[1] = static_cast<char>('0' + std::max(value, 0) % 10);
  }
  console.putText(column, row, digits, 1, attribute);
  console.putText(column, row + 1, digits + 1, 1, attribute);
}

void drawChart(Console& console, const ProgressModel& model, bool plain) {
  const std::int32_t top = model.scaleTop;
  for (int row = 1; row <= chartRows; ++row) {
    // Chart rows count upwards and screen rows downwards: row 1 lands on screen row 10, row 8 on
    // row 3.
    const int screenRow = chartTopRow + chartRows - row;
    console.putText(5, screenRow, "\xB3", 1, dimAttribute);  // the axis
    for (const std::int32_t level : examLevels) {
      // levelRow gives 0 for a level above the scale, which matches no row here, so such a level
      // is left out.
      if (levelRow(level, top) != row) continue;
      put(console, 1, screenRow, levelAttribute, "%4d", level);
      // The dots take the even columns and the bars the odd ones, so the bars drawn later do not
      // cover them.
      for (int day = 0; day < chartDays; ++day)
        console.putText(firstDayColumn + 2 * day + 1, screenRow, &middleDot, 1, levelAttribute);
    }
  }
  // The top's figure, unless an exam level is marked in the top row.
  if (std::none_of(std::begin(examLevels), std::end(examLevels),
                   [top](std::int32_t level) { return levelRow(level, top) == chartRows; })) {
    // Uses the same four cells as a level's figure, which it would otherwise overwrite.
    put(console, 1, chartTopRow, textAttribute, "%4d", top);
  }

  for (int day = 0; day < chartDays; ++day) {
    const ChartDay& of = model.days[static_cast<std::size_t>(day)];
    const int column = firstDayColumn + 2 * day;
    // A date is as wide as a day's two columns, so every second one is left out to keep a gap.
    // Counting back from today makes sure that today has its date.
    if ((chartDays - 1 - day) % 2 == 0) put(console, column, datesRow, textAttribute, "%2d", of.date.day);
    // A day without practice keeps only its date. A best figure of 0 is practice: it goes on and
    // gets its minutes and accuracy, though no bar.
    if (of.bestNet < 0) continue;
    const int units = barUnits(of.bestNet, top, plain ? 9 : 2);
    const std::uint8_t attribute = accuracyAttribute(of.accuracyHundredths);
    for (int row = 1; row <= chartRows; ++row) {
      const char cell = barCell(units, row, plain);
      if (cell != ' ') console.putText(column, chartTopRow + chartRows - row, &cell, 1, attribute);
    }
    // Rounded to the nearest minute: 89 seconds show as 1, 90 as 2, and under 30 as 0.
    putUpright(console, column, minutesRow, (of.seconds + 30) / 60, textAttribute);
    // Truncated, not rounded, so that 97.99 % shows as 97 and the digits do not claim more than
    // was reached. 100 % shows as "++".
    putUpright(console, column, accuracyRow, of.accuracyHundredths / 100, attribute);
  }
  put(console, 1, datesRow, textAttribute, "den");
  put(console, 1, minutesRow, textAttribute, "min");
  put(console, 1, accuracyRow, textAttribute, "%s", "přes"_cp);
  put(console, 1, accuracyRow + 1, textAttribute, "%%");

  // The legend's sample has to be a glyph that the screen can show, so plain mode takes "#" from
  // the ramp in place of the block.
  put(console, legendColumn, chartTopRow, goodAttribute, "%c 98 %% a víc"_cp, plain ? '#' : fullBlock);
  put(console, legendColumn, chartTopRow + 1, fairAttribute, "%c 95 %% a víc"_cp, plain ? '#' : fullBlock);
  put(console, legendColumn, chartTopRow + 2, poorAttribute, "%c méně"_cp, plain ? '#' : fullBlock);
  put(console, legendColumn, chartTopRow + 4, levelAttribute, "%c zkouška"_cp, middleDot);
  put(console, legendColumn, minutesRow, textAttribute, "++ = 100");
  put(console, legendColumn, minutesRow + 1, textAttribute, "%s", "a víc"_cp);
}

void drawLessons(Console& console, const ProgressModel& model) {
  put(console, 1, lessonsLegendRow, textAttribute,
      "Lekce: %c ještě ne, ~ psaná, číslo = splněná na 98 %% (nejlepší čisté úhozy/min)"_cp, middleDot);
  for (int lesson = 1; lesson <= lastLesson; ++lesson) {
    const LessonCell& cell = model.lessons[static_cast<std::size_t>(lesson)];
    // Each lesson takes seven columns: two for its number, four for its state and one blank.
    // Lesson 11 starts at column 72 of the first row, lesson 12 at column 2 of the next.
    const int column = 2 + 7 * ((lesson - 1) % lessonsPerRow);
    const int row = lessonsRow + (lesson - 1) / lessonsPerRow;
    put(console, column, row, textAttribute, "%2d", lesson);
    // Each case fills the same four columns, so the marks line up under the last digit of the
    // figures.
    switch (cell.state) {
      case LessonState::notYet: put(console, column + 2, row, dimAttribute, "   %c", middleDot); break;
      case LessonState::typed: put(console, column + 2, row, fairAttribute, "   ~"); break;
      case LessonState::finished: put(console, column + 2, row, goodAttribute, "%4d", cell.bestNet); break;
    }
  }
}

void drawBestCopy(Console& console, const ProgressModel& model) {
  const BestCopy& best = model.bestCopy;
  if (!best.any) {
    put(console, 1, bestCopyRow, textAttribute, "%s", "Nejlepší opis: zatím žádný."_cp);
    return;
  }
  char verdict[48];
  // The order matters: level and grade count only for a judged copy, and a level of 0 must be
  // caught before the last two cases, which print the level.
  if (!best.judged) {
    std::snprintf(verdict, sizeof verdict, "%s", "kratší než 10 min"_cp);
  } else if (best.level == 0) {
    std::snprintf(verdict, sizeof verdict, "%s", "úroveň nedosažena"_cp);
  } else if (best.grade > 0) {
    std::snprintf(verdict, sizeof verdict, "úroveň %d, známka %d"_cp, best.level, best.grade);
  } else {
    std::snprintf(verdict, sizeof verdict, "úroveň %d"_cp, best.level);
  }
  // The string from hundredthsText is a temporary that lives until this call ends, so its c_str()
  // may be used as an argument here but not kept.
  put(console, 1, bestCopyRow, textAttribute, "Nejlepší opis %d. %d. %d: %d čistých/min, chyby %s %%, %s"_cp,
      best.time.day, best.time.month, best.time.year, best.netPerMinute,
      hundredthsText(best.errorHundredths, ',').c_str(), verdict);
}

void drawWeek(Console& console, const ProgressModel& model) {
  const WeekFigures& week = model.week;
  // The casts make the 64-bit counts match %lld on platforms where std::int64_t is long.
  put(console, 1, weekRow, textAttribute,
      "Posledních 7 dní: %d min, lekcí %d, znaků %lld, chyb %lld, přesnost %s %%"_cp, (week.seconds + 30) / 60,
      week.lessons, static_cast<long long>(week.typedChars), static_cast<long long>(week.errors),
      hundredthsText(week.accuracyHundredths, ',').c_str());
}

// Why there is nothing to show, and how a learner gets it.
void drawNoRecords(Console& console, const ProgressModel& model) {
  // Tested before the empty history, since the advice to finish a lesson would not help while
  // nothing is recorded.
  if (model.historyOff) {
    put(console, 2, chartTopRow, textAttribute, "%s",
        "Historie se nevede (je vypnutá nebo její soubor nelze použít),"_cp);
    put(console, 2, chartTopRow + 1, textAttribute, "%s", "a tak tu pokrok ukázat nelze."_cp);
  } else {
    put(console, 2, chartTopRow, textAttribute, "%s", "Historie je zatím prázdná."_cp);
    put(console, 2, chartTopRow + 2, textAttribute, "%s", "Pokrok se tu ukáže, až dopíšete první lekci:"_cp);
    put(console, 2, chartTopRow + 3, textAttribute, "%s",
        "v nabídce zadejte její číslo a lekci dopište až do konce."_cp);
  }
  put(console, 2, keysRow, textAttribute, "%s", "Enter nebo Esc = zpět do nabídky"_cp);
}

void clearScreen(Console& console) {
  console.setBackground(colour::black);
  console.setForeground(colour::lightGrey);
  console.clear();
  console.setCursorShape(CursorShape::hidden);
}

}  // namespace

void drawProgress(Platform& platform, const ProgressModel& model, Layout layout) {
  Console& console = platform.console;
  clearScreen(console);
  // Done before the early return below, so a heat map drawn earlier does not stay under the page
  // without records.
  platform.areaBelow.clear();
  put(console, 2, titleRow, titleAttribute, "POKROK za posledních 30 dní, klávesnice QWERT%c"_cp, layoutLetter(layout));
  const bool room = platform.hasRoomBelow();
  if (model.historyOff || model.empty) {
    drawNoRecords(console, model);
    return;
  }
  const ScreenLook look = platform.screenLook();
  // Lacking either glyphs or colours is enough for the plain look; drawHeatPage applies the same
  // test, so the map looks alike in both places.
  const bool plain = !look.blockGlyphs || !look.colours;
  put(console, 2, titleRow + 1, textAttribute, "%s",
      "Den: nejlepší čisté úhozy/min z lekce nebo opisu, barva podle jeho přesnosti"_cp);
  drawChart(console, model, plain);
  drawLessons(console, model);
  drawBestCopy(console, model);
  drawWeek(console, model);
  if (room) {
    drawHeatMap(AreaCells(platform.areaBelow), model, layout, plain);
    put(console, 2, keysRow, textAttribute, "%s",
        "Enter nebo Esc = zpět do nabídky; pod obrazovkou mapa chyb kláves"_cp);
  } else {
    // Turns the lower-case key constant into its capital for display: 'k' becomes 'K'.
    put(console, 2, keysRow, textAttribute, "Enter nebo Esc = zpět do nabídky, %c = mapa chyb kláves"_cp,
        heatPageKey - 'a' + 'A');
  }
}

void drawHeatPage(Platform& platform, const ProgressModel& model, Layout layout) {
  Console& console = platform.console;
  clearScreen(console);
  platform.areaBelow.clear();
  put(console, 2, titleRow, titleAttribute, "MAPA CHYB KLÁVES za posledních 7 dní, klávesnice QWERT%c"_cp,
      layoutLetter(layout));
  const ScreenLook look = platform.screenLook();
  drawHeatMap(ConsoleCells(console, chartTopRow - 1), model, layout, !look.blockGlyphs || !look.colours);
  put(console, 2, keysRow, textAttribute, "Enter nebo Esc = zpět do nabídky, %c = zpět na pokrok"_cp,
      heatPageKey - 'a' + 'A');
}

void showProgress(Platform& platform, const ProgressModel& model, Layout layout) {
  bool heatPage = false;
  // The room that the current picture was drawn for; the loop compares against it to notice a
  // change.
  bool room = platform.hasRoomBelow();
  const auto draw = [&] {
    if (heatPage) {
      drawHeatPage(platform, model, layout);
    } else {
      drawProgress(platform, model, layout);
    }
  };
  draw();
  for (;;) {
    // A key is read only once one is waiting, so that the loop can keep watching the room below in
    // the meantime.
    if (!platform.keyWaiting()) {
      if (platform.hasRoomBelow() == room) continue;
      room = platform.hasRoomBelow();
      heatPage = heatPage && !room;  // with room the map is below the screen
      draw();
      continue;
    }
    const KeyCode key = platform.readKeyCode();
    if (key == keys::enter || key == keys::esc) break;
    // Setting bit 0x20 makes 'K' (0x4B) equal to 'k' (0x6B), so both cases work. The key does
    // nothing with an empty model, or where the map is already below the screen.
    if (key < 0x100 && (key | 0x20) == heatPageKey && !model.empty && !room) {
      heatPage = !heatPage;
      draw();
    }
  }
  // Leaves no heat map behind under whatever screen comes next.
  platform.areaBelow.clear();
}

}  // namespace tukej
