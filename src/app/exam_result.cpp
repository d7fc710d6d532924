// The result rows of an exam copy and the result screen with its paged error list.
#include "app/exam_result.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/code_page.hpp"
#include "platform/hundredths.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Turns a graded result into rows of text and shows them on a paged screen. The summary rows are
// built first, and their number decides where the error list starts and how many errors fit a
// page, so a longer verdict leaves a shorter list. Building the rows needs no console; drawing
// them and reading the paging keys happen in the last function alone.
constexpr std::size_t rowWidth = platform::Console::columns;
constexpr int lastListRow = 23;
constexpr int hintRow = 25;

// printf into a row, cut at the screen's width.
template <typename... Args>
std::string row(const char* format, Args... args) {
  // snprintf cuts at 511 characters at the latest, and the resize below then cuts to the screen's
  // width. The text is in a one-byte code page, so bytes can be counted as columns.
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  std::string out(text);
  if (out.size() > rowWidth) out.resize(rowWidth);
  return out;
}

// A paragraph end of the model or a line end of the copy reads as a bar between the words.
std::string shownWords(const std::string& words) {
  std::string out = words;
  // The search goes on 3 characters further, past the bar that took the place of one line end: two
  // words on two lines come out as "a | b".
  for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 3)) out.replace(at, 1, " | ");
  return out;
}

// Adds one to three rows for just one of the cases. The early end has to be tested first:
// gradeExamCopy leaves verdictDue false for it too, and the row about the 10 or 20 minutes would
// appear instead.
void verdictRows(const ExamResult& result, std::vector<std::string>& rows) {
  const ExamFigures& figures = result.figures;
  if (result.end == ExamEnd::endedEarly) {
    rows.push_back("  Opis byl ukončen předem: hodnotí se stejně, ale bez výsledku zkoušky."_cp);
    return;
  }
  if (!figures.verdictDue) {
    rows.push_back("  Výsledek zkoušky se dává jen opisu na 10 nebo 20 minut."_cp);
    return;
  }
  if (figures.level == 0) {
    rows.push_back("  Základní úrovně zkoušky (200 čistých úhozů za minutu) opis nedosáhl:"_cp);
    // Speed and errors can both fall short, so each has its own test and both rows may appear.
    if (figures.missingNet > 0) rows.push_back(row("  chybí %d čistých úhozů za minutu."_cp, figures.missingNet));
    if (figures.tooManyErrors) rows.push_back("  chyb je víc než 0,50 %."_cp);
    return;
  }
  rows.push_back(row("  Výsledek: základní úroveň (200 čistých úhozů za minutu), známka %d."_cp, figures.grade));
  if (figures.level == 300) {
    rows.push_back("  (na úrovni vyšší rychlosti, 300 čistých úhozů; zkouška žádá dva opisy)"_cp);
  } else if (figures.level == 400) {
    rows.push_back("  (na úrovni mistrovské, 400 čistých úhozů; zkouška žádá dva opisy)"_cp);
  }
}

}  // namespace

// Gives 9 to 11 rows, depending on how many the verdict takes; the heading of the error list is
// the last, so the errors can follow directly below.
std::vector<std::string> examSummaryRows(const ExamResult& result) {
  const ExamFigures& figures = result.figures;
  std::vector<std::string> rows;
  rows.push_back(row("******** VÝSLEDEK OPISU: %s"_cp, result.title.c_str()));
  rows.emplace_back();
  // A copy that did not run to its time limit also shows the time it took: 125 seconds read as
  // 2:05.
  if (result.end != ExamEnd::timeUp) {
    const char* how = result.end == ExamEnd::finished ? "celý text opsán za"_cp : "ukončen po"_cp;
    rows.push_back(row("  Délka opisu %d min, %s %d:%02d; trest za chybu %d úhozů."_cp, result.minutes, how,
                       figures.seconds / 60, figures.seconds % 60, figures.penalty));
  } else {
    rows.push_back(row("  Délka opisu %d min; trest za chybu %d úhozů."_cp, result.minutes, figures.penalty));
  }
  rows.push_back(row("  Hrubé úhozy %d, chyb %d, čistých úhozů %d za minutu."_cp, figures.strokes, figures.errors,
                     figures.netPerMinute));
  // The strings made by hundredthsText live until the end of this statement, so their c_str
  // pointers hold while row formats them.
  rows.push_back(row("  Chybovost %s %%, přesnost %s %%."_cp,
                     platform::hundredthsText(figures.errorHundredths, ',').c_str(),
                     platform::hundredthsText(figures.accuracyHundredths(), ',').c_str()));
  rows.emplace_back();
  verdictRows(result, rows);
  rows.emplace_back();
  if (result.errors.empty()) {
    rows.push_back("  Bez chyb."_cp);
  } else {
    rows.push_back(row("  Chyby (%zu):"_cp, result.errors.size()));
  }
  return rows;
}

