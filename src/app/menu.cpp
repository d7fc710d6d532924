// The menu between lessons: the title line, the table of the 44 lessons and the prompt, all in
// plain output, so they take the light grey on black that showMenu clears the screen to.
#include "app/menu.hpp"

#include <cstring>

#include "app/decimal_number.hpp"
#include "platform/code_page.hpp"

namespace tukej {

using namespace tukej::platform;

namespace {

void writePlain(Console& console, const char* text) { console.plainWrite(text, std::strlen(text)); }

}  // namespace

void showMenu(Console& console, KeyboardVariant variant) {
  const bool qwertz = variant == 'Z' || variant == 'z';
  const char titleLetter = qwertz ? 'Z' : 'Y';
  const char lesson12 = qwertz ? 'z' : 'y';
  const char lesson21 = qwertz ? 'y' : 'z';

  console.setBackground(colour::black);
  console.setForeground(colour::lightGrey);
  console.clear();
  console.plainPrint("********  Učení psaní na stroji klávesnice QWERT%c ********"_cp, titleLetter);
  writePlain(console, "\n\nOBSAH LEKCÍ:\n\n"_cp);
  // The rows are 75 characters wide, trailing spaces included. The rows without a letter to fill in
  // are written, not formatted, so the percent sign of lesson 44 shows as it is.
  console.plainPrint(" 1= d f j k   11= t          21= %c          31= č          41= ďťňó        \n"_cp, lesson21);
  console.plainPrint(" 2= s l       12= %c          22= OPAKOVANÍ  32= í          42= ŠĎŽ..       \n"_cp, lesson12);
  writePlain(console,
             " 3= a ů       13= ú q        23= b          33= OPAKOVANÍ  43= ?:!/()      \n"
             " 4= g h       14= OPAKOVANÍ  24= n          34= š          44= 0..9%ş      \n"
             " 5= r u       15= OPAKOVANÍ  25= OPAKOVANÍ  35= é                          \n"
             " 6= e i ,     16= v          26= Pr.VELKÁ   36= ě                          \n"
             " 7= OPAKOVANÍ 17= m          27= Lev.VELKÁ  37= OPAK.ěščřáíé               \n"
             " 8= o .       18= OPAKOVANÍ  28= ř          38= OPAKOVANÍ                  \n"
             " 9= p         19= c          29= á          39= ž                          \n"
             "10= OPAKOVANÍ 20= x w        30= OPAKOVANÍ  40= ý                          \n"_cp);
}

MenuAnswer askLesson(Platform& platform, char* answer) {
  for (;;) {
    platform.console.setCursorShape(CursorShape::normal);
    platform.console.plainPrint(
        "\n\n* Zadejte číslo požadované lekce (1..%d)\n"
        "  nebo jméno textového souboru k opisování (kód 852, max. 67 zn./řádek).\n"
        "  Prázdná řádka = KONEC programu.\n"
        "  F2 = opis na čas (zkouška)\n?: "_cp,
        lastLesson);
    const KeyCode key = platform.readLine(answer, answerSize, {examKey});
    if (key != keys::enter) return {key, 0};
    const std::int32_t number = decimalNumber(answer);
    if (number < 1) return {};
    if (number <= lastLesson) return {keys::enter, static_cast<std::int16_t>(number)};
    // The screen is not cleared: the message and the next prompt follow the answer.
    platform.console.plainPrint("\n Číslo lekce není v rozsahu 1 az %d."_cp, lastLesson);
  }
}

}  // namespace tukej
