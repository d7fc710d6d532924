// The lesson loader and text store: finds a lesson in a text file, cleans its lines into the store
// and steps through them. Lines are code page 852 bytes; indices count from 0.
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

// A byte of a learner's text that no one can type: the control bytes, the line ends among them.
bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Appends a piece of a learner's file to its line's text at pending + used: a tab as a space,
// no other control byte, and no blank to open a line. Returns the new length.
std::size_t appendLearnerPiece(char* pending, std::size_t used, const char* piece) {
  for (const char* p = piece; *p != '\0'; ++p) {
    const char c = *p == '\t' ? ' ' : *p;
    if (isControl(c) || (c == ' ' && used == 0)) continue;
    pending[used++] = c;
  }
  return used;
}

// The length of text without the blanks at its end.
std::size_t withoutTrailingBlanks(const char* text, std::size_t length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

}  // namespace

void LessonText::reset() {
  textUsed_ = 0;
  currentLine = 0;
  lineCount = 0;
  totalChars = 0;
  typedChars = 0;
}

bool LessonText::loadLesson(platform::TextFile& file, const char* marker, TextBuffer& hint, const char* sourceName) {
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
    if (file.atEnd() || file.failed()) return false;
    // The hint goes in as read: its line feed stays when it fits, and a longer line runs on as text.
    file.readLine(hint.text, hint.capacity);
  } else {
    hint.assign(sourceName);
    return loadLearnerText(file, reading);
  }

  // The read that reaches the end delivers the last piece, if any; a full store takes no more.
  do {
    reading.clear();
    file.skipEmptyLines();  // empty lines are not stored
    file.readLine(reading.text, reading.capacity);
    if (reading.find(anyMarker) >= 0) return true;
    addLine(reading);
  } while (!file.atEnd() && !file.failed() && lineCount < maxLines);
  return false;
}

bool LessonText::loadLearnerText(platform::TextFile& file, TextBuffer& reading) {
  // A line's text not yet stored (less than wrapWidth once a piece is taken) and the next piece.
  char pending[readingCapacity + wrapWidth];
  std::size_t used = 0;
  do {
    reading.clear();
    file.skipEmptyLines();
    file.readLine(reading.text, reading.capacity);
    if (reading.find(anyMarker) >= 0) {
      storeWrapped(pending, used, true);
      return true;
    }
    // A piece without its line feed is cut from a longer line, unless the file ends with it.
    const bool lineEnded = reading.lastChar() == '\n' || file.atEnd() || file.failed();
    used = storeWrapped(pending, appendLearnerPiece(pending, used, reading.text), lineEnded);
  } while (!file.atEnd() && !file.failed() && lineCount < maxLines);
  return false;
}

std::size_t LessonText::storeWrapped(char* pending, std::size_t used, bool lineEnded) {
  std::size_t start = 0;
  while (used - start > static_cast<std::size_t>(wrapWidth)) {
    // The last space that leaves at most wrapWidth characters before it; a longer word is cut.
    const char* text = pending + start;
    std::size_t cut = wrapWidth;
    for (std::size_t at = wrapWidth; at > 0; --at) {
      if (text[at] == ' ') {
        cut = at;
        break;
      }
    }
    storeLine(text, withoutTrailingBlanks(text, cut));
    start += cut;
    while (start < used && pending[start] == ' ') ++start;
  }
  if (lineEnded) {
    storeLine(pending + start, withoutTrailingBlanks(pending + start, used - start));
    return 0;
  }
  std::memmove(pending, pending + start, used - start);
  return used - start;
}

void LessonText::addLine(TextBuffer line) {
  // Trimming before the line ends go keeps the blanks that stand before a line feed.
  line.trim();
  while (isLineEnd(line.lastChar())) line.setLastChar('\0');
  storeLine(line.text, line.length());
}

void LessonText::storeLine(const char* text, std::size_t length) {
  if (length == 0 || lineCount >= maxLines) return;
  const std::size_t kept = std::min<std::size_t>(length, slotSize - 1);
  char* const stored = text_ + textUsed_;
  std::memcpy(stored, text, kept);
  stored[kept] = '\0';
  lineStart_[lineCount] = textUsed_;
  textUsed_ = static_cast<std::uint16_t>(textUsed_ + kept + 1);
  ++lineCount;
  totalChars += static_cast<std::int32_t>(length);
}

std::int16_t LessonText::fetchCurrentLine(TextBuffer& buffer) const {
  if (currentLine >= lineCount) return 0;
  buffer.assign(line(currentLine));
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
