// Key decoding: the escape-sequence state machine with its table of known sequences, typed
// Unicode characters to our key codes, and text bytes into characters.
#include "platform/terminal/terminal_keys.hpp"

#include <algorithm>

#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::platform {
namespace {

constexpr std::uint8_t escByte = 0x1B;

struct KnownSequence {
  const char* bytes;
  KeyCode key;
};

// What xterm and its kin send in either cursor mode, and the keypad in application mode, which
// types its characters. The terminal's own terminfo strings are added to these.
// clang-format off
constexpr KnownSequence xtermSequences[] = {
    {"\x1b[A", keys::up}, {"\x1b[B", keys::down}, {"\x1b[C", keys::right}, {"\x1b[D", keys::left},
    {"\x1b[H", keys::home}, {"\x1b[F", keys::end}, {"\x1bOA", keys::up}, {"\x1bOB", keys::down},
    {"\x1bOC", keys::right}, {"\x1bOD", keys::left}, {"\x1bOH", keys::home}, {"\x1bOF", keys::end},
    {"\x1b[1~", keys::home}, {"\x1b[2~", keys::insert}, {"\x1b[3~", keys::del}, {"\x1b[4~", keys::end},
    {"\x1b[5~", keys::pageUp}, {"\x1b[6~", keys::pageDown}, {"\x1b[7~", keys::home}, {"\x1b[8~", keys::end},
    {"\x1bOP", keys::f1}, {"\x1bOQ", keys::f2}, {"\x1bOR", keys::f3}, {"\x1bOS", keys::f4},
    {"\x1b[11~", keys::f1}, {"\x1b[12~", keys::f2}, {"\x1b[13~", keys::f3},
    {"\x1b[14~", keys::f4}, {"\x1b[15~", keys::f5}, {"\x1b[17~", keys::f6},
    {"\x1b[18~", keys::f7}, {"\x1b[19~", keys::f8}, {"\x1b[20~", keys::f9},
    {"\x1b[21~", keys::f10}, {"\x1b[23~", keys::f11}, {"\x1b[24~", keys::f12},
    {"\x1b[[A", keys::f1}, {"\x1b[[B", keys::f2}, {"\x1b[[C", keys::f3},
    {"\x1b[[D", keys::f4}, {"\x1b[[E", keys::f5},
    {"\x1bOM", keys::enter}, {"\x1bOj", '*'}, {"\x1bOk", '+'}, {"\x1bOl", ','}, {"\x1bOm", '-'},
    {"\x1bOn", '.'}, {"\x1bOo", '/'}, {"\x1bOX", '='}, {"\x1bOp", '0'}, {"\x1bOq", '1'},
    {"\x1bOr", '2'}, {"\x1bOs", '3'}, {"\x1bOt", '4'}, {"\x1bOu", '5'}, {"\x1bOv", '6'},
    {"\x1bOw", '7'}, {"\x1bOx", '8'}, {"\x1bOy", '9'},
};
// clang-format on

std::uint8_t byteAt(std::string_view bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

// A CSI sequence's length once its final byte has come, 0 before. A byte no CSI sequence holds
// ends it early, without that byte. An X10 mouse report (CSI M) carries three raw bytes after it.
std::size_t csiLength(std::string_view sequence) {
  for (std::size_t i = 2; i < sequence.size(); ++i) {
    const std::uint8_t byte = byteAt(sequence, i);
    if (byte >= 0x40 && byte <= 0x7E) {
      if (byte == 'M' && i == 2) return sequence.size() >= 6 ? 6 : 0;
      return i + 1;
    }
    if (byte < 0x20 || byte > 0x3F) return i;
  }
  return 0;
}

// The bytes a sequence that is no UTF-8 spans as the terminal sent it: its lead byte and the
// continuation bytes after it, up to the count the lead announces, so an encoded surrogate or an
// overlong form is one wrong key and the byte that broke a sequence is read afresh. 0 while more
// may come, unless whole.
std::size_t brokenLength(std::string_view bytes, bool whole) {
  const std::uint8_t lead = byteAt(bytes, 0);
  const std::size_t announced = lead < 0xC2 || lead > 0xF4 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::size_t length = 1;
  while (length < announced && length < bytes.size() && (byteAt(bytes, length) & 0xC0) == 0x80) ++length;
  const bool open = length < announced && length == bytes.size();
  return open && !whole ? 0 : length;
}

}  // namespace

std::optional<KeyCode> decodeCharacter(std::uint32_t value) {
  switch (value) {
    case 0: return std::nullopt;  // a zero byte would read as the start of an extended key
    case 0x7F: return keys::backspace;
    case '\r':
    case '\n': return keys::enter;
    default: break;
  }
  if (value < 0x20) return static_cast<KeyCode>(value);
  const bool isCodePoint = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  const int byte = isCodePoint ? fromUnicode(static_cast<char32_t>(value)) : -1;
  return static_cast<KeyCode>(byte < 0 ? unmappableByte : byte);
}

KeyDecoder::KeyDecoder(ByteCharset charset) : charset_(charset) {
  // Room once for xterm's sequences and the few terminfo adds (most of its keys are the same):
  // no copies left behind on the heap by the vector's growth.
  known_.reserve(std::size(xtermSequences) + 16);
  for (const KnownSequence& known : xtermSequences) addSequence(known.bytes, known.key);
}

void KeyDecoder::addSequence(std::string_view bytes, KeyCode key) {
  if (bytes.size() < 2 || byteAt(bytes, 0) != escByte || bytes.size() > longestSequence) return;
  const auto same = std::find_if(known_.begin(), known_.end(), [&](const auto& known) { return known.first == bytes; });
  if (same != known_.end()) same->second = key;
  else known_.emplace_back(bytes, key);
}

void KeyDecoder::feed(std::uint8_t byte, std::int64_t atMs, std::deque<KeyCode>& keys) {
  expire(atMs, keys);
  if (sequence_.empty()) {
    if (byte != escByte) {
      takeText(byte, atMs, keys);
      return;
    }
    settleText(true, keys);  // the Esc ends a character cut short
    sequence_.assign(1, static_cast<char>(byte));
    sequenceStartMs_ = atMs;
    return;
  }
  sequence_.push_back(static_cast<char>(byte));
  // The terminal's own sequences come first: one may look complete early (Esc [ [ A).
  const bool mayGoOn = startsAKnownSequence(sequence_);
  if (!mayGoOn && knownKey(sequence_)) {
    endSequence(sequence_.size(), atMs, keys);
    return;
  }
  if (mayGoOn) return;
  const std::size_t length = completeLength(sequence_);
  if (length > 0) endSequence(length, atMs, keys);
  else if (sequence_.size() >= longestSequence) endSequence(sequence_.size(), atMs, keys);
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (!text_.empty()) return textStartMs_ + escapeTimeMs;
  if (sequence_.empty()) return std::nullopt;
  return sequenceStartMs_ + escapeTimeMs;
}

void KeyDecoder::expire(std::int64_t nowMs, std::deque<KeyCode>& keys) {
  if (!text_.empty() && nowMs >= textStartMs_ + escapeTimeMs) settleText(true, keys);
  if (sequence_.empty() || nowMs < sequenceStartMs_ + escapeTimeMs) return;
  if (sequence_.size() == 1) keys.push_back(keys::esc);
  else if (const std::optional<KeyCode> key = knownKey(sequence_)) keys.push_back(*key);
  sequence_.clear();
}

std::size_t KeyDecoder::completeLength(std::string_view sequence) const {
  if (sequence.size() < 2) return 0;
  const std::uint8_t second = byteAt(sequence, 1);
  if (second == '[') return csiLength(sequence);
  if (second == 'O') {
    if (sequence.size() < 3) return 0;
    const std::uint8_t final = byteAt(sequence, 2);
    return final >= 0x20 && final < 0x7F ? 3 : 2;
  }
  if (second == escByte) {  // Alt with a key that is itself a sequence
    const std::size_t inner = completeLength(sequence.substr(1));
    return inner == 0 ? 0 : inner + 1;
  }
  if (second >= 0x80) {  // Alt with a character of several bytes
    const Utf8Step step = decodeUtf8(reinterpret_cast<const unsigned char*>(sequence.data()) + 1, sequence.size() - 1);
    return step.kind == Utf8Step::Kind::cut ? 0 : 1 + step.length;
  }
  return 2;
}

std::optional<KeyCode> KeyDecoder::knownKey(std::string_view sequence) const {
  for (const auto& [bytes, key] : known_) {
    if (bytes == sequence) return key;
  }
  return std::nullopt;
}

bool KeyDecoder::startsAKnownSequence(std::string_view sequence) const {
  return std::any_of(known_.begin(), known_.end(), [&](const auto& known) {
    return known.first.size() > sequence.size() && std::string_view(known.first).starts_with(sequence);
  });
}

void KeyDecoder::takeText(std::uint8_t byte, std::int64_t atMs, std::deque<KeyCode>& keys) {
  if (text_.empty()) {
    if (byte < 0x80) {
      if (const std::optional<KeyCode> key = decodeCharacter(byte)) keys.push_back(*key);
      return;
    }
    textStartMs_ = atMs;
  }
  text_.push_back(static_cast<char>(byte));
  settleText(false, keys);
}

bool KeyDecoder::bytesAreCharacters(std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (fromUnicode(fromByteCharset(charset_, static_cast<std::uint8_t>(text_[i]))) < 0) return false;
  }
  return charset_ != ByteCharset::none;
}

