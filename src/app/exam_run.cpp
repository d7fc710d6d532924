// The copy screen and its loop. Rows: 1 the title, 3-10 the model around the line the copy has
// reached (marked), 11 a rule, 12-21 the last rows of the copy wrapped at the model's width, 23
// the time left and the strokes, 25 the question of Esc. Columns are 1-based.
#include "app/exam_run.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/exam_grading.hpp"
#include "exam/copy_rows.hpp"
#include "exam/text_words.hpp"
#include "platform/code_page.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Runs an exam copy from the choice of text to the result screen. The copy screen gathers keys
// against a clock that the first typed character or Enter starts, and redraws the model and the
// copy after each key it handles. The loop ends by time, by a confirmed Esc or by Enter at the end
// of the text, and that ending decides how the copy is graded. The result is then recorded and
// shown. The setup is shared by reference, so it must stay unchanged and alive while the screen is
// in use.
constexpr std::size_t copyWidth = 67;  // the exam texts' widest line
constexpr int textColumn = 4;
constexpr int titleRow = 1;
constexpr int firstModelRow = 3;
constexpr int modelRows = 8;
constexpr int markedModelRow = 2;  // the marked line stands this many rows below the first
constexpr int ruleRow = 11;
constexpr int firstCopyRow = 12;
constexpr int copyRowsShown = 10;
constexpr int statusRow = 23;
constexpr int questionRow = 25;

constexpr std::uint8_t plain = colour::lightGrey;
constexpr std::uint8_t marked = colour::white;
constexpr std::uint8_t typed = colour::lightCyan;
constexpr std::uint8_t notice = colour::yellow;

// Holds the model in two forms: model_ for working out how far the copy has come, and modelLines_
// for drawing. rowOfLine_ links them, as the line reached is counted without blank lines.
class CopyScreen {
 public:
  CopyScreen(platform::Platform& platform, const ExamSetup& setup, Layout layout)
      : platform_(platform),
        console_(platform.console),
        setup_(setup),
        model_(modelWords(setup.text.body)),
        copy_(layout),
        lengthMs_(std::int64_t{setup.minutes} * 60000) {
    std::size_t begin = 0;
    const std::string& body = setup_.text.body;
    // The test with <= also takes the empty line after a final line end, and gives an empty body
    // one empty line.
    while (begin <= body.size()) {
      const std::size_t end = std::min(body.find('\n', begin), body.size());
      modelLines_.push_back(body.substr(begin, end - begin));
      begin = end + 1;
    }
    // Each word-holding line of the model in its own row numbering.
    for (std::size_t row = 0; row < modelLines_.size(); ++row) {
      if (modelLines_[row].find_first_not_of(" \t") != std::string::npos) rowOfLine_.push_back(row);
    }
  }

  // Polls for keys instead of waiting for one, so the clock on the screen keeps moving and the
  // copy ends on time even when nothing is typed.
  ExamEnd run() {
    drawAll();
    for (;;) {
      drawStatus();
      if (timeUp()) return ExamEnd::timeUp;
      if (!platform_.keyWaiting()) continue;
      const KeyCode key = platform_.readKeyCode();
      if (timeUp()) return ExamEnd::timeUp;  // a key after the end is not taken
      if (keys::endsRun(key)) {
        if (confirmEnd()) return ExamEnd::endedEarly;
        // confirmEnd also returns false when the time runs out during its question, so the clock
        // is asked again before typing goes on.
        if (timeUp()) return ExamEnd::timeUp;
        drawText();
        continue;
      }
      switch (key) {
        case keys::enter:
          start();
          // Tested before the paragraph is added, so the Enter that finishes the copy does not
          // become part of its text.
          if (copyCoversText(model_, copy_.text())) return ExamEnd::finished;
          copy_.newParagraph();
          break;
        // Backspace does not start the clock.
        case keys::backspace: copy_.eraseLast(); break;
        default:
          if (key < 32 || key > 255) break;  // F6-F9, the arrows and the page keys do nothing here
          start();
          copy_.type(static_cast<std::uint8_t>(key));
          break;
      }
      drawText();
    }
  }

  const ExamCopy& copy() const { return copy_; }
  std::int32_t secondsUsed() const { return started_ ? static_cast<std::int32_t>(elapsedMs() / 1000) : 0; }

