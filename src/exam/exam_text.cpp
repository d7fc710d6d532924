// Reading an exam text or a copy whole and finding its title.
#include "exam/exam_text.hpp"

#include <cstring>

namespace tukej {

// Appends the file piece by piece through a fixed buffer. On failed or tooLong, text keeps what
// was read so far, so only a result of read makes it usable.
TextRead readWholeText(platform::TextFile& file, std::string& text) {
  text.clear();
  char buffer[4096];
  while (!file.atEnd() && !file.failed()) {
    // An empty string here means a read that stores nothing appends nothing.
    buffer[0] = 0;
    file.readLine(buffer, sizeof buffer);
    text.append(buffer, std::strlen(buffer));
    if (text.size() > examTextLimit) return TextRead::tooLong;
  }
  if (file.failed()) return TextRead::failed;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return TextRead::read;
}

ExamText splitTitle(std::string text) {
  ExamText exam;
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd != std::string::npos && firstEnd + 1 < text.size() && text[firstEnd + 1] == '\n') {
    exam.title = text.substr(0, firstEnd);
    // Further empty lines are skipped too: "T\n\n\nB" gives title "T" and body "B".
    std::size_t bodyBegin = firstEnd + 1;
    while (bodyBegin < text.size() && text[bodyBegin] == '\n') ++bodyBegin;
    exam.body = text.substr(bodyBegin);
  } else {
    exam.body = std::move(text);
  }
  return exam;
}

}  // namespace tukej
