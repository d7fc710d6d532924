// Reading, telling and adding to the learner's history.
#include "app/history_keeper.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/menu.hpp"
#include "history/history_format.hpp"
#include "history/history_reader.hpp"
#include "platform/code_page.hpp"
#include "platform/hundredths.hpp"
#include "platform/utf8_text.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

constexpr int lastLessonRow = 15;
constexpr int suggestionRow = 16;

// "dnes 18:40", "včera 18:40", "24. 12. 18:40" in the same year, "24. 12. 2025" before it.
void formatDay(const LocalDateTime& when, const LocalDateTime& now, char (&out)[32]) {
  const int days = daysBetween(when, now);
  // A lesson dated after now gives neither 0 nor 1 and is written with its date.
  if (days == 0 || days == 1) {
    std::snprintf(out, sizeof out, "%s %d:%02d", days == 0 ? "dnes" : "včera"_cp, when.hours, when.minutes);
  } else if (when.year == now.year) {
    std::snprintf(out, sizeof out, "%d. %d. %d:%02d", when.day, when.month, when.hours, when.minutes);
  } else {
    std::snprintf(out, sizeof out, "%d. %d. %d", when.day, when.month, when.year);
  }
}

// Writes text at the start of row, cut at its 80 columns, and leaves the cursor where it was.
void writeRow(platform::Console& console, int row, const char* text) {
  // The cursor's place is saved and restored, so the rows can be written without disturbing
  // whoever placed it.
  const int column = console.cursorColumn();
  const int cursorRow = console.cursorRow();
  console.moveTo(1, row);
  // In code page 852 a byte is one column, so cutting at 80 bytes cuts at the row's edge and never
  // splits a letter.
  console.plainWrite(text, std::min<std::size_t>(std::strlen(text), platform::Console::columns));
  console.moveTo(column, cursorRow);
}

std::string utf8Of(const char* cp852) {
  std::string utf8;
  // Four bytes are the longest UTF-8 form of one character.
  char bytes[4];
  for (; *cp852 != 0; ++cp852)
    utf8.append(bytes, platform::encodeUtf8(platform::toUnicode(static_cast<std::uint8_t>(*cp852)), bytes));
  return utf8;
}

}  // namespace

HistoryKeeper::HistoryKeeper(const char* folder) {
  // Without a folder file_ stays empty, which the other methods take as no history kept.
  if (folder != nullptr && folder[0] != 0) file_.emplace(folder);
}

void HistoryKeeper::readTail() {
  // Set before the reading, so a missing or unreadable file is not tried again each time the menu
  // is shown. The caller must have checked file_.
  read_ = true;
  // The quick look first; the tail is read again record by record only when it did not suffice.
  for (const bool quick : {true, false}) {
    bool fromStart = true;
    std::optional<TailDigester> digester;
    const platform::HistoryFile::Status status =
        file_->readTail(historyTailBound, fromStart, [&](std::string_view piece) {
          // The digester is made at the first piece because it needs fromStart, which readTail
          // sets. Each pass gets a new one, so nothing of an insufficient quick look is carried
          // over.
          if (!digester) digester.emplace(fromStart, quick);
          digester->feed(piece);
        });
    switch (status) {
      case platform::HistoryFile::Status::ok: break;
      // The digest stays empty and version_ stays 0, so the first record asks append for the
      // header.
      case platform::HistoryFile::Status::missing: return;
      case platform::HistoryFile::Status::unusable:
        notice_ = Notice::unusable;
        // Turns the history off for the rest of the run; the notice is kept apart from file_ and
        // can still be told. After a mere read failure file_ stays, and later records are still
        // tried.
        file_.reset();
        return;
      case platform::HistoryFile::Status::failed: notice_ = Notice::unreadable; return;
    }
    if (!digester) return;  // an empty file
    if (digester->finish()) {
      digest_ = digester->digest();
      version_ = digester->version();
      return;
    }
  }
}

