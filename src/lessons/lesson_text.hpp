// The lesson text store: the lines of the current lesson (at most 512 of at most 80 characters),
// each kept as its bytes and a zero, one after another, and the counters the typing loop and the
// report read. One global instance; nothing is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text_file.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

struct LessonText {
  static constexpr int maxLines = 512;
  static constexpr int slotSize = 81;    // the most a stored line takes: 80 characters and a zero
  static constexpr int shownChars = 68;  // what the model line shows and the learner types
  static constexpr int wrapWidth = 67;   // the longest line a learner's file is wrapped into

  std::int16_t currentLine = 0;
  std::int16_t lineCount = 0;
  std::int32_t totalChars = 0;  // cleaned lengths before the cut to 80
  std::int32_t typedChars = 0;  // printable keys typed inside the model line

  // The stored line at index (below lineCount), ended by a zero.
  const char* line(int index) const { return text_ + lineStart_[index]; }

  // The counters zero and no line stored.
  void reset();

  // Clears the store and the hint, then reads the lesson that follows marker (a whole learner's
  // file when marker is empty, its hint then being sourceName) from an open file. Reading stops
  // at the next marker, at the end of the file, on a read error or once 512 lines are stored.
  // A learner's file is cleaned further: a tab becomes a space, other control bytes go, and a
  // line longer than wrapWidth is wrapped at its last space that fits (a longer word at wrapWidth),
  // so every character is stored once and totalChars counts what is shown. Returns whether a line
  // holding a lesson marker ended the text.
  bool loadLesson(platform::TextFile& file, const char* marker, TextBuffer& hint, const char* sourceName);

  // Cleans one piece as read and stores it when it is not empty and there is room.
  void addLine(TextBuffer line);

  // The current line, cut to 68 characters and trimmed, into buffer; its length, or 0 (buffer
  // untouched) when there is no line at currentLine.
  std::int16_t fetchCurrentLine(TextBuffer& buffer) const;

  // Step back or on by one line; the new index, 0 when there was no step (or it reached line 0).
  std::int16_t previousLine();
  std::int16_t nextLine();

  // One more printable key typed inside the model line.
  void countTypedChar();

 private:
  // The learner's file from the read position on, as loadLesson says; reading is its buffer.
  bool loadLearnerText(platform::TextFile& file, TextBuffer& reading);
  // Stores the whole lines that the learner's text in pending (used bytes) holds, all of it when
  // its line has ended; moves what waits for the rest of its line to the front and returns its length.
  std::size_t storeWrapped(char* pending, std::size_t used, bool lineEnded);
  // Stores length bytes of text as the next line when there is room: its first 80 characters, and
  // length counted in totalChars.
  void storeLine(const char* text, std::size_t length);

  // Where each stored line starts in text_, which holds them one after another, each with its
  // zero: room for 512 lines of 80. Both are left uninitialised, so a lesson writes only the pages
  // its own lines fill, not a slot of 81 bytes for each line.
  std::uint16_t lineStart_[maxLines];
  std::uint16_t textUsed_ = 0;
  char text_[maxLines * slotSize];
  static_assert(maxLines * slotSize <= 0xFFFF, "a line's start fits its 16 bits");
};

}  // namespace tukej
