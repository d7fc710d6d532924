// The history file's line format. The file opens with a comment line naming the format and its
// version; then one line a record, its fields separated by tabs:
//   time (ISO 8601 with the offset), layout, kind, lesson number or name, seconds, typed
//   characters, gross strokes, errors, net strokes per minute, accuracy in hundredths, misses
// Misses are "ř:5:r,ů:3:u": each missed character, how often, and the key most often typed
// instead. A backslash, a tab, a line feed and a carriage return in a name or a character are
// written \\ \t \n \r. Version 1 had no misses field; its lines are read as records without misses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "history/history_record.hpp"

namespace tukej {

inline constexpr int historyVersion = 2;

// The comment line that names the format's version, with its line end.
std::string historyHeader(int version = historyVersion);

// The version a format comment line names; 0 for any other line.
int headerVersion(std::string_view line);

// Writes time as ISO 8601 with its offset ("2026-12-24T18:40:05+01:00") at the end of out.
void appendIsoTime(const LocalDateTime& time, std::string& out);

// Writes record as one line with its line end at the end of out.
void appendRecordLine(const HistoryRecord& record, std::string& out);

// Reads a record from line (without its line end), written by the format's version, or judged by
// its number of fields when version is 0. False when it is no record of that version; record may
// then hold a part of it.
bool parseRecordLine(std::string_view line, int version, HistoryRecord& record);

// A cheap look at a line as a lesson's: its lesson number and accuracy, the rest unchecked. For
// thousands of lines read before the menu shows; the lines that matter are then read whole.
bool peekLesson(std::string_view line, std::int16_t& lesson, std::int32_t& accuracyHundredths);

}  // namespace tukej