void KeyDecoder::settleText(bool whole, std::deque<KeyCode>& keys) {
  while (!text_.empty()) {
    const Utf8Step step = decodeUtf8(reinterpret_cast<const unsigned char*>(text_.data()), text_.size());
    if (step.kind == Utf8Step::Kind::cut && !whole) return;
    // Valid UTF-8 is taken as such, but for a character code page 852 lacks whose bytes are each
    // one it holds in the single-byte set (Latin-2's "Čš" is valid UTF-8 by chance).
    const bool utf8 = step.kind == Utf8Step::Kind::character &&
                      (fromUnicode(step.codePoint) >= 0 || !bytesAreCharacters(step.length));
    std::size_t taken = step.length;
    char32_t character = U'\uFFFD';  // a broken sequence (or one cut short) without a set
    if (utf8) {
      character = step.codePoint;
    } else if (charset_ != ByteCharset::none) {
      character = fromByteCharset(charset_, static_cast<std::uint8_t>(text_[0]));
      taken = 1;
    } else {
      taken = brokenLength(text_, whole);
      if (taken == 0) return;
    }
    if (const std::optional<KeyCode> key = decodeCharacter(character)) keys.push_back(*key);
    text_.erase(0, taken);
  }
}

void KeyDecoder::endSequence(std::size_t length, std::int64_t atMs, std::deque<KeyCode>& keys) {
  // The bytes after the sequence's end did not belong to it: they are read afresh.
  const std::string rest = sequence_.substr(length);
  sequence_.resize(length);
  if (const std::optional<KeyCode> key = knownKey(sequence_)) keys.push_back(*key);
  sequence_.clear();
  for (const char byte : rest) feed(static_cast<std::uint8_t>(byte), atMs, keys);
}

}  // namespace tukej::platform
