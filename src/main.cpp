// A first look at the terminal: a frame, Czech words in colours and the screen glyphs; each key
// pressed shows its code; Esc leaves.
#include "platform/code_page.hpp"
#include "platform/terminal_platform.hpp"

using namespace tukej;
using namespace tukej::platform;

namespace {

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
  console.colouredPrint("%s", "Stiskněte klávesu (Esc konec):"_cp);
}

}  // namespace

int main() {
  if (!TerminalPlatform::hasTerminal()) {
    TerminalPlatform::reportNoTerminal();
    return 2;
  }
  TerminalPlatform terminal;
  if (!terminal.open()) {
    TerminalPlatform::reportNoTerminal();
    return 2;
  }
  try {
    drawScreen(terminal.console);
    for (;;) {
      const std::uint8_t byte = terminal.readKey();
      const KeyCode key = byte != 0 ? byte : static_cast<KeyCode>(terminal.readKey() << 8);
      terminal.console.moveTo(35, 9);
      terminal.console.setForeground(colour::white);
      terminal.console.colouredPrint("%s %5u 0x%04X", "kód"_cp, unsigned{key}, unsigned{key});
      if (key == keys::esc) break;
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}
