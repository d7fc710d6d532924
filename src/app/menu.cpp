// The menu between lessons: the title line, the table of the course's lessons and the prompt, all in
// plain output, so they take the light grey on black that showMenu clears the screen to.
#include "app/menu.hpp"

#include <cstdio>
#include <cstring>

#include "app/decimal_number.hpp"
#include "platform/code_page.hpp"

namespace tukej {

using namespace tukej::platform;

namespace {

void writePlain(Console& console, const char* text) { console.plainWrite(text, std::strlen(text)); }

}  // namespace

void showMenu(Console& console, Layout layout) {
  console.setBackground(colour::black);
  console.setForeground(colour::lightGrey);
  console.clear();
  console.plainPrint("********  Učení psaní na stroji klávesnice QWERT%c ********"_cp, layoutLetter(layout));
  writePlain(console, "\n\nOBSAH LEKCÍ:\n\n"_cp);
  // Ten rows of five columns, lesson 1 to 10 in the first; each row 75 characters wide, trailing
  // spaces included.
  constexpr int columnStart[] = {0, 14, 29, 44, 59, 75};
  for (int row = 1; row <= 10; ++row) {
    char line[Console::columns + 1];
    std::memset(line, ' ', sizeof line);
    for (int column = 0; column < 5; ++column) {
      const auto number = static_cast<std::int16_t>(row + 10 * column);
      if (number > lastLesson) continue;
      char label[labelCapacity + 1];
      menuLabel(number, layout, label);
      char cell[Console::columns + 1];
      const int length = std::snprintf(cell, sizeof cell, "%2d= %s", number, label);
      std::memcpy(line + columnStart[column], cell, static_cast<std::size_t>(length));
    }
    line[columnStart[5]] = '\n';
    console.plainWrite(line, static_cast<std::size_t>(columnStart[5]) + 1);
  }
}

MenuAnswer askLesson(Platform& platform, char* answer) {
  for (;;) {
    platform.console.setCursorShape(CursorShape::normal);
    platform.console.plainPrint(
        "\n\n* Zadejte číslo požadované lekce (1..%d)\n"
        "  nebo jméno textového souboru (UTF-8, kód 852; dlouhé řádky se zalomí).\n"
        "  Prázdná řádka = KONEC programu.\n"
        "  F2 = opis na čas (zkouška), F3 = pokrok, F4 = procvičit chybné klávesy\n?: "_cp,
        lastLesson);
    const KeyCode key = platform.readLine(answer, answerSize, {examKey, progressKey, wrongKeysKey});
    if (key != keys::enter) return {key, 0};
    const std::int32_t number = decimalNumber(answer);
    if (number < 1) return {};
    if (number <= lastLesson) return {keys::enter, static_cast<std::int16_t>(number)};
    // The screen is not cleared: the message and the next prompt follow the answer.
    platform.console.plainPrint("\n Číslo lekce není v rozsahu 1 az %d."_cp, lastLesson);
  }
}

}  // namespace tukej
