// Text split at blanks: the runs of bytes between spaces and tabs, as the drill takes a lesson's
// words and the exam a model line's words.
#pragma once

#include <cstddef>
#include <string_view>

namespace tukej::platform {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls take(begin, end) for each run of bytes between blanks in text[begin, end).
template <typename Take>
void eachBlankSeparatedRun(std::string_view text, std::size_t begin, std::size_t end, Take take) {
  std::size_t at = begin;
  while (at < end) {
    while (at < end && isBlank(text[at])) ++at;
    const std::size_t start = at;
    while (at < end && !isBlank(text[at])) ++at;
    if (at > start) take(start, at);
  }
}

}  // namespace tukej::platform
