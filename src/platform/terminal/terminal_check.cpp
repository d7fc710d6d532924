// The terminal check: the screen drawn once with a line on standard error, then each key's code
// in decimal and hex on row 9 and the codes of the last twelve keys on row 11; F2 beeps.
#include "platform/terminal/terminal_check.hpp"

#include "platform/code_page.hpp"
#include "platform/terminal/terminal_platform.hpp"

namespace tukej::platform {
namespace {

constexpr int historyLength = 12;  // the last keys, oldest first, on row 11

void drawScreen(Console& console) {
  console.setBackground(colour::blue);
  console.setForeground(colour::white);
  console.clear();
  console.colouredPrint("%s", "╔══════════════════════════════════════════════════════════════════════════════╗"_cp);
  for (int row = 2; row < 25; ++row) {
    console.moveTo(1, row);
    console.colouredPrint("%s", "║"_cp);
    console.moveTo(80, row);
    console.colouredPrint("%s", "║"_cp);
  }
  console.moveTo(1, 25);
  console.colouredPrint("%s", "╚══════════════════════════════════════════════════════════════════════════════╝"_cp);
  console.moveTo(4, 3);
  console.setForeground(colour::yellow);
  console.colouredPrint("%s", "Příliš žluťoučký kůň úpěl ďábelské ódy."_cp);
  console.moveTo(4, 5);
  console.setForeground(colour::lightGreen);
  console.colouredPrint("%s", "Zelená"_cp);
  console.setForeground(colour::lightRed);
  console.colouredPrint("%s", " červená"_cp);
  console.setForeground(colour::lightCyan);
  console.colouredPrint("%s", " azurová"_cp);
  console.setBackground(colour::red);
  console.setForeground(colour::white);
  console.colouredPrint("%s", " bílá na červené "_cp);
  console.setBackground(colour::blue);
  console.moveTo(4, 7);
  console.setForeground(colour::lightMagenta);
  console.colouredPrint("%s", "\x10 \x11 \x12 \x18 \x19 \x04 █ ·"_cp);
  console.moveTo(4, 9);
  console.setForeground(colour::lightGrey);
  console.colouredPrint("%s", "Stiskněte klávesu (F2 pípnutí, Esc konec):"_cp);
}

}  // namespace

int runTerminalCheck() {
  TerminalPlatform terminal;
  if (!terminal.open()) {
    terminal.reportOpenFailure();
    return 2;
  }
  try {
    drawScreen(terminal.console);
    // Standard error: on the grid when it is this terminal, in its file or pipe otherwise.
    terminal.console.moveTo(4, 13);
    terminal.errorPrint("%s\n", "Chybový výstup: ěščřžýáíé"_cp);
    KeyCode recent[historyLength] = {};
    for (;;) {
      const KeyCode key = terminal.readKeyCode();
      Console& console = terminal.console;
      console.setForeground(colour::white);
      if (key == keys::f2) {  // the wrong-key beep
        terminal.startTone(Voice::beep, 600);
        terminal.sleepMs(100);
        terminal.stopTone(Voice::beep);
      }
      console.moveTo(47, 9);
      console.colouredPrint("%s %5u 0x%04X", "kód"_cp, unsigned{key}, unsigned{key});
      for (int i = 0; i + 1 < historyLength; ++i) recent[i] = recent[i + 1];
      recent[historyLength - 1] = key;
      console.moveTo(4, 11);
      for (const KeyCode k : recent) console.colouredPrint(" %04X", unsigned{k});
      if (key == keys::esc) return 0;
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace tukej::platform