 private:
  // Only the first call sets the start time, so callers may call it for each key. It also clears
  // the note that the time runs from the first keystroke.
  void start() {
    if (started_) return;
    started_ = true;
    startMs_ = platform_.runningMs();
    putRow(questionRow, "", plain);
  }
  // Capped at the length, so the time left never falls below zero and secondsUsed never exceeds
  // the chosen minutes. It has a meaning only once started_ is set.
  std::int64_t elapsedMs() const { return std::min(platform_.runningMs() - startMs_, lengthMs_); }
  bool timeUp() const { return started_ && platform_.runningMs() - startMs_ >= lengthMs_; }

  // Esc asks once; Enter ends the copy, any other key goes back to it (and is not typed).
  bool confirmEnd() {
    putRow(questionRow, "Ukončit opis? Enter = ano, jiná klávesa = psát dál"_cp, notice);
    for (;;) {
      // The clock runs on during the question, so the status is redrawn here too.
      drawStatus();
      if (timeUp()) return false;
      if (platform_.keyWaiting()) break;
    }
    const KeyCode key = platform_.readKeyCode();
    // Puts back what the question covered: the note about the first keystroke if the clock has not
    // started, otherwise an empty row.
    putRow(questionRow, started_ ? "" : "Čas běží od prvního úhozu."_cp, plain);
    return key == keys::enter;
  }

  // Pads the text with spaces up to the right edge, which wipes whatever stood there before; from
  // column 4 that makes 77 cells. Text beyond the edge is cut.
  void putRow(int row, const std::string& text, std::uint8_t attribute, int column = 1) {
    const std::size_t width =
        static_cast<std::size_t>(platform::Console::columns) + 1 - static_cast<std::size_t>(column);
    std::string cells = text.substr(0, width);
    cells.resize(width, ' ');
    console_.putText(column, row, cells.data(), static_cast<int>(cells.size()), attribute);
  }

  void drawAll() {
    console_.setBackground(colour::black);
    console_.setForeground(plain);
    console_.clear();
    putRow(titleRow, "******** OPIS: "_cp + setup_.text.title, plain);
    putRow(ruleRow, std::string(copyWidth + textColumn - 1, static_cast<char>(0xC4)), plain);  // ─
    putRow(questionRow, "Čas běží od prvního úhozu."_cp, plain);
    drawText();
  }

  void drawText() {
    const std::string_view text = copy_.text();
    // The model around the line reached, that line marked.
    const std::size_t lineReached = modelLineReached(model_, text);
    // The line reached is held at the last line with words, so the mark stays there once the copy
    // has passed the end. A model with no such line marks row 0.
    const std::size_t markedRow = rowOfLine_.empty() ? 0 : rowOfLine_[std::min(lineReached, rowOfLine_.size() - 1)];
    // Reaching row 5 shows the model from row 3, with the mark on the third row; for rows 0 to 2
    // the model stays at its top and the mark moves down instead.
    const std::size_t firstShown = markedRow > markedModelRow ? markedRow - markedModelRow : 0;
    for (int i = 0; i < modelRows; ++i) {
      const std::size_t line = firstShown + static_cast<std::size_t>(i);
      const bool isMarked = line == markedRow;
      const std::string shown = line < modelLines_.size() ? modelLines_[line] : std::string();
      // The marker must be drawn before the text, because putRow blanks the rest of the row from
      // column 1 on.
      putRow(firstModelRow + i, isMarked ? "\x10 " : "  ", notice);  // ►
      putRow(firstModelRow + i, shown, isMarked ? marked : plain, textColumn);
    }
    // The copy's last rows, the cursor after its last character.
    const std::vector<CopyRow> rows = copyRows(text, copyWidth);
    // With 13 rows the first 3 scroll off, and the cursor goes to screen row 12 + 12 - 3 = 21, the
    // last one of the copy's area.
    const std::size_t first = rows.size() > copyRowsShown ? rows.size() - copyRowsShown : 0;
    for (int i = 0; i < copyRowsShown; ++i) {
      const std::size_t index = first + static_cast<std::size_t>(i);
      const std::string shown =
          index < rows.size() ? std::string(text.substr(rows[index].begin, rows[index].end - rows[index].begin)) : "";
      putRow(firstCopyRow + i, shown, typed, textColumn);
    }
    // Needs copyRows to give at least one row even for an empty copy, as the screen is first drawn
    // before anything is typed.
    const CopyRow& last = rows.back();
    console_.moveTo(textColumn + static_cast<int>(last.end - last.begin),
                    firstCopyRow + static_cast<int>(rows.size() - 1 - first));
    console_.setCursorShape(platform::CursorShape::normal);
  }

