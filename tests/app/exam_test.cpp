// The exam copy on the scripted backend: F2 at the prompt and --exam, the choice screen, a copy
// typed with faults and corrections against the scripted clock, the time running out mid-word,
// Esc with and without Enter, the result screen and its paged list, the way back to the menu and
// the row in the run's summary.
#include <gtest/gtest.h>

#include <string>

#include "app/program_fixture.hpp"

namespace tukej::testing {
namespace {

using platform::ScriptedPlatform;

// Thirteen words in two paragraphs, the title first.
constexpr const char* examText =
    "Výlet do hor\n"
    "\n"
    "Ráno jsme vyrazili na cestu.\n"
    "Počasí bylo krásné.\n"
    "\n"
    "Večer jsme se vrátili domů.\n";

// Each test queues its whole script first, and nothing happens until run() plays it. The callbacks
// given to then() take their snapshots at their place in the script, so the strings they fill by
// reference must live until run() returns, and the expectations on them stand after it.
class Exam : public ProgramTest {
 protected:
  // The two installed files are the whole offer in most tests here, which is why the prompt says
  // (1..2). The second text matters only for its title and for the number 2.
  void SetUp() override {
    ProgramTest::SetUp();
    writeInstalledFile("opis-01.txt", examText);
    writeInstalledFile("opis-02.txt", "Druhý text\n\nKrátký text.\n");
    // Start of the scripted time. The stamps given to typeKeyAt count from here, and without a
    // stamp typing takes no time: 45 strokes later the copy still shows 01:00 left.
    platform.setClock({10, 0, 0, 0});
  }

  // Rows first to last as UTF-8, one a line.
  std::string rows(int first, int last) const {
    std::string text;
    // Each row ends with a newline even when it is blank, so a run of "\n" in an expectation
    // counts blank rows. Blanks at the end of a row are not part of the text, so a waiting prompt
    // reads "?:".
    for (int row = first; row <= last; ++row) text += platform.rowText(row) + "\n";
    return text;
  }

