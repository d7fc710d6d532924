// The exam copy from the choice screen to the result screen: the copy typed against the clock
// without any verdict on a key, graded word by word when it ends, its result shown and added to
// the run's summary and the history.
#pragma once

#include "app/exam_choice.hpp"
#include "app/exam_result.hpp"
#include "app/history_keeper.hpp"
#include "coach/run_summary.hpp"
#include "exam/exam_copy.hpp"
#include "platform/platform.hpp"

namespace tukej {

// The result of a copy that ended: graded, its figures complete. seconds is the time the copy
// ran, used for a copy that ended before its length.
ExamResult finishCopy(const ExamSetup& setup, const ExamCopy& copy, ExamEnd end, std::int32_t seconds, Layout layout);

// Where a finished copy's result goes on to: the run's summary and the learner's history.
struct ExamRecords {
  RunSummary& summary;
  HistoryKeeper& history;
};

// The one place a finished copy's result goes on from: the run's summary, as "opis: TITLE", and
// the history, as an exam record.
void recordFinishedCopy(const ExamResult& result, std::size_t copyLength, Layout layout, const LocalDateTime& now,
                        const ExamRecords& records);

// The choice screen, the copy and the result; returns when the learner goes back to the menu.
void runExam(platform::Platform& platform, Layout layout, const char* dataDirectory, const ExamRecords& records);

}  // namespace tukej
