// The lesson loader and text store: finds a lesson in a text file, cleans its lines into the fixed
// slots and steps through them. Lines are code page 852 bytes; indices count from 0.
#include "lessons/lesson_text.hpp"

#include <algorithm>
#include <cstring>

#include "platform/limits.hpp"
#include "text/text_storage.hpp"

namespace tukej {

namespace {

constexpr const char* anyMarker = "$LEKCE:";
constexpr std::uint16_t readingCapacity = 255;  // a piece holds at most 254 characters

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void LessonText::reset() {
  // Only the used slots: the pages of the others stay untouched.
  std::memset(lines, 0, sizeof lines[0] * static_cast<std::size_t>(lineCount));
  currentLine = 0;
  lineCount = 0;
  totalChars = 0;
  typedChars = 0;
}

void LessonText::loadLesson(platform::TextFile& file, const char* marker, TextBuffer& hint, const char* sourceName) {
  TextStorage<readingCapacity> storage;
  TextBuffer& reading = storage.buffer;
  hint.clear();
  reset();

  if (marker[0] != '\0') {
    // Pass over everything up to the marker line; a read error ends the search like the file's end.
    do {
      file.skipEmptyLines();
      file.readLine(reading.text, reading.capacity);
    } while (reading.find(marker) < 0 && !file.atEnd() && !file.failed());
    if (file.atEnd() || file.failed()) return;
    // The hint goes in as read: its line feed stays when it fits, and a longer line runs on as text.
    file.readLine(hint.text, hint.capacity);
  } else {
    hint.assign(sourceName);
  }

  // The read that reaches the end delivers the last piece, if any; a full store takes no more.
  do {
    reading.clear();
    file.skipEmptyLines();  // empty lines are not stored
    file.readLine(reading.text, reading.capacity);
    if (reading.find(anyMarker) >= 0) break;
    addLine(reading);
  } while (!file.atEnd() && !file.failed() && lineCount < maxLines);
}

void LessonText::addLine(TextBuffer line) {
  // Trimming before the line ends go keeps the blanks that stand before a line feed.
  line.trim();
  while (isLineEnd(line.lastChar())) line.setLastChar('\0');
  const std::uint16_t length = line.length();
  if (length == 0 || lineCount >= maxLines) return;

  char* slot = lines[lineCount];
  const std::size_t kept = std::min<std::size_t>(length, slotSize - 1);
  std::memcpy(slot, line.text, kept);
  std::memset(slot + kept, 0, slotSize - kept);
  ++lineCount;
  totalChars += length;
}

std::int16_t LessonText::fetchCurrentLine(TextBuffer& buffer) const {
  if (currentLine >= lineCount) return 0;
  buffer.assign(lines[currentLine]);
  buffer.cutAt(shownChars);
  return static_cast<std::int16_t>(buffer.trim());
}

std::int16_t LessonText::previousLine() {
  if (currentLine <= 0) return 0;
  return --currentLine;
}

std::int16_t LessonText::nextLine() {
  if (currentLine >= lineCount - 1) return 0;
  return ++currentLine;
}

void LessonText::countTypedChar() { ++typedChars; }

}  // namespace tukej
