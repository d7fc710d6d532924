// Turns the bytes the terminal sends into our key codes: escape sequences taken whole (a known one
// as its scan code * 256, any other as no key), text bytes into characters (UTF-8 or the locale's
// single-byte set), characters into code page 852 bytes. Times are milliseconds of a steady clock, passed in by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/byte_charsets.hpp"
#include "platform/types.hpp"

namespace tukej::platform {

// One typed character (a Unicode code point, possibly malformed) as a key. No value for a zero
// byte, which would read as the start of an extended key.
std::optional<KeyCode> decodeCharacter(std::uint32_t value);

// The key decoder, a state machine in bytes: an Esc byte starts a sequence, which is taken whole
// once it is complete (a CSI or SS3 sequence up to its final byte, an X10 mouse report with its
// three bytes, or Esc with one character) and gives its key when it is a known one, no key
// otherwise. A sequence still partial escapeTimeMs after its Esc ends as it stands: a lone Esc is
// the Esc key, anything longer no key. Every other byte is typed text: UTF-8 where it is valid
// UTF-8, whatever the locale (terminals of today send it), else a character of the locale's
// single-byte set, one a byte; without such a set, a byte that is no UTF-8 is a character code page
// 852 does not hold. A character of several bytes cut short waits the escape time for the rest.
class KeyDecoder {
 public:
  static constexpr std::int64_t escapeTimeMs = 25;
  // A sequence longer than this is no key the terminal sends: it is dropped.
  static constexpr std::size_t longestSequence = 64;

  // charset: the locale's single-byte set, for bytes that are no UTF-8. The usual xterm sequences
  // are known from the start.
  explicit KeyDecoder(ByteCharset charset = ByteCharset::none);

  // Adds the terminal's own sequence for key (from terminfo). One that does not begin with Esc is
  // ignored: a single byte is read as typed text.
  void addSequence(std::string_view bytes, KeyCode key);

  // Takes one byte that arrived at atMs and appends the keys it completes to keys.
  void feed(std::uint8_t byte, std::int64_t atMs, std::deque<KeyCode>& keys);
  // When a partial sequence or character stops waiting for more bytes, if one waits.
  std::optional<std::int64_t> deadline() const;
  // Ends a partial sequence or character whose deadline has come by nowMs, appending its keys.
  void expire(std::int64_t nowMs, std::deque<KeyCode>& keys);

 private:
  // How much of the sequence is complete: 0 while it may go on, else its length.
  std::size_t completeLength(std::string_view sequence) const;
  // The key of a whole sequence, if it is a known one.
  std::optional<KeyCode> knownKey(std::string_view sequence) const;
  bool startsAKnownSequence(std::string_view sequence) const;
  void takeText(std::uint8_t byte, std::int64_t atMs, std::deque<KeyCode>& keys);
  // Turns the text bytes held into keys, as far as they form characters; whole: a character cut
  // short is taken as it stands.
  void settleText(bool whole, std::deque<KeyCode>& keys);
  // Whether the first count text bytes are each a character of code page 852 in the single-byte set.
  bool bytesAreCharacters(std::size_t count) const;
  // Ends the sequence after length bytes with its key, if known; the bytes after it are read afresh.
  void endSequence(std::size_t length, std::int64_t atMs, std::deque<KeyCode>& keys);

  ByteCharset charset_;
  std::string text_;  // the bytes of a character of several, while it is not complete
  std::int64_t textStartMs_ = 0;
  std::vector<std::pair<std::string, KeyCode>> known_;
  std::string sequence_;  // the sequence being read, from its Esc on
  std::int64_t sequenceStartMs_ = 0;
};

}  // namespace tukej::platform
