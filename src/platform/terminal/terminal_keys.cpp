// Key decoding: the escape-sequence state machine with its table of known sequences, typed
// Unicode characters to our key codes, and the UTF-8 assembler.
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

int Utf8Assembler::feed(std::uint8_t byte, char32_t out[2]) {
  if (pending_ == 0) return startSequence(byte, out);
  if ((byte & 0xC0) != 0x80) {
    pending_ = 0;
    out[0] = U'\uFFFD';
    return 1 + startSequence(byte, out + 1);
  }
  partial_ = (partial_ << 6) | (byte & 0x3F);
  if (--pending_ > 0) return 0;
  const bool valid = partial_ >= smallest_ && partial_ <= 0x10FFFF && (partial_ < 0xD800 || partial_ > 0xDFFF);
  out[0] = valid ? partial_ : U'\uFFFD';
  return 1;
}

bool Utf8Assembler::abandon() {
  const bool open = pending_ > 0;
  pending_ = 0;
  return open;
}

int Utf8Assembler::startSequence(std::uint8_t byte, char32_t* out) {
  if (byte < 0x80) {
    out[0] = byte;
    return 1;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    pending_ = 1;
    partial_ = byte & 0x1F;
    smallest_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = 2;
    partial_ = byte & 0x0F;
    smallest_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = 3;
    partial_ = byte & 0x07;
    smallest_ = 0x10000;
  } else {
    out[0] = U'\uFFFD';  // a continuation byte without a lead, or a byte UTF-8 never uses
    return 1;
  }
  return 0;
}

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {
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
      takeText(byte, keys);
      return;
    }
    if (assembler_.abandon()) keys.push_back(unmappableByte);  // the Esc broke a character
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
  if (sequence_.empty()) return std::nullopt;
  return sequenceStartMs_ + escapeTimeMs;
}

void KeyDecoder::expire(std::int64_t nowMs, std::deque<KeyCode>& keys) {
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
  if (utf8_ && second >= 0x80) {  // Alt with a character of several bytes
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

void KeyDecoder::takeText(std::uint8_t byte, std::deque<KeyCode>& keys) {
  if (!utf8_) {
    if (const std::optional<KeyCode> key = decodeCharacter(byte < 0x80 ? byte : 0xFFFD)) keys.push_back(*key);
    return;
  }
  char32_t characters[2];
  const int count = assembler_.feed(byte, characters);
  for (int i = 0; i < count; ++i) {
    if (const std::optional<KeyCode> key = decodeCharacter(characters[i])) keys.push_back(*key);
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
