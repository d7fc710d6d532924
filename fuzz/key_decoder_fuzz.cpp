// Fuzzes the terminal's key decoder: arbitrary bytes at arbitrary times must give key codes of the
// program's two shapes, an Esc key only for an Esc byte that stood alone for the escape time, and a
// decoder that is never stuck: afterwards a CSI sequence is one key at most and no Esc, and
// characters encoded as UTF-8 come out as their keys, whatever garbage was fed before them and
// whichever single-byte set stands behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/code_page.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/utf8_text.hpp"

namespace {

using tukej::KeyCode;
using tukej::platform::ByteCharset;
using tukej::platform::decodeCharacter;
using tukej::platform::encodeUtf8;
using tukej::platform::fromUnicode;
using tukej::platform::KeyDecoder;

void check(bool condition) {
  if (!condition) std::abort();
}

// An ordinary key is one byte, an extended key a scan code * 256; a zero byte is never a key.
void checkShapes(const std::deque<KeyCode>& keys) {
  for (const KeyCode key : keys) check(key != 0 && (key <= 0xFF || (key & 0xFF) == 0));
}

std::size_t escKeys(const std::deque<KeyCode>& keys) {
  std::size_t count = 0;
  for (const KeyCode key : keys) count += key == tukej::keys::esc;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto charset = static_cast<ByteCharset>(data[0] % 4);
  const std::size_t garbage = 2 + data[1] % (size - 1);
  KeyDecoder decoder(charset);
  std::deque<KeyCode> keys;

  // Garbage in pairs: a byte and the milliseconds since the byte before it.
  std::int64_t now = 0;
  std::size_t lonelyEscs = 0;
  std::vector<std::int64_t> escTimes;
  for (std::size_t i = 2; i + 1 < garbage && i + 1 < size; i += 2) {
    now += data[i + 1] % 40;
    for (const std::int64_t at : escTimes) lonelyEscs += now - at >= KeyDecoder::escapeTimeMs;
    escTimes.clear();
    decoder.feed(data[i], now, keys);
    if (data[i] == 0x1B) escTimes.push_back(now);
    if (const auto due = decoder.deadline())
      check(*due > now - KeyDecoder::escapeTimeMs && *due <= now + KeyDecoder::escapeTimeMs);
  }
  now += KeyDecoder::escapeTimeMs;
  lonelyEscs += escTimes.size();
  decoder.expire(now, keys);
  check(!decoder.deadline());
  checkShapes(keys);
  check(escKeys(keys) <= lonelyEscs);

  // A plain ASCII byte ends whatever character was left open.
  keys.clear();
  decoder.feed('a', now, keys);
  check(!keys.empty() && keys.back() == 'a');

  // A CSI sequence from the input's bytes, taken whole: at most one key, no Esc, nothing left open.
  keys.clear();
  const std::size_t csiEnd = garbage + (size > garbage ? data[garbage] % 8 : 0);
  decoder.feed(0x1B, now, keys);
  decoder.feed('[', now, keys);
  decoder.feed('1', now, keys);  // a parameter, so that no final byte makes an X10 mouse report
  for (std::size_t i = garbage + 1; i < csiEnd && i < size; ++i) decoder.feed(0x30 + data[i] % 0x10, now, keys);
  decoder.feed(static_cast<std::uint8_t>(0x40 + data[size - 1] % 0x3F), now, keys);
  check(!decoder.deadline() && keys.size() <= 1 && escKeys(keys) == 0);
  checkShapes(keys);

  // Valid characters round-trip; with a single-byte set, those code page 852 holds.
  for (std::size_t i = csiEnd; i + 2 < size; i += 3) {
    char32_t c = (static_cast<char32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2]) % 0x110000;
    if ((c >= 0xD800 && c <= 0xDFFF) || c == 0x1B || c == 0) c = U'?';  // no character, or a sequence's start
    if (charset != ByteCharset::none && fromUnicode(c) < 0) continue;
    char bytes[4];
    const std::size_t length = encodeUtf8(c, bytes);
    keys.clear();
    for (std::size_t b = 0; b < length; ++b) decoder.feed(static_cast<std::uint8_t>(bytes[b]), now, keys);
    check(keys.size() == 1 && keys.front() == *decodeCharacter(c));
  }
  return 0;
}