  void drawStatus() {
    const std::int64_t leftMs = lengthMs_ - (started_ ? elapsedMs() : 0);
    // Rounds up to whole seconds: 600000 ms show as 10:00 and a single ms left still as 00:01.
    const std::int64_t leftSeconds = (leftMs + 999) / 1000;  // 00:00 only when the time is up
    char status[80];
    std::snprintf(status, sizeof status, "Zbývá %02lld:%02lld    Úhozy %d    Esc = ukončit"_cp,
                  static_cast<long long>(leftSeconds / 60), static_cast<long long>(leftSeconds % 60), copy_.strokes());
    putRow(statusRow, status, plain, textColumn);
  }

  platform::Platform& platform_;
  platform::Console& console_;
  const ExamSetup& setup_;
  const ModelWords model_;
  ExamCopy copy_;
  const std::int64_t lengthMs_;
  std::vector<std::string> modelLines_;
  // Indexes into modelLines_, one for each line that holds more than spaces and tabs, in rising
  // order.
  std::vector<std::size_t> rowOfLine_;
  bool started_ = false;
  std::int64_t startMs_ = 0;
};

}  // namespace

// Passes the width the copy was wrapped at on the screen, so that errors are placed by the rows
// the learner saw. wholeTextEarnsVerdict stays false: here Enter at the end of the text marks a
// finished copy.
ExamResult finishCopy(const ExamSetup& setup, const ExamCopy& copy, ExamEnd end, std::int32_t seconds, Layout layout) {
  return gradeExamCopy({.title = setup.text.title,
                        .model = setup.text.body,
                        .minutes = setup.minutes,
                        .penalty = setup.penalty,
                        .layout = layout,
                        .rowWidth = copyWidth,
                        .end = end,
                        .seconds = seconds},
                       copy.text());
}

void recordFinishedCopy(const ExamResult& result, std::size_t copyLength, Layout layout, const LocalDateTime& now,
                        const ExamRecords& records) {
  if (copyLength == 0) return;  // like a lesson without a key typed
  LessonFigures figures;
  // The count is capped at 32767 before it is narrowed to 16 bits, so a very long copy cannot wrap
  // to a negative number; the errors are treated alike.
  figures.typedChars = static_cast<std::int16_t>(std::min<std::size_t>(copyLength, INT16_MAX));
  figures.errors = static_cast<std::int16_t>(std::min<std::size_t>(result.errors.size(), INT16_MAX));
  figures.seconds = result.figures.seconds;
  figures.grossStrokes = result.figures.strokes;
  figures.netPerMinute = result.figures.netPerMinute;
  figures.accuracyHundredths = result.figures.accuracyHundredths();
  // The joined title is a temporary that lasts only until add returns.
  records.summary.add(("opis: " + result.title).c_str(), figures);
  // A copy is graded by words, so it has no key record: its record names no missed characters.
  KeyRecord noKeys;
  noKeys.start(layout);
  records.history.record({.kind = HistoryKind::exam, .name = result.title.c_str(), .layout = layout}, figures, noKeys,
                         now);
}

void runExam(platform::Platform& platform, Layout layout, const char* dataDirectory, const ExamRecords& records) {
  ExamSetup setup;
  if (!chooseExam(platform, dataDirectory, setup)) return;
  // The screen keeps a reference to setup, which therefore has to be declared before it and filled
  // by chooseExam.
  CopyScreen screen(platform, setup, layout);
  const ExamEnd end = screen.run();
  const ExamResult result = finishCopy(setup, screen.copy(), end, screen.secondsUsed(), layout);
  // Recorded before the result is shown, so the time stored is that of the copy's end and not of
  // leaving the result screen.
  recordFinishedCopy(result, screen.copy().text().size(), layout, platform.localDateTime(), records);
  showExamResult(platform, result);
}

}  // namespace tukej
