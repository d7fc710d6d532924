// Fuzz target of a learner's file read with UTF-8 detection: the lines read in pieces, across the
// end of the read-ahead, must join into what the converter makes of the whole file at once.
// The first input byte places the text across the read-ahead's end (0: at the file's start), the
// second picks the line buffer's size; the rest is the file, NUL bytes taken as '@', read from memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_file.hpp"
#include "platform/utf8_text.hpp"

namespace {

using tukej::platform::TextFile;
using tukej::platform::Utf8Step;

void require(bool condition) {
  if (!condition) std::abort();
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The file (padding ASCII bytes, then input) converted in one go: detection on what of the input
// lies in the prefix (ASCII padding changes no verdict), the input up to a Ctrl-Z, characters with
// the marks that follow them, carriage returns dropped.
std::string convertedWhole(const std::string& file, std::size_t padding) {
  const std::string input = file.substr(padding);
  const std::string text = input.substr(0, input.find('\x1A'));
  // After the padding a byte order mark no longer opens the file: one ASCII byte stands for it.
  const std::string judged = (padding > 0 ? "\n" : "") + text;
  const std::size_t inPrefix = std::min(judged.size(), TextFile::readAheadSize - padding + (padding > 0 ? 1 : 0));
  const bool fileGoesOn = padding + text.size() >= TextFile::readAheadSize;  // a full prefix without a Ctrl-Z
  std::string out;
  if (!tukej::platform::isUtf8Text(bytesOf(judged), inPrefix, fileGoesOn)) {
    out = text;
  } else {
    const unsigned char* bytes = bytesOf(text);
    for (std::size_t i = 0; i < text.size();) {
      const Utf8Step step = tukej::platform::decodeUtf8(bytes + i, text.size() - i);
      i += step.length;
      char32_t c = step.kind == Utf8Step::Kind::character ? step.codePoint : U'?';
      while (i < text.size()) {
        const Utf8Step mark = tukej::platform::decodeUtf8(bytes + i, text.size() - i);
        if (mark.kind != Utf8Step::Kind::character || !tukej::platform::isCombiningMark(mark.codePoint)) break;
        i += mark.length;
        c = tukej::platform::composeWithMark(c, mark.codePoint);
      }
      char converted[tukej::platform::maxCp852Bytes];
      out.append(converted, tukej::platform::toCp852(c, converted));
    }
  }
  std::erase(out, '\r');
  return file.substr(0, padding) + out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t before = data[0];
  const std::size_t bufferSize = 2 + data[1] % 299;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::replace(text.begin(), text.end(), '\0', '@');
  const std::size_t padding = before > 0 ? TextFile::readAheadSize - before : 0;
  std::string file = padding > 0 ? std::string(padding - 1, 'a') + "\n" + text : text;

  TextFile learnerFile;
  learnerFile.openBytes(file.data(), file.size(), TextFile::Encoding::detect);
  // The padding's line is read in one piece, so that an input's time goes to its own text, which
  // is read in pieces of the chosen size across the read-ahead's end.
  std::vector<char> buffer(std::max(bufferSize, padding + 1));
  std::string joined;
  for (std::size_t reads = 0; !learnerFile.atEnd(); ++reads) {
    require(reads <= file.size() + 1 && !learnerFile.failed());
    const std::size_t pieceSize = reads == 0 && padding > 0 ? padding + 1 : bufferSize;
    buffer[0] = '\0';
    learnerFile.readLine(buffer.data(), pieceSize);
    const std::size_t length = std::strlen(buffer.data());
    // A piece is a line with its line feed, a full buffer, or the file's last piece.
    require(length < pieceSize);
    require(length == 0 || buffer[length - 1] == '\n' || length == pieceSize - 1 || learnerFile.atEnd());
    require(std::memchr(buffer.data(), '\x1A', length) == nullptr);
    joined.append(buffer.data(), length);
  }
  require(joined == convertedWhole(file, padding));
  return 0;
}
