// The message line, the line counter and the hint line of the lesson screen.
#include "screen/messages.hpp"

#include "platform/code_page.hpp"

namespace tukej {

using namespace platform;

namespace {

// Both texts are 31 columns wide, so the blank one wipes the repeat message whole.
constexpr const char* repeatMessage = "Opakování řádku pro mnoho chyb!"_cp;
constexpr const char* blankMessage = "                               ";
constexpr int counterOffset = 35;  // the counter starts this many columns right of the message

}  // namespace

void showMessage(const LessonPanel& panel, Console& console, bool repeatLine) {
  console.setForeground(colour::red);
  console.moveTo(panel.messagePos.column, panel.messagePos.row);
  console.colouredPrint("%-29s", repeatLine ? repeatMessage : blankMessage);
  console.setForeground(colour::lightGrey);
}

void drawLineCounter(const LessonPanel& panel, Console& console, const LessonText& text) {
  console.moveTo(panel.messagePos.column + counterOffset, panel.messagePos.row);
  console.plainPrint("Cvičení:%3d,   řádek:%3d z %3d "_cp, panel.lessonNumber, text.currentLine + 1, text.lineCount);
}

void drawHint(const LessonPanel& panel, Console& console, TextBuffer hintText) {
  console.moveTo(panel.hintPos.column, panel.hintPos.row);
  console.setForeground(colour::white);
  // Coloured output drops what passes column 80; a line break left at the end only moves the cursor.
  console.colouredWrite(hintText.text, hintText.length());
}

}  // namespace tukej
