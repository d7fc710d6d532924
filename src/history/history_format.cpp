// Writing and reading the history's lines.
#include "history/history_format.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/utf8_text.hpp"

namespace tukej {

namespace {

// Writes history records as lines of tab-separated fields and reads them back. Tabs part fields
// and line feeds part records, so names and characters are escaped by appendEscaped on the way out
// and restored by unescape or takeCharacter on the way in. Numbers are read through parseNumber,
// which checks their range as well as their digits. appendRecordLine and parseRecordLine must
// agree on the order of the fields, and peekLesson also relies on the fixed width of those before
// the kind.
constexpr std::string_view headerStart = "# tukej historie, verze ";
constexpr std::size_t version1Fields = 10;
// The eleventh field, the misses, is written even when empty, so the number of fields alone tells
// the two versions apart.
constexpr std::size_t version2Fields = 11;

// The position is the enum's value. Both names have six letters, which peekLesson needs: 25
// characters of time, a tab, six of layout and a tab put the kind at column 33.
constexpr std::string_view layoutNames[] = {"qwertz", "qwerty"};
constexpr std::string_view kindNames[] = {"lesson", "drill", "file", "exam"};

// Working byte by byte is enough for UTF-8, whose longer sequences never contain these ASCII
// bytes.
void appendEscaped(std::string_view text, std::string& out) {
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

void appendCharacter(char32_t character, std::string& out) {
  char utf8[4];
  const std::size_t length = platform::encodeUtf8(character, utf8);
  appendEscaped(std::string_view(utf8, length), out);
}

void appendNumber(std::int64_t number, std::string& out) {
  // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out of
  // room.
  char digits[24];
  char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

// Takes the escaped text up to the end of text into out; false on an unknown escape.
bool unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// A whole field of decimal digits within [low, high]. A loop of its own: the program reads every
// figure of thousands of lines before the menu shows.
bool parseNumber(std::string_view field, std::int32_t low, std::int32_t high, std::int32_t& number) {
  // Ten digits are enough for INT32_MAX and keep the sum far inside 64 bits, so it cannot overflow
  // before the range check. A sign is refused, while leading zeros pass, as the time's fields
  // need.
  if (field.empty() || field.size() > 10) return false;
  std::int64_t value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  number = static_cast<std::int32_t>(value);
  return true;
}

// The two digits at text[at], within [low, high].
bool twoDigits(std::string_view text, std::size_t at, int low, int high, std::int16_t& value) {
  std::int32_t number = 0;
  // substr throws when at lies past the end, so the caller checks the length first, as parseTime
  // does.
  if (!parseNumber(text.substr(at, 2), low, high, number)) return false;
  value = static_cast<std::int16_t>(number);
  return true;
}

// "2026-12-24T18:40:05+01:00"
bool parseTime(std::string_view field, LocalDateTime& time) {
  if (field.size() != 25 || field[4] != '-' || field[7] != '-' || field[10] != 'T' || field[13] != ':' ||
      field[16] != ':' || (field[19] != '+' && field[19] != '-') || field[22] != ':')
    return false;
  std::int32_t year = 0;
  std::int16_t offsetHours = 0;
  std::int16_t offsetMinutes = 0;
  // Seconds go up to 60 to admit a leap second.
  if (!parseNumber(field.substr(0, 4), 1, 9999, year) || !twoDigits(field, 5, 1, 12, time.month) ||
      !twoDigits(field, 8, 1, 31, time.day) || !twoDigits(field, 11, 0, 23, time.hours) ||
      !twoDigits(field, 14, 0, 59, time.minutes) || !twoDigits(field, 17, 0, 60, time.seconds) ||
      !twoDigits(field, 20, 0, 23, offsetHours) || !twoDigits(field, 23, 0, 59, offsetMinutes))
    return false;
  time.year = static_cast<std::int16_t>(year);
  const int offset = offsetHours * 60 + offsetMinutes;
  // The sign applies to hours and minutes together: "-01:30" becomes -90, not -60 + 30.
  time.utcOffsetMinutes = static_cast<std::int16_t>(field[19] == '-' ? -offset : offset);
  return true;
}

template <std::size_t N>
bool parseName(std::string_view field, const std::string_view (&names)[N], int& index) {
  for (std::size_t i = 0; i < N; ++i) {
    if (field == names[i]) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// One character, escaped or as UTF-8, taken from the front of text.
bool takeCharacter(std::string_view& text, char32_t& character) {
  if (text.empty()) return false;
  if (text.front() == '\\') {
    if (text.size() < 2) return false;
    switch (text[1]) {
      case '\\': character = U'\\'; break;
      case 't': character = U'\t'; break;
      case 'n': character = U'\n'; break;
      case 'r': character = U'\r'; break;
      default: return false;
    }
    text.remove_prefix(2);
    return true;
  }
  // An unescaped character may take several bytes; step.length tells how many to remove.
  const platform::Utf8Step step =
      platform::decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  if (step.kind != platform::Utf8Step::Kind::character) return false;
  character = step.codePoint;
  text.remove_prefix(step.length);
  return true;
}

bool takeSeparator(std::string_view& text, char separator) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

// "ř:5:r,ů:3:u": the character and the key are one character each, so a ':' or ',' among them
// needs no escape.
bool parseMisses(std::string_view field, std::vector<RecordMiss>& misses) {
  misses.clear();
  while (!field.empty()) {
    RecordMiss miss;
    // Asked for only from the second miss on, so an empty field means no misses. A comma at the
    // end is refused, because no character follows it.
    if (!misses.empty() && !takeSeparator(field, ',')) return false;
    if (!takeCharacter(field, miss.character) || !takeSeparator(field, ':')) return false;
    // The missed character is already taken, so this colon can only be the one after the count: in
    // "::2:;" the first colon is the character, 2 the count and ';' the key.
    const std::size_t digits = field.find(':');
    if (digits == std::string_view::npos || !parseNumber(field.substr(0, digits), 1, INT32_MAX, miss.count))
      return false;
    field.remove_prefix(digits + 1);
    if (!takeCharacter(field, miss.typedInstead)) return false;
    misses.push_back(miss);
  }
  return true;
}

}  // namespace

std::string historyHeader(int version) {
  std::string header(headerStart);
  appendNumber(version, header);
  header += '\n';
  return header;
}

int headerVersion(std::string_view line) {
  if (!line.starts_with(headerStart)) return 0;
  std::int32_t version = 0;
  // All that follows the opening words must be digits, so a line with anything after the number
  // gives 0.
  return parseNumber(line.substr(headerStart.size()), 1, 9999, version) ? version : 0;
}

void appendIsoTime(const LocalDateTime& t, std::string& out) {
  // The sign is split off first, because / and % would each carry it: -90 minutes is written as
  // '-', 01 and 30.
  const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
  char time[64];
  std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hours,
                t.minutes, t.seconds, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  out += time;
}

void appendRecordLine(const HistoryRecord& record, std::string& out) {
  appendIsoTime(record.time, out);
  out += '\t';
  out += layoutNames[static_cast<int>(record.layout)];
  out += '\t';
  out += kindNames[static_cast<int>(record.kind)];
  out += '\t';
  // A lesson number takes precedence; the name is written only when there is none.
  if (record.lesson > 0) appendNumber(record.lesson, out);
  else appendEscaped(record.name, out);
  // The order must match that of figures in parseRecordLine, and the accuracy must stay field 9
  // for peekLesson.
  for (const std::int32_t figure : {record.seconds, record.typedChars, record.grossStrokes, record.errors,
                                    record.netPerMinute, record.accuracyHundredths}) {
    out += '\t';
    appendNumber(figure, out);
  }
  // Written even without misses: the reader takes a line without this tab for version 1.
  out += '\t';
  for (const RecordMiss& miss : record.misses) {
    if (&miss != &record.misses.front()) out += ',';
    appendCharacter(miss.character, out);
    out += ':';
    appendNumber(miss.count, out);
    out += ':';
    appendCharacter(miss.typedInstead, out);
  }
  out += '\n';
}

bool peekLesson(std::string_view line, std::int16_t& lesson, std::int32_t& accuracyHundredths) {
  // The time and the layout have fixed widths: the kind starts at column 33.
  constexpr std::size_t kindAt = 33;
  constexpr std::string_view lessonKind = "lesson\t";
  // The length is checked first, so the fixed positions after it are within the line.
  if (line.size() < kindAt + lessonKind.size() || line[kindAt - 1] != '\t' ||
      line.substr(kindAt, lessonKind.size()) != lessonKind)
    return false;
  // The lesson, five figures and the accuracy are short: a plain walk finds their ends.
  std::size_t start = kindAt + lessonKind.size();
  std::int32_t number = 0;
  // Fields count from 0: 3 is the lesson, 4 to 8 are the figures passed over, 9 is the accuracy.
  for (int field = 3; field <= 9; ++field) {
    std::size_t end = start;
    while (end < line.size() && line[end] != '\t') ++end;
    const std::string_view value = line.substr(start, end - start);
    if (field == 3) {
      if (!parseNumber(value, 1, 999, number)) return false;
      lesson = static_cast<std::int16_t>(number);
    }
    // Comes before the test for the line's end, since in a version 1 line the accuracy is the last
    // field.
    if (field == 9) return parseNumber(value, 0, 10000, accuracyHundredths);
    if (end == line.size()) return false;
    start = end + 1;
  }
  return false;
}

bool parseRecordLine(std::string_view line, int version, HistoryRecord& record) {
  std::string_view fields[version2Fields];
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields[count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (tab == std::string_view::npos) break;
    // A tab after the eleventh field announces a twelfth, which would be written past the end of
    // fields.
    if (count == version2Fields) return false;
    start = tab + 1;
  }
  // An unknown version expects 0 fields, which no line has, so its lines are refused. Version 0
  // skips this test and accepts either count.
  const std::size_t expected = version == 1 ? version1Fields : version == 2 ? version2Fields : 0;
  if (version != 0 && count != expected) return false;
  if (count != version1Fields && count != version2Fields) return false;

  int layout = 0;
  int kind = 0;
  if (!parseTime(fields[0], record.time) || !parseName(fields[1], layoutNames, layout) ||
      !parseName(fields[2], kindNames, kind))
    return false;
  record.layout = static_cast<Layout>(layout);
  record.kind = static_cast<HistoryKind>(kind);

  // A lesson names its number; a drill its lesson's number or its file's name; the rest a name.
  const std::string_view subject = fields[3];
  std::int32_t lesson = 0;
  const bool numbered = record.kind == HistoryKind::lesson || record.kind == HistoryKind::drill;
  // The caller may pass the same record again, so what an earlier line left in it is cleared.
  record.name.clear();
  // A subject that is no number from 1 to 999 may still be a drill's name: "1000" is refused for a
  // lesson but kept as a name for a drill.
  if (numbered && parseNumber(subject, 1, 999, lesson)) {
    record.lesson = static_cast<std::int16_t>(lesson);
  } else {
    record.lesson = 0;
    if (record.kind == HistoryKind::lesson || subject.empty() || !unescape(subject, record.name)) return false;
  }

  std::int32_t* figures[] = {&record.seconds, &record.typedChars,   &record.grossStrokes,
                             &record.errors,  &record.netPerMinute, &record.accuracyHundredths};
  for (std::size_t i = 0; i < std::size(figures); ++i) {
    if (!parseNumber(fields[4 + i], 0, INT32_MAX, *figures[i])) return false;
  }
  // The loop above only bounds the figures to 32 bits; a record also needs at least one second and
  // at most 100 %, which is 10000 hundredths.
  if (record.seconds < 1 || record.accuracyHundredths > 10000) return false;
  if (count == version1Fields) {
    // Clears the misses a reused record may still hold from the line before.
    record.misses.clear();
    return true;
  }
  return parseMisses(fields[10], record.misses);
}

}  // namespace tukej
