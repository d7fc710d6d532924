// Fuzz target of the lesson loader: the input, read from memory as a lesson file, is loaded once
// as a built-in lesson (behind a marker) and once as a learner's own file; the store's invariants
// must hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lessons/lesson_text.hpp"
#include "text/text_storage.hpp"

namespace {

tukej::LessonText store;

void require(bool condition) {
  if (!condition) std::abort();
}

// Whatever the file held: non-empty lines of at most 80 characters without leading blanks, each
// apart from the others, a bounded hint; a learner's file in wrapped lines without control bytes or
// trailing blanks, counted exactly.
void checkStore(const tukej::TextBuffer& hint, std::size_t hintLimit, bool learner) {
  require(store.lineCount >= 0 && store.lineCount <= tukej::LessonText::maxLines);
  require(store.currentLine == 0 && store.typedChars == 0);
  int storedChars = 0;
  for (int i = 0; i < store.lineCount; ++i) {
    const char* stored = store.line(i);
    const std::size_t length = strnlen(stored, tukej::LessonText::slotSize);
    require(length > 0 && length < tukej::LessonText::slotSize && stored[0] != ' ' && stored[0] != '\t');
    // Each line lies after the one before it, whole: none runs into another.
    if (i > 0) require(stored == store.line(i - 1) + std::strlen(store.line(i - 1)) + 1);
    storedChars += static_cast<int>(length);
    if (learner) {
      require(length <= tukej::LessonText::wrapWidth && stored[length - 1] != ' ');
      for (std::size_t j = 0; j < length; ++j)
        require(static_cast<unsigned char>(stored[j]) >= 0x20 && stored[j] != 0x7F);
    }
  }
  require(store.totalChars >= std::min(storedChars, 32767));
  if (learner) require(store.totalChars == std::min(storedChars, 32767));
  require(std::strlen(hint.text) <= hintLimit);

  char lineStorage[81];
  tukej::TextBuffer line(lineStorage, 80);
  for (int i = 0; i < store.lineCount; ++i) {
    const std::int16_t length = store.fetchCurrentLine(line);
    require(length >= 1 && length <= tukej::LessonText::shownChars);
    require(store.nextLine() == (i + 1 < store.lineCount ? i + 1 : 0));
  }
}

void loadOnce(const std::uint8_t* data, std::size_t size, const char* marker, std::size_t hintLimit) {
  tukej::platform::TextFile file;
  file.openBytes(data, size);
  tukej::TextStorage<80> hint;
  store.loadLesson(file, marker, hint.buffer, "vlastni.txt");
  checkStore(hint.buffer, hintLimit, marker[0] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loadOnce(data, size, "$LEKCE:07", 79);
  loadOnce(data, size, "", 80);
  return 0;
}
