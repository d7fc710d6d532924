// The last lesson and the suggestion, and the days between two local dates.
#include "history/history_digest.hpp"

#include "history/history_format.hpp"

namespace tukej {

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
long daysFromCivil(int year, int month, int day) {
  // The year is counted from March, so a leap day falls at its end; January and February belong to
  // the year before.
  year -= month <= 2;
  // Division rounds toward zero, so a negative year is first moved down: year -1 gives era -1, not
  // 0.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // March is month 0 here: 1 March gives day 0, and 1 April gives (153 + 2) / 5 = day 31.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and the day in it 135080: 584388 + 135080 - 719468 = 0.
  return static_cast<long>(era) * 146097 + dayOfEra - 719468;
}

// The date of a day counted as daysFromCivil counts it.
LocalDateTime civilFromDays(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthIndex = (5 * dayOfYear + 2) / 153;
  LocalDateTime date;
  date.day = static_cast<std::int16_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  date.month = static_cast<std::int16_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  date.year = static_cast<std::int16_t>(yearOfEra + era * 400 + (date.month <= 2));
  return date;
}

}  // namespace

void HistoryDigest::add(const HistoryRecord& record) {
  // The line format allows lesson numbers up to 999; this check keeps the index within passed_.
  if (record.kind != HistoryKind::lesson || record.lesson < 1 || record.lesson > maxLessons) return;
  last_ = LastLesson{record.time, record.lesson, record.netPerMinute, record.accuracyHundredths};
  // A pass is never taken back: a later, worse run changes only last_.
  if (record.accuracyHundredths >= passingAccuracy) passed_[record.lesson] = true;
}

std::int16_t HistoryDigest::suggestedLesson(std::int16_t lessonCount) const {
  for (std::int16_t lesson = 1; lesson <= lessonCount && lesson <= maxLessons; ++lesson) {
    if (!passed_[lesson]) return lesson;
  }
  return 0;
}

TailDigester::TailDigester(bool fromStart, bool quick)
    : reader_([this](const HistoryRecord& record) { digest_.add(record); }) {
  if (!fromStart) reader_.startInsideLine();
  if (!quick) return;
  // The line is remembered before its accuracy is judged, so finish can read the last lesson even
  // if it was filtered out here. The answer relies on digest_ already holding the passes of
  // earlier lines.
  reader_.setLineFilter([this](std::string_view line, int lineVersion) {
    std::int16_t lesson = 0;
    std::int32_t accuracy = 0;
    if (!peekLesson(line, lesson, accuracy)) return false;
    lastLesson_.assign(line);
    lastLessonVersion_ = lineVersion;
    return accuracy >= passingAccuracy && !digest_.passed(lesson);
  });
}

bool TailDigester::finish() {
  reader_.finish();
  if (lastLesson_.empty()) return true;
  HistoryRecord record;
  if (!parseRecordLine(lastLesson_, lastLessonVersion_, record)) return false;
  // If the line was also read whole during feed, adding it again just sets the same values.
  digest_.add(record);
  return true;
}

LocalDateTime daysBefore(const LocalDateTime& date, int days) {
  // Going through a day count carries over month and year ends: 1 March 2026 less one day is 28
  // February.
  LocalDateTime earlier = civilFromDays(daysFromCivil(date.year, date.month, date.day) - days);
  earlier.utcOffsetMinutes = date.utcOffsetMinutes;
  return earlier;
}

int daysBetween(const LocalDateTime& earlier, const LocalDateTime& later) {
  return static_cast<int>(daysFromCivil(later.year, later.month, later.day) -
                          daysFromCivil(earlier.year, earlier.month, earlier.day));
}

}  // namespace tukej
