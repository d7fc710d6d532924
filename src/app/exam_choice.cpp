// The exam's choice screen, in plain output like the menu.
#include "app/exam_choice.hpp"

#include <cstdio>
#include <cstring>

#include "app/data_file.hpp"
#include "app/decimal_number.hpp"
#include "app/menu.hpp"
#include "exam/exam_figures.hpp"
#include "platform/code_page.hpp"
#include "platform/text_file.hpp"
#include "text/text_buffer.hpp"
#include "text/text_storage.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Asks the learner in turn for a text, a length and a penalty, and fills an ExamSetup with the
// answers. The titles found on disk give both the list on the screen and the range of numbers
// accepted, so number n stands for titles[n - 1] and for the built-in file of that number. A
// chosen file is read whole and must leave some text to copy before the other two questions come.
// A question repeats until its answer fits, and an empty answer to the first one leads back to the
// menu.
constexpr int maxBuiltInTexts = 99;
constexpr int titleWidth = 34;  // two columns of texts fit the row

// The number gets a leading zero, 7 giving opis-07.txt; maxBuiltInTexts keeps it within two
// digits.
void builtInName(int number, char (&name)[24]) { std::snprintf(name, sizeof name, "opis-%02d.txt", number); }

bool openBuiltIn(platform::TextFile& file, int number, const char* dataDirectory) {
  char name[24];
  builtInName(number, name);
  return openDataFile(file, name, platform::TextFile::Encoding::detect, dataDirectory);
}

void showChoices(platform::Console& console, const std::vector<std::string>& titles) {
  console.setBackground(colour::black);
  console.setForeground(colour::lightGrey);
  console.clear();
  console.plainPrint("%s", "********  Opis textu na čas (zkouška) ********\n\n"_cp);
  if (titles.empty()) {
    console.plainPrint("%s", "  Vestavěné texty k opisu nebyly nalezeny.\n"_cp);
    return;
  }
  console.plainPrint("%s", "TEXTY K OPISU:\n\n"_cp);
  // More than ten titles go into two columns, filled downwards: 13 titles give 7 rows, the first
  // with 1 and 8, the last with 7 alone.
  const std::size_t rows = titles.size() > 10 ? (titles.size() + 1) / 2 : titles.size();
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line;
    for (std::size_t index = row; index < titles.size(); index += rows) {
      char entry[64];
      // An entry takes 4 + 34 cells and the second one adds 2 in front, 78 in all. The two widths
      // both pad and cut the title, which keeps the columns in line.
      std::snprintf(entry, sizeof entry, "%s%2zu= %-*.*s", line.empty() ? "" : "  ", index + 1, titleWidth, titleWidth,
                    titles[index].c_str());
      line += entry;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    console.plainPrint("%s\n", line.c_str());
  }
}

// One of the values offered, or the default for an empty answer; 0 for anything else.
std::int32_t offeredValue(const char* answer, const std::int32_t* offered, std::size_t count, std::int32_t fallback) {
  TextStorage<answerSize> trimmed;
  trimmed.buffer.assign(answer);
  // The fallback is returned without a look at the offered values, so it must be a usable one and
  // not 0.
  if (trimmed.buffer.trim() == 0) return fallback;
  const std::int32_t value = decimalNumber(answer);
  // decimalNumber ignores what follows the digits, so the value is spelled back and compared with
  // the whole trimmed answer: "10x" reads as 10 but differs from "10" and is refused. "+10" and
  // "010" fail the same way.
  char spelled[16];
  std::snprintf(spelled, sizeof spelled, "%d", value);
  if (std::strcmp(spelled, trimmed.buffer.text) != 0) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (offered[i] == value) return value;
  }
  return 0;
}

// Asks again until offeredValue gives something other than 0, so 0 cannot be one of the offered
// values. Enter alone gives 10, the default both questions name.
template <std::size_t N>
std::int32_t askValue(platform::Platform& platform, const char* question, const std::int32_t (&offered)[N]) {
  char answer[answerSize];
  for (;;) {
    platform.console.plainPrint("%s", question);
    platform.readLine(answer, sizeof answer);
    if (const std::int32_t value = offeredValue(answer, offered, N, 10)) return value;
    platform.console.plainPrint("%s", "  Zadejte jednu z nabízených hodnot.\n"_cp);
  }
}