bool HistoryKeeper::readRecords(const std::function<void(const HistoryRecord&)>& sink) const {
  if (!file_) return false;
  bool fromStart = true;
  std::optional<HistoryReader> reader;
  const platform::HistoryFile::Status status =
      file_->readTail(historyTailBound, fromStart, [&](std::string_view piece) {
        if (!reader) {
          reader.emplace(sink);
          // A tail that begins inside the file may start with the end of a cut line, so the reader
          // must know before its first piece.
          if (!fromStart) reader->startInsideLine();
        }
        reader->feed(piece);
      });
  if (reader) reader->finish();
  // A missing file counts as read, with no record handed over.
  return status == platform::HistoryFile::Status::ok || status == platform::HistoryFile::Status::missing;
}

void HistoryKeeper::showAtMenu(platform::Console& console, const LocalDateTime& now) {
  // The notice is tested too, because an unusable file has emptied file_ before its message was
  // shown.
  if (!file_ && notice_ == Notice::none) return;
  if (file_ && !read_) readTail();

  char text[160];
  const LastLesson& last = digest_.lastLesson();
  // Lesson 0 means that the digest knows no last lesson, and the row is left alone.
  if (last.lesson > 0) {
    char day[32];
    formatDay(last.time, now, day);
    std::snprintf(text, sizeof text, "Naposledy: lekce %d %s, %d %s/min, přesnost %s %%."_cp, last.lesson, day,
                  last.netPerMinute, netStrokesAfter(last.netPerMinute),
                  platform::hundredthsText(last.accuracyHundredths, ',').c_str());
    writeRow(console, lastLessonRow, text);
  }

  // A notice takes the place of the suggestion, which returns at the next showing.
  switch (notice_) {
    case Notice::unusable:
      std::snprintf(text, sizeof text, "Historii nevedu: %s není obyčejný soubor vašeho uživatele."_cp,
                    platform::HistoryFile::fileName);
      break;
    case Notice::unreadable: std::snprintf(text, sizeof text, "%s", "Historii se nepodařilo přečíst."_cp); break;
    case Notice::lost:
      std::snprintf(text, sizeof text, "%s", "Poslední výsledek se do historie nepodařilo uložit."_cp);
      break;
    case Notice::none:
      if (const std::int16_t lesson = digest_.suggestedLesson(tukej::lastLesson); lesson > 0) {
        std::snprintf(text, sizeof text, "Doporučuji lekci %d."_cp, lesson);
      } else {
        // Passed through %s because the sentence has a bare percent sign, which would be read as a
        // conversion in a format.
        std::snprintf(text, sizeof text, "%s", "Všechny lekce máte splněné s přesností aspoň 98 %."_cp);
      }
      break;
  }
  writeRow(console, suggestionRow, text);
  notice_ = Notice::none;  // a notice is told once
}

void HistoryKeeper::record(const RunOfHistory& run, const LessonFigures& figures, const KeyRecord& keys,
                           const LocalDateTime& now) {
  if (!file_) return;
  HistoryRecord record;
  record.time = now;
  record.layout = run.layout;
  record.kind = run.kind;
  record.lesson = run.lesson;
  // A numbered lesson is known by its number; only a run without one needs its name, turned from
  // code page 852 into UTF-8.
  if (run.lesson == 0) record.name = utf8Of(run.name);
  record.seconds = figures.seconds;
  record.typedChars = figures.typedChars;
  record.grossStrokes = figures.grossStrokes;
  record.errors = figures.errors;
  record.netPerMinute = figures.netPerMinute;
  record.accuracyHundredths = figures.accuracyHundredths;
  // Room for one entry per byte value.
  Miss misses[256];
  const int missCount = keys.topMisses(misses, 256);
  for (int i = 0; i < missCount; ++i) {
    record.misses.push_back(RecordMiss{platform::toUnicode(misses[i].character), misses[i].count,
                                       platform::toUnicode(misses[i].mostTyped)});
  }

  std::string line;
  appendRecordLine(record, line);
  // The header is asked for when the file's last known version differs from the current one, which
  // includes the 0 of a new file.
  switch (file_->append(historyHeader(), line, version_ != historyVersion)) {
    case platform::HistoryFile::Status::ok: break;
    case platform::HistoryFile::Status::unusable:
      notice_ = Notice::unusable;
      file_.reset();
      return;
    // The file is kept, so the next run is tried again, while the digest leaves out the record
    // that was not saved.
    default: notice_ = Notice::lost; return;
  }
  version_ = historyVersion;
  // Done only after a successful append, so the menu tells the new result without reading the file
  // again.
  digest_.add(record);
}

}  // namespace tukej
