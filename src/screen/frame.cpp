// The lesson screen frame: writes the template with plain output, so it shows light grey on black
// as the screen was cleared, and records each field's position where the cursor stands.
#include "screen/frame.hpp"

#include <cstring>

#include "platform/code_page.hpp"
#include "screen/messages.hpp"
#include "stats/speed_panel.hpp"

namespace tukej {

using namespace platform;

namespace {

// Lays out the lesson screen in one pass from top to bottom, with the console's own cursor as the
// only measure of place. Pieces of the template alternate with captures of the cursor, and each
// captured position goes into the panel for later drawing. Some fields are drawn at once, and the
// next piece then starts wherever that drawing left the cursor. The order of the calls is
// therefore the layout: a call moved, or one that leaves the cursor elsewhere, shifts the rest of
// the row and the positions captured in it.
void write(Console& console, const char* bytes) { console.plainWrite(bytes, std::strlen(bytes)); }

ScreenPos cursorPos(const Console& console) { return {console.cursorColumn(), console.cursorRow()}; }

}  // namespace

void drawFrame(LessonPanel& panel, Console& console, const LessonText& text) {
  ErrorRecord& record = panel.errorRecord;
  // Set before clearing, since the template's plain output names no colour of its own.
  console.setForeground(colour::lightGrey);
  console.clear();
  // Each piece stands in the source under the screen column where it lands.
  // clang-format off
  write(console,
        "    ╔═ PŘEDLOHA ═══════════════════════════════════════════════════════════╗ \n"
        "    ║~·····································································║\n"
        "    ║ "_cp);
  // Column 7 of row 3. The model line also writes its cursor markers one row above and below this,
  // so the dotted rows must stay next to it.
  panel.modelPos = cursorPos(console);
  write(console,
              "                                                                     ║\n"
        "    ║~·····································································║\n"
        "    ╠══════════════════════════════════════════════════════════════════════╣\n"
        "    ║······································································║\n"
        "    ║ "_cp);
  // Column 7 again, so that each typed character stands straight under its model.
  panel.typingPos = cursorPos(console);
  write(console,
              "                                                                     ║\n"
        "    ║······································································║\n"
        "    ╠════════════════[ "_cp);
  record.statusPos = cursorPos(console);
  // The same call that echoKey makes for a typed key, here with true as for a correct one.
  // statusPos has to be set before it.
  record.recordKey(console, text, true);
  write(console,
                                     " ]════════[ Chyb v řádku: "_cp);
  record.lineErrorsPos = cursorPos(console);
  record.drawLineErrors(console);
  write(console,
                                                                  "]════════════════╣\n"
        "    ╠═ STATISTIKA ═════════════════════════════════════════════════════════╣\n"
        "    ║  "_cp);
  // The message's own cells stay blank here; showMessage fills them later.
  panel.messagePos = cursorPos(console);
  // Jumps 35 columns right of messagePos, from column 8 to 43, and writes 31 characters. The
  // cursor then stands at 74, and two spaces bring the border to column 76.
  drawLineCounter(panel, console, text);
  write(console,
                                                                                 "  ║\n"
        "    ║                                                                      ║\n"
        "    ║  Chyby - 10 posl.řádků: "_cp);
  record.lastTenPos = cursorPos(console);
  record.drawFigures(console, text);  // to the border
  write(console,
                                                                                   "║\n"
        "    ║                                                                      ║\n"
        "    ║  Rychlost -  "_cp);
  panel.speeds.figuresPos = cursorPos(console);
  drawSpeedFigures(panel.speeds, console);
  panel.speeds.shownValid = false;  // the frame's bar row is blank, whatever the speeds
  // Puts the template's grey back, whatever colour the speed figures were drawn in.
  console.setForeground(colour::lightGrey);
  write(console,
                                                                 "úhozů za minutu   ║\n"
        "    ║   "_cp);
  panel.metronomeScalePos = cursorPos(console);
  write(console,
                "                                                                   ║\n"
        "    ║   "_cp);
  // Column 9, straight above the ruler's first mark, so the bar starts at 0. The ruler has ten
  // columns for 50 strokes, 5 a column: 100 is marked at column 29.
  panel.speeds.barPos = cursorPos(console);
  write(console,
                "                                                                   ║\n"
        "    ║   |....:....|....:....|....:....|....:....|....:....|....:....|....: ║\n"
        "    ║   0        50        100       150       200       250       300     ║\n"
        "    ║                                                                      ║\n"
        "    ║                                                 "_cp);
  // Only the place is noted; the clock's cells are left blank by the frame.
  panel.clock.pos = cursorPos(console);
  write(console,
                                                              "                     ║\n"
        "    ╠═ NÁPOVĚDA ═══════════════════════════════════════════════════════════╣\n"
        "    ║ "_cp);
  // Row 23, where drawHint later writes over the blanks that follow.
  panel.hintPos = cursorPos(console);
  // The key help's arrows are the control bytes the screen shows as ↕ ↓ ↑ ◄ ►.
  write(console,
              "                                                                     ║\n"
        "    ╚══════════════════════════════════════════════════════════════════════╝\n"
        "    Řádka\x12: \x19\x18 Enter  Cvičení\x12: PgUp/PgDn  Metronom: *F6 \x11" "F7 F8\x10  Konec: ESC"_cp);
  // clang-format on
}

}  // namespace tukej
