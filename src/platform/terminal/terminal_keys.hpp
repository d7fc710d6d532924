// Turns the bytes the terminal sends into our key codes: escape sequences taken whole (a known one
// as its scan code * 256, any other as no key), UTF-8 assembled into characters, characters into
// code page 852 bytes. Times are milliseconds of a steady clock, passed in by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/types.hpp"

namespace tukej::platform {

// One typed character (a Unicode code point, possibly malformed) as a key. No value for a zero
// byte, which would read as the start of an extended key.
std::optional<KeyCode> decodeCharacter(std::uint32_t value);

// Assembles characters from UTF-8 bytes, one byte at a time. A malformed or overlong sequence
// gives U+FFFD (a character without a code page 852 byte), and a byte that breaks a sequence
// starts afresh, so the key typed after it is not lost.
class Utf8Assembler {
 public:
  // Feeds one byte; writes the characters it completes (none, one, or U+FFFD and one) to out
  // and returns their count.
  int feed(std::uint8_t byte, char32_t out[2]);
  // Drops a sequence left open; true when there was one (it stands for U+FFFD).
  bool abandon();

 private:
  int startSequence(std::uint8_t byte, char32_t* out);

  int pending_ = 0;  // continuation bytes still to come
  char32_t partial_ = 0;
  char32_t smallest_ = 0;  // the least code point the sequence's length may stand for
};

// The key decoder, a state machine in bytes: an Esc byte starts a sequence, which is taken whole
// once it is complete (a CSI or SS3 sequence up to its final byte, an X10 mouse report with its
// three bytes, or Esc with one character) and gives its key when it is a known one, no key
// otherwise. A sequence still partial escapeTimeMs after its Esc ends as it stands: a lone Esc is
// the Esc key, anything longer no key. Every other byte is typed text.
class KeyDecoder {
 public:
  static constexpr std::int64_t escapeTimeMs = 25;
  // A sequence longer than this is no key the terminal sends: it is dropped.
  static constexpr std::size_t longestSequence = 64;

  // utf8: the terminal sends UTF-8; otherwise every byte above 0x7F is a character code page 852
  // does not hold. The usual xterm sequences are known from the start.
  explicit KeyDecoder(bool utf8);

  // Adds the terminal's own sequence for key (from terminfo). One that does not begin with Esc is
  // ignored: a single byte is read as typed text.
  void addSequence(std::string_view bytes, KeyCode key);

  // Takes one byte that arrived at atMs and appends the keys it completes to keys.
  void feed(std::uint8_t byte, std::int64_t atMs, std::deque<KeyCode>& keys);
  // When a partial sequence stops waiting for more bytes, if one waits.
  std::optional<std::int64_t> deadline() const;
  // Ends a partial sequence whose deadline has come by nowMs, appending its key if it has one.
  void expire(std::int64_t nowMs, std::deque<KeyCode>& keys);

 private:
  // How much of the sequence is complete: 0 while it may go on, else its length.
  std::size_t completeLength(std::string_view sequence) const;
  // The key of a whole sequence, if it is a known one.
  std::optional<KeyCode> knownKey(std::string_view sequence) const;
  bool startsAKnownSequence(std::string_view sequence) const;
  void takeText(std::uint8_t byte, std::deque<KeyCode>& keys);
  // Ends the sequence after length bytes with its key, if known; the bytes after it are read afresh.
  void endSequence(std::size_t length, std::int64_t atMs, std::deque<KeyCode>& keys);

  bool utf8_;
  Utf8Assembler assembler_;
  std::vector<std::pair<std::string, KeyCode>> known_;
  std::string sequence_;  // the sequence being read, from its Esc on
  std::int64_t sequenceStartMs_ = 0;
};

}  // namespace tukej::platform