// Kinds that set the model against the copy show both with an arrow between them; the others quote
// one side, such as the model for a missing word and the copy for an extra one.
std::string examErrorRow(const ExamError& error) {
  const std::string modelWords = shownWords(error.model);
  const std::string copyWords = shownWords(error.copy);
  // These pointers lead into the two strings above, which must stay in place until the row is
  // formatted.
  const char* model = modelWords.c_str();
  const char* copy = copyWords.c_str();
  const int line = error.copyRow;
  switch (error.kind) {
    case ExamErrorKind::wrongWord: return row("  ř. %d: %s \x1A %s"_cp, line, model, copy);
    case ExamErrorKind::missingWord: return row("  ř. %d: chybí slovo »%s«"_cp, line, model);
    case ExamErrorKind::extraWord: return row("  ř. %d: slovo navíc »%s«"_cp, line, copy);
    case ExamErrorKind::swappedWords: return row("  ř. %d: přehozená slova: %s \x1A %s"_cp, line, model, copy);
    case ExamErrorKind::joinedWords: return row("  ř. %d: spojená slova: %s \x1A %s"_cp, line, model, copy);
    case ExamErrorKind::splitWord: return row("  ř. %d: rozdělené slovo: %s \x1A %s"_cp, line, model, copy);
    case ExamErrorKind::missingLine: return row("  ř. %d: vynechaný řádek: %s"_cp, line, model);
    case ExamErrorKind::doubledLine: return row("  ř. %d: řádek napsaný dvakrát: %s"_cp, line, model);
    case ExamErrorKind::doubleSpace: return row("  ř. %d: dvě mezery: %s"_cp, line, copy);
    case ExamErrorKind::lineBreakInParagraph: return row("  ř. %d: konec řádku uprostřed odstavce: %s"_cp, line, copy);
    case ExamErrorKind::spaceAtParagraphEnd: return row("  ř. %d: mezera místo konce odstavce: %s"_cp, line, model);
  }
  // Reached only by a value outside the enumeration, as each kind listed returns from the switch.
  return {};
}

void showExamResult(platform::Platform& platform, const ExamResult& result) {
  platform::Console& console = platform.console;
  const std::vector<std::string> summary = examSummaryRows(result);
  const int errorCount = static_cast<int>(result.errors.size());
  const int listTop = static_cast<int>(summary.size()) + 1;
  // A summary of 9 rows puts the list at row 10 with 14 errors a page, one of 11 rows at row 12
  // with 12. The lower bound of 1 keeps PgDn moving forward however long the summary is.
  const int pageRows = std::max(1, lastListRow - listTop + 1);
  int first = 0;
  for (;;) {
    console.setBackground(colour::black);
    console.setForeground(colour::lightGrey);
    console.setCursorShape(platform::CursorShape::hidden);
    console.clear();
    for (std::size_t i = 0; i < summary.size(); ++i) {
      console.putBytes(1, static_cast<int>(i) + 1, summary[i].data(), static_cast<int>(summary[i].size()));
    }
    // The second condition ends a last page that is not full.
    for (int i = 0; i < pageRows && first + i < errorCount; ++i) {
      const std::string text =
          examErrorRow(result.errors[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)]);
      console.putBytes(1, listTop + i, text.data(), static_cast<int>(text.size()));
    }
    // Paging is offered only when the errors exceed one page. The numbers shown count from 1 and
    // stop at the last error: with 30 errors and 14 a page, the third page reads 29 to 30.
    const std::string hint = errorCount > pageRows
                                 ? row("--- Chyby %d až %d z %d; PgUp, PgDn = listovat, ENTER = nabídka ---"_cp,
                                       first + 1, std::min(first + pageRows, errorCount), errorCount)
                                 : std::string("--- Stiskněte ENTER ----"_cp);
    console.putBytes(1, hintRow, hint.data(), static_cast<int>(hint.size()));
    for (;;) {
      const KeyCode key = platform.readKeyCode();
      if (key == keys::enter) return;
      // first moves in whole pages, 0, 14 and 28 for 30 errors; at 28 nothing follows, so PgDn is
      // ignored.
      if (key == keys::pageDown && first + pageRows < errorCount) {
        first += pageRows;
        // Leaves only the key loop, and the outer loop redraws the screen from the new first. A
        // key that changes nothing stays in the key loop and causes no redraw.
        break;
      }
      if (key == keys::pageUp && first > 0) {
        first = std::max(0, first - pageRows);
        break;
      }
    }
  }
}

}  // namespace tukej