  // F2 at the menu, the first text, the length and the penalty as answered.
  void chooseFirstText(const char* minutes = "1", const char* penalty = "") {
    // Four answers in the order the program asks for them. An empty penalty takes the default of
    // 10 strokes, so with both defaults the copy lasts one minute and each error costs ten.
    platform.typeKey(keys::f2).typeText("1\r").typeText(minutes).typeText("\r").typeText(penalty).typeText("\r");
  }
};

TEST_F(Exam, F2OpensTheChoiceScreenAndAnEmptyAnswerGoesBack) {
  std::string choice;
  // The 3 is a half-typed lesson number when F2 comes. It must be dropped: the prompt of the
  // choice screen starts empty, and so does the menu's prompt after the way back.
  platform.typeText("3").typeKey(keys::f2).then([&] { choice = rows(1, 10); }).typeText("\r");
  std::string menu;
  platform.then([&] { menu = platform.rowText(1) + "|" + platform.rowText(20) + "|" + platform.rowText(21); });
  platform.typeText("\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(choice,
            "********  Opis textu na čas (zkouška) ********\n"
            "\n"
            "TEXTY K OPISU:\n"
            "\n"
            " 1= Výlet do hor\n"
            " 2= Druhý text\n"
            "\n"
            "* Zadejte číslo textu (1..2) nebo jméno textového souboru k opisu.\n"
            "  Prázdná řádka = zpět do nabídky.\n"
            "?:\n");
  // Rows 1, 20 and 21 together show that the whole menu was drawn again, down to an empty prompt.
  EXPECT_EQ(
      menu,
      "********  Učení psaní na stroji klávesnice QWERTZ ********|  F2 = opis na čas (zkouška), F3 = pokrok, F4 = procvičit chybné klávesy|?:");
  // Nothing left in the script means that the program read every key it was sent and did not end
  // early.
  EXPECT_EQ(platform.pendingSteps(), 0u);
}

// A refused answer repeats just its own question. A wrong number or file name asks for the text
// again, while a wrong length or penalty keeps the answers given before it.
TEST_F(Exam, TheChoiceScreenRefusesWhatItDoesNotOffer) {
  platform.typeKey(keys::f2).typeText("7\r").typeText("chybi.txt\r").typeText("2\r");
  platform.typeText("4\r").typeText("10\r").typeText("20\r");
  std::string asked;
  // The first prompt stands in row 10. Seventeen lines from there would need row 26, so the screen
  // has scrolled up by one and the snapshot starts in row 9. The keys after it take the default
  // penalty, open the copy, leave it with Esc and Enter, then close the result and the menu.
  platform.then([&] { asked = rows(9, 25); }).typeText("\r").typeKey(keys::esc).typeText("\r\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(asked,
            "?: 7\n"
            "  Text číslo 7 není.\n"
            "\n"
            "* Zadejte číslo textu (1..2) nebo jméno textového souboru k opisu.\n"
            "  Prázdná řádka = zpět do nabídky.\n"
            "?: chybi.txt\n"
            "  Soubor nelze otevřít: chybi.txt\n"
            "\n"
            "* Zadejte číslo textu (1..2) nebo jméno textového souboru k opisu.\n"
            "  Prázdná řádka = zpět do nabídky.\n"
            "?: 2\n"
            "* Délka opisu v minutách (1, 3, 5, 10, 20; Enter = 10): 4\n"
            "  Zadejte jednu z nabízených hodnot.\n"
            "* Délka opisu v minutách (1, 3, 5, 10, 20; Enter = 10): 10\n"
            "* Trest za chybu v úhozech (10, 50, 100; Enter = 10): 20\n"
            "  Zadejte jednu z nabízených hodnot.\n"
            "* Trest za chybu v úhozech (10, 50, 100; Enter = 10):\n");
}

// One copy followed from the first screen to the summary, with two faults left in it: "vyrazli"
// for "vyrazili" and the missing word "bylo". The x in "cestx" is corrected and must leave no
// trace in any figure.
TEST_F(Exam, ACopyWithFaultsAndCorrectionsStopsMidWordWhenTheTimeRunsOut) {
  chooseFirstText();
  std::string before;
  platform.then([&] { before = rows(1, 25); });
  platform.typeUtf8("Ráno jsme vyrazli na cestx");
  // Backspace takes back the x. The four keys after it have no meaning in a copy, and the next
  // snapshot shows the text going on as if they had not been pressed.
  platform.typeKey(keys::backspace).typeKey(keys::f6).typeKey(keys::up).typeKey(keys::pageDown).typeKey(keys::f9);
  // The two source lines of the first paragraph are typed as one, with a space where the line
  // breaks. Enter ends the paragraph and moves the marker to the next one.
  platform.typeUtf8("u. Počasí krásné.\r");
  std::string during;
  std::uint8_t markedColour = 0;
  platform.then([&] {
    during = rows(3, 12) + platform.rowText(23);
    // Column 4 of row 5 is the first letter of the marked line. The text has moved up one row by
    // now, so "Večer" stands in row 5 and not in row 6.
    markedColour = platform.foreground(4, 5);
  });
  // The stamp moves the clock to half a minute after the first stroke, so the remaining time drops
  // from 01:00 to 00:30.
  platform.typeKeyAt('V', {10, 0, 30, 0}).typeUtf8("ečer jsme se vrá");
  std::string halfWay;
  platform.then([&] { halfWay = platform.rowText(23); });
  platform.idleUntilNextSecond();
  platform.typeKeyAt('t', {10, 1, 0, 50});  // after the end: not taken
  std::string result;
  // The x must not close the result. If it did, the Enter would end the program at the menu and
  // the steps after it would stay in the script.
  platform.then([&] { result = rows(1, 25); }).typeText("x\r");
  std::string menu;
  platform.then([&] { menu = platform.rowText(3); }).typeText("\r");
  EXPECT_EQ(run(), 0);

  EXPECT_EQ(before,
            "******** OPIS: Výlet do hor\n\n"
            "►  Ráno jsme vyrazili na cestu.\n"
            "   Počasí bylo krásné.\n"
            "\n"
            "   Večer jsme se vrátili domů.\n"
            "\n\n\n\n"
            "──────────────────────────────────────────────────────────────────────\n"
            "\n\n\n\n\n\n\n\n\n\n\n"
            "   Zbývá 01:00    Úhozy 0    Esc = ukončit\n"
            "\n"
            "Čas běží od prvního úhozu.\n");
  // 45 strokes: 42 characters, the Enter, and one Shift each for R and P. An accented letter
  // counts as one stroke, and the corrected x is not counted.
  EXPECT_EQ(during,
            "   Počasí bylo krásné.\n"
            "\n"
            "►  Večer jsme se vrátili domů.\n"
            "\n\n\n\n\n"
            "──────────────────────────────────────────────────────────────────────\n"
            "   Ráno jsme vyrazli na cestu. Počasí krásné.\n"
            "   Zbývá 01:00    Úhozy 45    Esc = ukončit");
  EXPECT_EQ(halfWay, "   Zbývá 00:30    Úhozy 63    Esc = ukončit");
  EXPECT_EQ(markedColour, colour::white) << "the line reached";
  // "Večer jsme se vrá" adds 17 characters and a Shift to the 45, which makes 63. Two errors at 10
  // strokes leave 43 in the one minute, and 2 / 63 is 3,17 %. The word cut off by the clock is no
  // error, because "vrá" is a correct beginning of "vrátili".
  EXPECT_EQ(result,
            "******** VÝSLEDEK OPISU: Výlet do hor\n"
            "\n"
            "  Délka opisu 1 min; trest za chybu 10 úhozů.\n"
            "  Hrubé úhozy 63, chyb 2, čistých úhozů 43 za minutu.\n"
            "  Chybovost 3,17 %, přesnost 96,83 %.\n"
            "\n"
            "  Výsledek zkoušky se dává jen opisu na 10 nebo 20 minut.\n"
            "\n"
            "  Chyby (2):\n"
            "  ř. 1: vyrazili → vyrazli\n"
            "  ř. 1: chybí slovo »bylo«\n"
            "\n\n\n\n\n\n\n\n\n\n\n\n\n"
            "--- Stiskněte ENTER ----\n");
  EXPECT_EQ(menu, "OBSAH LEKCÍ:");
  EXPECT_EQ(platform.rowText(13), "Dnešní cvičení:");
  // The summary counts characters where the result counts strokes: 60 without the three Shifts, so
  // its error rate is 2 / 60 = 3.33 %. The net strokes and the accuracy are those of the result.
  EXPECT_EQ(platform.rowText(15), "  opis: Výlet do hor                  60   3.33 %              43   96.83 %");
  EXPECT_EQ(platform.pendingSteps(), 0u);
}

// The copy is left after 3:12 of its ten minutes. The first Esc is answered with another key and
// the second with Enter, so both ways out of the question are walked.
TEST_F(Exam, EscAsksOnceAndOnlyEnterEndsTheCopyWithoutAVerdict) {
  chooseFirstText("10", "50");
  platform.typeUtf8("Ráno jsme").typeKey(keys::esc);
  std::string question;
  platform.then([&] { question = platform.rowText(25); });
  platform.typeKey('x');  // back to the copy, not typed
  std::string after;
  platform.then([&] { after = platform.rowText(12) + "|" + platform.rowText(25); });
  // The stamped space sets the clock that the ending then reads, 3:12 after the first stroke.
  platform.typeKeyAt(' ', {10, 3, 12, 0}).typeUtf8("vy").typeKey(keys::esc).typeKey(keys::enter);
  std::string result;
  platform.then([&] { result = rows(3, 9); }).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(question, "Ukončit opis? Enter = ano, jiná klávesa = psát dál");
  // The row of typed text has no x and the question is gone from row 25: the key that answers it
  // is used up by the answer.
  EXPECT_EQ(after, "   Ráno jsme|");
  // Twelve characters and one Shift make 13 strokes. The rate is taken over the time really spent,
  // 13 / 3.2 minutes = 4, not over the ten minutes chosen. The unfinished "vy" is no error.
  EXPECT_EQ(result,
            "  Délka opisu 10 min, ukončen po 3:12; trest za chybu 50 úhozů.\n"
            "  Hrubé úhozy 13, chyb 0, čistých úhozů 4 za minutu.\n"
            "  Chybovost 0,00 %, přesnost 100,00 %.\n"
            "\n"
            "  Opis byl ukončen předem: hodnotí se stejně, ale bez výsledku zkoušky.\n"
            "\n"
            "  Bez chyb.\n");
}

TEST_F(Exam, TheWholeTextFinishedEarnsAVerdictAtItsOwnPace) {
  // 79 strokes in 10 seconds: 474 net a minute, without an error; the last Enter ends the copy.
  const char* args = "--exam";
  // With --exam the choice screen comes first, so no F2 is typed: text 1, three minutes, the
  // default penalty.
  platform.typeText("1\r3\r\r");
  platform.typeUtf8("Ráno jsme vyrazili na cestu. Počasí bylo krásné.\r");
  platform.typeKeyAt('V', {10, 0, 0, 0}).typeUtf8("ečer jsme se vrátili");
  platform.typeKeyAt(' ', {10, 0, 9, 0}).typeUtf8("domů.").typeKeyAt(keys::enter, {10, 0, 10, 0});
  std::string result;
  platform.then([&] { result = rows(3, 10); }).typeText("\r\r");
  EXPECT_EQ(run({args}), 0);
  // The Enter that ends the copy is not among the 79 strokes, though the one between the
  // paragraphs is; 79 strokes in 10 seconds are 79 * 6 = 474 a minute. A finished text gets its
  // verdict even at three minutes, while the one-minute copy cut off by the clock gets none.
  EXPECT_EQ(result,
            "  Délka opisu 3 min, celý text opsán za 0:10; trest za chybu 10 úhozů.\n"
            "  Hrubé úhozy 79, chyb 0, čistých úhozů 474 za minutu.\n"
            "  Chybovost 0,00 %, přesnost 100,00 %.\n"
            "\n"
            "  Výsledek: základní úroveň (200 čistých úhozů za minutu), známka 1.\n"
            "  (na úrovni mistrovské, 400 čistých úhozů; zkouška žádá dva opisy)\n"
            "\n"
            "  Bez chyb.\n");
}

// A page holds 14 errors, in rows 10 to 23. Twenty errors therefore fill one page and leave six
// for the second, which ends in row 15.
TEST_F(Exam, ALongErrorListIsPagedWithPgUpAndPgDn) {
  chooseFirstText();
  // Each x counts as a word of its own: the first stands against "Ráno", the others are words too
  // many. The clock is not moved, so the minute cannot run out while they are typed.
  for (int word = 0; word < 20; ++word) platform.typeText("x ");
  platform.typeKey(keys::esc).typeKey(keys::enter);
  std::string firstPage;
  std::string secondPage;
  std::string backAgain;
  platform.then([&] { firstPage = platform.rowText(10) + "|" + platform.rowText(23) + "|" + platform.rowText(25); });
  platform.typeKey(keys::pageDown).then([&] {
    secondPage =
        platform.rowText(10) + "|" + platform.rowText(15) + "|" + platform.rowText(16) + "|" + platform.rowText(25);
  });
  // The second PgDn comes on the last page and must stay there. If it went on to an empty third
  // page, the one PgUp would show page two and not the first error.
  platform.typeKey(keys::pageDown).typeKey(keys::pageUp).then([&] { backAgain = platform.rowText(10); });
  platform.typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(
      firstPage,
      "  ř. 1: Ráno → x|  ř. 1: slovo navíc »x«|--- Chyby 1 až 14 z 20; PgUp, PgDn = listovat, ENTER = nabídka ---");
  EXPECT_EQ(
      secondPage,
      "  ř. 1: slovo navíc »x«|  ř. 1: slovo navíc »x«||--- Chyby 15 až 20 z 20; PgUp, PgDn = listovat, ENTER = nabídka ---");
  EXPECT_EQ(backAgain, "  ř. 1: Ráno → x");
}

// A learner's file without a title line is copied under its name; a resize keeps the copy, and
// Enter at the end of its only paragraph finishes it.
TEST_F(Exam, ALearnersOwnFileIsCopiedUnderItsNameAndAResizeKeepsTheCopy) {
  writeFile("moje.txt", "Jedna dvě tři.\n");
  // The name is followed by two empty answers, which take the default ten minutes and 10 strokes.
  platform.typeKey(keys::f2).typeText("moje.txt\r\r\r");
  // The window gains room below the grid and loses it again in the middle of the paragraph; the
  // typed row must come through both.
  platform.typeUtf8("Jedna dvě").resize(true).resize(false);
  std::string kept;
  platform.then([&] { kept = platform.rowText(12); });
  platform.typeUtf8(" tři.").typeKeyAt(keys::enter, {10, 0, 6, 0});
  std::string result;
  platform.then([&] { result = rows(1, 4); }).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(kept, "   Jedna dvě");
  // Fourteen characters and the Shift for J make 15 strokes, again without the closing Enter. In 6
  // seconds that is 150 a minute.
  EXPECT_EQ(result,
            "******** VÝSLEDEK OPISU: moje.txt\n"
            "\n"
            "  Délka opisu 10 min, celý text opsán za 0:06; trest za chybu 10 úhozů.\n"
            "  Hrubé úhozy 15, chyb 0, čistých úhozů 150 za minutu.\n");
  // The same copy in characters: 14, without the Shift.
  EXPECT_EQ(platform.rowText(15), "  opis: moje.txt                      14   0.00 %             150  100.00 %");
}

// More than ten texts stand in two columns, each title cut to fit its half of the row.
TEST_F(Exam, ElevenTextsStandInTwoColumns) {
  // These nine join the two installed by SetUp, which makes eleven. The number in each file name
  // is padded to two digits, so the order by name is also the order by number and "Text 10" comes
  // out as number 10.
  for (int number = 3; number <= 11; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "opis-%02d.txt", number);
    writeInstalledFile(name,
                       "Text " + std::to_string(number) + " s velmi dlouhým názvem, který se nevejde\n\nSlovo.\n");
  }
  std::string list;
  platform.typeKey(keys::f2).then([&] { list = rows(5, 11); }).typeText("\r\r");
  EXPECT_EQ(run(), 0);
  // The list runs down the left column first, six texts there and five on the right. A title gets
  // 34 characters, so number and title fill 38 of the 40 cells of a half. "Text 10" is one
  // character longer than "Text 9" and loses one more at its end.
  EXPECT_EQ(list,
            " 1= Výlet do hor                         7= Text 7 s velmi dlouhým názvem, kte\n"
            " 2= Druhý text                           8= Text 8 s velmi dlouhým názvem, kte\n"
            " 3= Text 3 s velmi dlouhým názvem, kte   9= Text 9 s velmi dlouhým názvem, kte\n"
            " 4= Text 4 s velmi dlouhým názvem, kte  10= Text 10 s velmi dlouhým názvem, kt\n"
            " 5= Text 5 s velmi dlouhým názvem, kte  11= Text 11 s velmi dlouhým názvem, kt\n"
            " 6= Text 6 s velmi dlouhým názvem, kte\n"
            "\n");
}

}  // namespace
}  // namespace tukej::testing
