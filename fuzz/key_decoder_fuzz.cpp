// Fuzzes the terminal's key decoding: arbitrary bytes through the UTF-8 assembler and the key
// decoder must give key codes of the program's two shapes, and characters encoded as UTF-8 must
// come back out of the assembler unchanged, whatever garbage was fed before them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/terminal_keys.hpp"
#include "platform/utf8_text.hpp"

namespace {

using tukej::KeyCode;
using tukej::platform::Utf8Assembler;
using tukej::platform::decodeKey;
using tukej::platform::encodeUtf8;

// An ordinary key is one byte, an extended key a scan code * 256.
void checkKey(std::optional<KeyCode> key) {
  if (key && *key > 0xFF && (*key & 0xFF) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t garbage = data[0] % (size);
  Utf8Assembler assembler;
  char32_t out[2];

  // Arbitrary bytes: every character the assembler completes decodes to a well-formed key.
  for (std::size_t i = 1; i <= garbage && i < size; ++i) {
    const int count = assembler.feed(data[i], out);
    if (count < 0 || count > 2) std::abort();
    for (int k = 0; k < count; ++k) checkKey(decodeKey(false, out[k]));
    checkKey(decodeKey(true, data[i] * 3u));
  }

  // A plain ASCII byte ends whatever sequence was left open, then valid characters round-trip.
  int count = assembler.feed('a', out);
  if (count < 1 || out[count - 1] != U'a') std::abort();
  for (std::size_t i = garbage + 1; i + 2 < size; i += 3) {
    char32_t c = (static_cast<char32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2]) % 0x110000;
    if (c >= 0xD800 && c <= 0xDFFF) c = U'?';  // surrogates are not characters
    char bytes[4];
    const std::size_t length = encodeUtf8(c, bytes);
    for (std::size_t b = 0; b < length; ++b) {
      count = assembler.feed(static_cast<std::uint8_t>(bytes[b]), out);
      if (b + 1 < length ? count != 0 : (count != 1 || out[0] != c)) std::abort();
    }
    checkKey(decodeKey(false, c));
  }
  return 0;
}
