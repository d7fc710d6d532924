// The learner's history as the program keeps it: the file's tail read when the menu first needs
// it, the last lesson and the suggested one told on the menu's rows 15 and 16, and one record added
// after each finished lesson, drill, learner's file or exam copy in which a key was typed. A
// history that cannot be kept is told once on row 16; the program goes on without it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "coach/key_record.hpp"
#include "coach/lesson_figures.hpp"
#include "history/history_digest.hpp"
#include "history/history_record.hpp"
#include "platform/console.hpp"
#include "platform/history_file.hpp"
#include "platform/types.hpp"

namespace tukej {

// What a record says of the run besides its figures: the kind, the lesson typed or drilled (0 for
// none) and the name of the file or exam copy (code page 852).
struct RunOfHistory {
  HistoryKind kind = HistoryKind::lesson;
  std::int16_t lesson = 0;
  const char* name = "";
  Layout layout = Layout::qwertz;
};

class HistoryKeeper {
 public:
  // An empty or null folder keeps no history and reads none.
  explicit HistoryKeeper(const char* folder);

  // Writes the menu's history rows, the file's tail read first when it has not been yet; now
  // decides the words for the day of the last lesson.
  void showAtMenu(platform::Console& console, const LocalDateTime& now);

  // Hands every record of the file's tail to sink, in the order they were written; false when no
  // history is kept or it could not be read.
  bool readRecords(const std::function<void(const HistoryRecord&)>& sink) const;
  // Whether a history is kept: one is set and usable.
  bool keeps() const { return file_.has_value(); }

  // Adds the record of a run that has just ended, with its figures and its key record's misses.
  void record(const RunOfHistory& run, const LessonFigures& figures, const KeyRecord& keys, const LocalDateTime& now);

 private:
  enum class Notice : std::uint8_t { none, unusable, unreadable, lost };

  void readTail();

  std::optional<platform::HistoryFile> file_;
  bool read_ = false;
  HistoryDigest digest_;
  int version_ = 0;  // of the file's last line: a record of another version starts with the comment
  Notice notice_ = Notice::none;
};

}  // namespace tukej
