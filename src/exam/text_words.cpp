// Splitting the model and the copy into words with the gaps between them.
#include "exam/text_words.hpp"

#include "platform/blank_runs.hpp"

namespace tukej {

namespace {

using platform::isBlank;

// Cuts a text into words, each kept as an offset, a length, a hash of its bytes and the gap before
// it. The bytes stay in the caller's text, which must outlive the result. modelWords goes line by
// line, because it also records each line's words and the empty lines between paragraphs;
// copyWords walks the text in one run, where a line end is just a kind of gap. Both build words
// through wordAt, so equal words get equal hashes on either side.
std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

Word wordAt(std::string_view text, std::size_t begin, std::size_t end, Gap gap) {
  return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin),
          hashOf(text.substr(begin, end - begin)), gap};
}

}  // namespace

ModelWords modelWords(std::string_view text) {
  ModelWords model;
  model.text = text;
  // Stays set over several empty lines until a line with words comes; only that line's first word
  // then gets Gap::paragraph.
  bool emptyLineSince = false;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const auto firstWord = static_cast<std::uint32_t>(model.words.size());
    platform::eachBlankSeparatedRun(text, begin, end, [&](std::size_t start, std::size_t stop) {
      const Gap gap = model.words.empty()                                 ? Gap::start
                      : emptyLineSince && model.words.size() == firstWord ? Gap::paragraph
                                                                          : Gap::space;
      model.words.push_back(wordAt(text, start, stop, gap));
    });
    const auto count = static_cast<std::uint32_t>(model.words.size()) - firstWord;
    if (count > 0) {
      model.lines.push_back({firstWord, count});
      emptyLineSince = false;
    } else {
      emptyLineSince = true;
    }
    begin = end + 1;
  }
  model.lineEndingAt.assign(model.words.size() + 1, -1);
  for (std::size_t line = 0; line < model.lines.size(); ++line) {
    const ModelWords::Line& span = model.lines[line];
    model.lineEndingAt[span.firstWord + span.wordCount] = static_cast<std::int32_t>(line);
  }
  return model;
}

CopyWords copyWords(std::string_view text) {
  CopyWords copy;
  copy.text = text;
  std::size_t at = 0;
  while (at < text.size()) {
    int spaces = 0;
    bool lineEnd = false;
    for (; at < text.size() && (isBlank(text[at]) || text[at] == '\n'); ++at) {
      if (text[at] == '\n') lineEnd = true;
      else ++spaces;
    }
    const std::size_t start = at;
    while (at < text.size() && !isBlank(text[at]) && text[at] != '\n') ++at;
    // Only blanks and line ends were left, and a gap with no word after it is dropped.
    if (at == start) break;
    // A line end outranks the spaces around it, however many there are.
    const Gap gap = copy.words.empty() ? Gap::start
                    : lineEnd          ? Gap::paragraph
                    : spaces > 1       ? Gap::doubleSpace
                                       : Gap::space;
    copy.words.push_back(wordAt(text, start, at, gap));
  }
  copy.endsInsideWord = !text.empty() && !isBlank(text.back()) && text.back() != '\n';
  return copy;
}

}  // namespace tukej
