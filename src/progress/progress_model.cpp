// Working out the progress screen's figures: one pass over the records, the 7 days' rates at the
// end, where the shares of the lesson texts tell how often each character came.
#include "progress/progress_model.hpp"

#include <algorithm>
#include <cmath>

#include "coach/lesson_figures.hpp"
#include "history/history_digest.hpp"
#include "platform/code_page.hpp"

namespace tukej {

namespace {

// The code page 852 byte of a character of the history; 0 for one the code page lacks.
std::uint8_t byteOf(char32_t character) {
  // The space is settled before the table is asked. Callers take 0 as "no byte" and leave such a
  // character out.
  const int byte = character == U' ' ? ' ' : platform::fromUnicode(character);
  return byte < 0 ? 0 : static_cast<std::uint8_t>(byte);
}

// Misses per hundred times the character came, to a tenth as the screen shows it, so the level of
// an estimate on a level's edge does not hang on the last bits of the shares.
double rateOf(std::int32_t misses, double occurrences) {
  // Occurrences are an estimate and may fall below the misses; the larger of the two as divisor
  // keeps the rate at 100 or less. Callers pass at least one miss, so it is not zero. For example,
  // 4 misses in 201 give 1.99, rounded to 2.0, which is level 2 and not 1.
  const double rate = 100.0 * misses / std::max(occurrences, static_cast<double>(misses));
  return std::round(rate * 10) / 10;
}

}  // namespace

// Adds to counts without clearing them, so several texts can be gathered in one array. Each call
// counts one space beyond the text's own, even for an empty text.
void countCharacters(const char* text, std::array<double, 256>& counts) {
  for (; *text != 0; ++text) counts[static_cast<std::uint8_t>(*text)] += 1;
  counts[' '] += 1;
}

// The shares add up to 1, apart from rounding; with nothing counted they are all zero, which
// avoids a division by zero.
CharacterShares sharesOf(const std::array<double, 256>& counts) {
  double total = 0;
  for (const double count : counts) total += count;
  CharacterShares shares{};
  if (total <= 0) return shares;
  for (std::size_t i = 0; i < counts.size(); ++i) shares[i] = counts[i] / total;
  return shares;
}

// A character with misses but no estimated occurrences has a rate of 100 and so level 4; -1 needs
// both to be zero.
int heatLevel(std::int32_t misses, double occurrences) {
  if (occurrences <= 0 && misses == 0) return -1;
  if (misses == 0) return 0;
  const double rate = rateOf(misses, occurrences);
  if (rate < 2) return 1;
  if (rate < 5) return 2;
  if (rate < 10) return 3;
  return 4;
}

// Rounds to the nearest unit by doubling both sides: 33 on a scale of 100 with 20 units in full is
// 6.6, drawn as 7. The 64-bit product cannot overflow for such figures, and the clamp leaves a
// small positive speed visible as one unit.
int barUnits(std::int32_t net, std::int32_t scaleTop, int unitsPerCell) {
  if (net <= 0 || scaleTop <= 0) return 0;
  const std::int64_t full = std::int64_t{chartRows} * unitsPerCell;
  const auto units = static_cast<int>((std::int64_t{net} * full * 2 + scaleTop) / (2 * std::int64_t{scaleTop}));
  return std::clamp(units, 1, static_cast<int>(full));
}

// Rounds up to the row that holds the level: with 10 rows and a top of 100, level 60 is in row 6
// and 61 in row 7. A level above the scale gives 0. scaleTop must be positive, as build() makes
// it.
int levelRow(std::int32_t level, std::int32_t scaleTop) {
  if (level > scaleTop) return 0;
  return static_cast<int>((std::int64_t{level} * chartRows + scaleTop - 1) / scaleTop);
}

// The days run from the oldest to today in the last place; add() finds a record's day by the same
// order.
ProgressBuilder::ProgressBuilder(const LocalDateTime& today) {
  model_.today = today;
  for (int i = 0; i < chartDays; ++i)
    model_.days[static_cast<std::size_t>(i)].date = daysBefore(today, chartDays - 1 - i);
}

// Lesson states and the best copy draw on the whole history, the chart on chartDays and the week's
// figures on weekDays, so the early returns go from the widest span to the narrowest.
void ProgressBuilder::add(const HistoryRecord& record) {
  model_.empty = false;
  const bool inCourse = record.lesson >= 1 && record.lesson <= lastLesson;
  if (inCourse) model_.highestLesson = std::max(model_.highestLesson, record.lesson);

  if (record.kind == HistoryKind::lesson && inCourse) {
    LessonCell& cell = model_.lessons[static_cast<std::size_t>(record.lesson)];
    // A finished lesson stays finished: a later failed attempt changes neither its state nor
    // bestNet, which takes passing runs alone.
    if (record.accuracyHundredths >= passingAccuracy) {
      cell.state = LessonState::finished;
      cell.bestNet = std::max(cell.bestNet, record.netPerMinute);
    } else if (cell.state == LessonState::notYet) {
      cell.state = LessonState::typed;
    }
  }

  if (record.kind == HistoryKind::exam) {
    BestCopy& best = model_.bestCopy;
    // On equal speed the record added later wins, so the order of the calls matters. The first
    // exam is taken whatever its speed.
    if (!best.any || record.netPerMinute >= best.netPerMinute) {
      best.any = true;
      best.time = record.time;
      best.name = record.name;
      best.seconds = record.seconds;
      best.netPerMinute = record.netPerMinute;
      best.errorHundredths = errorHundredths(record.errors, record.grossStrokes);
      // A copy under ten minutes can be the best but gets level and grade 0.
      best.judged = record.seconds >= 600;
      best.level = best.judged ? examLevel(best.netPerMinute, best.errorHundredths) : 0;
      best.grade = best.judged ? examGrade(best.netPerMinute, best.errorHundredths) : 0;
    }
  }

  // A record dated after today has a negative age and is left out, as its index would lie past the
  // last day.
  const int age = daysBetween(record.time, model_.today);
  if (age < 0 || age >= chartDays) return;
  ChartDay& day = model_.days[static_cast<std::size_t>(chartDays - 1 - age)];
  day.seconds += record.seconds;
  // The accuracy shown for a day is that of its fastest run, not an average.
  if (record.netPerMinute > day.bestNet) {
    day.bestNet = record.netPerMinute;
    day.accuracyHundredths = record.accuracyHundredths;
  }
  if (age >= weekDays) return;

  WeekFigures& week = model_.week;
  week.seconds += record.seconds;
  if (record.kind == HistoryKind::lesson) ++week.lessons;
  week.typedChars += record.typedChars;
  week.errors += record.errors;
  // Slot 0 gathers the typing outside the course, which build() weighs with the shares at index 0.
  weekTypedByLesson_[inCourse ? static_cast<std::size_t>(record.lesson) : 0] += record.typedChars;
  for (const RecordMiss& miss : record.misses) {
    const std::uint8_t character = byteOf(miss.character);
    if (character == 0 || miss.count <= 0) continue;
    model_.misses[character] += miss.count;
    const std::uint8_t instead = byteOf(miss.typedInstead);
    // A miss whose wrong character has no byte still counts as a miss; it just names no pair.
    if (instead != 0) typedInstead_[{character, instead}] += miss.count;
  }
}

// Works on a copy of the model, so a second call does not add the occurrences twice and more
// records may follow.
ProgressModel ProgressBuilder::build(const CourseShares& shares) {
  ProgressModel model = model_;
  std::int32_t highest = 0;
  for (const ChartDay& day : model.days) highest = std::max(highest, day.bestNet);
  // Rounds the best speed up to a multiple of 50, at least 50: 123 gives 150, and 150 stays.
  model.scaleTop = std::max<std::int32_t>(50, (highest + 49) / 50 * 50);

  WeekFigures& week = model.week;
  if (week.typedChars > 0) {
    // 400 characters with 6 errors give 9850, or 98.50 %; more errors than characters give 0.
    const std::int64_t right = std::max<std::int64_t>(0, week.typedChars - week.errors);
    week.accuracyHundredths = static_cast<std::int32_t>(right * 10000 / week.typedChars);
  }

  for (std::size_t lesson = 0; lesson < weekTypedByLesson_.size(); ++lesson) {
    const auto typed = static_cast<double>(weekTypedByLesson_[lesson]);
    if (typed <= 0) continue;
    // 1000 characters typed in a lesson where a letter's share is 0.03 add 30 occurrences.
    for (std::size_t c = 0; c < 256; ++c) model.occurrences[c] += typed * shares.ofLesson[lesson][c];
  }

  // The worst: the highest rate first, then the most misses, then the lower byte.
  std::array<WorstKey, 256> candidates{};
  int count = 0;
  for (int c = 0; c < 256; ++c) {
    const std::int32_t misses = model.misses[static_cast<std::size_t>(c)];
    if (misses == 0) continue;
    const double rate = rateOf(misses, model.occurrences[static_cast<std::size_t>(c)]);
    candidates[static_cast<std::size_t>(count++)] = WorstKey{static_cast<std::uint8_t>(c), rate, misses, 0};
  }
  // The candidates were filled in byte order and the sort is stable, which settles full ties.
  // Rates compare exactly because both were rounded to a tenth: 12.34 and 12.29 tie at 12.3, and
  // the misses decide.
  std::stable_sort(candidates.begin(), candidates.begin() + count, [](const WorstKey& a, const WorstKey& b) {
    if (a.rate != b.rate) return a.rate > b.rate;
    return a.misses > b.misses;
  });
  model.worstCount = std::min(count, worstKeyCount);
  for (int i = 0; i < model.worstCount; ++i) {
    WorstKey worst = candidates[static_cast<std::size_t>(i)];
    std::int32_t most = 0;
    for (const auto& [pair, times] : typedInstead_) {
      // On equal counts the pair met first stays; with no pair recorded typedInstead remains 0,
      // which the heat map prints as "?".
      if (pair.first == worst.character && times > most) {
        most = times;
        worst.typedInstead = pair.second;
      }
    }
    model.worst[static_cast<std::size_t>(i)] = worst;
  }
  return model;
}

}  // namespace tukej
