// TextBuffer::replaceAll: a copy of the text with every occurrence of a pattern replaced, cut at the
// destination's capacity. Into this buffer itself it works in place and gives the same result.
#include <algorithm>
#include <cstring>

#include "text/text_buffer.hpp"

namespace tukej {

namespace {

// The source text, the pattern and the replacement with their lengths.
struct Replacement {
  const char* source;
  std::size_t sourceLength;
  const char* pattern;
  std::size_t patternLength;
  const char* replacement;
  std::size_t replacementLength;

  bool matchesAt(std::size_t i) const {
    return patternLength > 0 && i + patternLength <= sourceLength &&
           std::memcmp(source + i, pattern, patternLength) == 0;
  }

  // The start of the last occurrence that begins before end, found left to right as the copy
  // finds them; end when there is none.
  std::size_t lastMatchBefore(std::size_t end) const {
    std::size_t last = end;
    for (std::size_t i = 0; i < end;) {
      if (matchesAt(i)) {
        last = i;
        i += patternLength;
      } else {
        ++i;
      }
    }
    return last;
  }
};

// Where the copy stops: characters written, source characters used, occurrences counted.
struct CopyExtent {
  std::size_t written = 0;
  std::size_t used = 0;
  std::size_t found = 0;
};

// Copies left to right into out (which may be the source itself when the replacement is no longer
// than the pattern: the writing then never overtakes the reading).
CopyExtent copyForward(const Replacement& r, char* out, std::size_t room) {
  CopyExtent e;
  while (e.used < r.sourceLength && e.written < room) {
    if (r.matchesAt(e.used)) {
      const std::size_t n = std::min(r.replacementLength, room - e.written);
      std::memmove(out + e.written, r.replacement, n);
      e.written += n;
      e.used += r.patternLength;
      ++e.found;
    } else {
      out[e.written++] = r.source[e.used++];
    }
  }
  return e;
}

// Measures the copy without writing it.
CopyExtent measure(const Replacement& r, std::size_t room) {
  CopyExtent e;
  while (e.used < r.sourceLength && e.written < room) {
    if (r.matchesAt(e.used)) {
      e.written += std::min(r.replacementLength, room - e.written);
      e.used += r.patternLength;
      ++e.found;
    } else {
      ++e.written;
      ++e.used;
    }
  }
  return e;
}

// In place with a replacement longer than the pattern: the text grows, so it is rebuilt from its end,
// occurrence by occurrence, each moved to its final place before anything left of it is touched.
void growInPlace(const Replacement& r, char* text, const CopyExtent& e) {
  const std::size_t growth = r.replacementLength - r.patternLength;
  std::size_t usedEnd = e.used;
  for (std::size_t k = e.found; k > 0; --k) {
    const std::size_t match = r.lastMatchBefore(usedEnd);
    const std::size_t outMatch = match + (k - 1) * growth;
    const std::size_t tail = usedEnd - (match + r.patternLength);
    std::memmove(text + outMatch + r.replacementLength, text + match + r.patternLength, tail);
    std::memcpy(text + outMatch, r.replacement, std::min(r.replacementLength, e.written - outMatch));
    usedEnd = match;
  }
}

}  // namespace

std::int16_t TextBuffer::replaceAll(TextBuffer& destination, const char* pattern, const char* replacement) {
  const Replacement r{text, length(), pattern, std::strlen(pattern), replacement, std::strlen(replacement)};
  const std::size_t room = destination.capacity;
  CopyExtent e;
  if (destination.text != text || r.replacementLength <= r.patternLength) {
    e = copyForward(r, destination.text, room);
  } else {
    e = measure(r, room);
    growInPlace(r, text, e);
  }
  destination.text[e.written] = '\0';
  setCursor(cursor);
  return static_cast<std::int16_t>(e.found);
}

}  // namespace tukej