// Reads the chosen text into setup; a Czech line on the screen says why it cannot be used.
bool loadText(platform::Platform& platform, platform::TextFile& file, const char* name, ExamSetup& setup) {
  std::string whole;
  const TextRead read = readWholeText(file, whole);
  // Closed before the outcome is looked at, so the file is closed on every return below.
  file.close();
  if (read != TextRead::read) {
    platform.console.plainPrint("%s", read == TextRead::tooLong ? "  Text je pro opis příliš dlouhý.\n"_cp
                                                                : "  Soubor se nepodařilo přečíst.\n"_cp);
    return false;
  }
  // This replaces setup.text even if the body then proves blank; chooseExam asks again, and the
  // next text read overwrites it.
  setup.text = splitTitle(std::move(whole));
  if (setup.text.body.find_first_not_of(" \t\n") == std::string::npos) {
    platform.console.plainPrint("%s", "  Soubor neobsahuje žádný text k opisu.\n"_cp);
    return false;
  }
  if (setup.text.title.empty()) setup.text.title = name;
  return true;
}

}  // namespace

std::vector<std::string> builtInExamTitles(const char* dataDirectory) {
  std::vector<std::string> titles;
  // Stopping at the first gap keeps a title's index one below its file number: with files 1, 2 and
  // 4 present, two titles come back.
  for (int number = 1; number <= maxBuiltInTexts; ++number) {
    platform::TextFile file;
    if (!openBuiltIn(file, number, dataDirectory)) break;
    char title[256] = {};
    file.readLine(title, sizeof title);
    // Cuts the line end if there is one; without it strcspn gives the string's length, and the
    // write lands on the terminator.
    title[std::strcspn(title, "\n")] = 0;
    titles.emplace_back(title);
  }
  return titles;
}

bool chooseExam(platform::Platform& platform, const char* dataDirectory, ExamSetup& setup) {
  platform::Console& console = platform.console;
  const std::vector<std::string> titles = builtInExamTitles(dataDirectory);
  showChoices(console, titles);
  console.setCursorShape(platform::CursorShape::normal);
  char answer[answerSize];
  for (;;) {
    if (titles.empty()) {
      console.plainPrint("%s", "\n* Zadejte jméno textového souboru k opisu.\n"_cp);
    } else {
      console.plainPrint("\n* Zadejte číslo textu (1..%zu) nebo jméno textového souboru k opisu.\n"_cp, titles.size());
    }
    console.plainPrint("%s", "  Prázdná řádka = zpět do nabídky.\n?: "_cp);
    platform.readLine(answer, sizeof answer);
    TextStorage<answerSize> trimmed;
    trimmed.buffer.assign(answer);
    if (trimmed.buffer.trim() == 0) return false;
    // An answer with no number at its start gives 0 here and is taken as a file name below: "3"
    // asks for the third text, "opis.txt" for a file.
    const std::int32_t number = decimalNumber(answer);
    platform::TextFile file(platform);
    bool opened = false;
    if (number >= 1) {
      if (number <= static_cast<std::int32_t>(titles.size())) opened = openBuiltIn(file, number, dataDirectory);
      // A listed file that no longer opens gets the same message as a number out of range.
      if (!opened) {
        console.plainPrint("  Text číslo %d není.\n"_cp, number);
        continue;
      }
    } else {
      opened = file.open(trimmed.buffer.text, platform::TextFile::Encoding::detect);
      if (!opened) {
        console.plainPrint("  Soubor nelze otevřít: %s\n"_cp, trimmed.buffer.text);
        continue;
      }
    }
    const std::string name = number >= 1 ? titles[static_cast<std::size_t>(number - 1)] : trimmed.buffer.text;
    if (loadText(platform, file, name.c_str(), setup)) break;
  }
  setup.minutes = askValue(platform, "* Délka opisu v minutách (1, 3, 5, 10, 20; Enter = 10): "_cp, examMinutes);
  setup.penalty = askValue(platform, "* Trest za chybu v úhozech (10, 50, 100; Enter = 10): "_cp, examPenalties);
  return true;
}

}  // namespace tukej
