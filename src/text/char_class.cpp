// The character class table of codes 0-127 and TextBuffer's scans by class from the cursor.
// A scan result carries the class bits of the stopping character in its low byte.
#include "text/text_buffer.hpp"

namespace tukej {

namespace {

// Codes not listed here, such as '!' or '\0', keep 0 and so belong to no class.
constexpr std::array<std::uint16_t, 128> makeClassTable() {
  std::array<std::uint16_t, 128> table{};
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] = charclass::upper;
  for (char c = 'a'; c <= 'z'; ++c) table[static_cast<unsigned char>(c)] = charclass::lower;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = charclass::digit;
  table['_'] = charclass::underscore;
  for (char c : {',', '.', '/', ':', ';'}) table[static_cast<unsigned char>(c)] = charclass::separator;
  for (char c : {' ', '\t'}) table[static_cast<unsigned char>(c)] = charclass::blank;
  for (char c : {'\n', '\f', '\r', '\x1A'}) table[static_cast<unsigned char>(c)] = charclass::lineEnd;
  for (char c : {'+', '-'}) table[static_cast<unsigned char>(c)] = charclass::sign;
  return table;
}

constexpr std::uint16_t classSet = 0xFF;

// The cast matters where char is signed: code 200 would otherwise be negative and compare as below
// 128.
bool isNational(char c) { return static_cast<unsigned char>(c) >= 128; }

// Whether a scan in the mask's mode goes on over c (a code below 128).
bool passes(char c, std::uint16_t mask) {
  // The mode bits are stripped first, so only class bits decide membership. With digit as the set,
  // '7' passes a plain scan and stops a takeUntil one; '!' does the opposite.
  const bool inSet = (TextBuffer::charInClass(c, static_cast<std::uint16_t>(mask & classSet))) != 0;
  return (mask & charclass::takeUntil) != 0 ? !inSet : inSet;
}

}  // namespace

const std::array<std::uint16_t, 128> CharClassTable = makeClassTable();

std::uint16_t TextBuffer::charClass(char c) {
  // Codes from 128 up would index past the 128-entry table, so they get class 0 here.
  return isNational(c) ? std::uint16_t{0} : CharClassTable[static_cast<unsigned char>(c)];
}

std::uint16_t TextBuffer::charInClass(char c, std::uint16_t set) {
  return static_cast<std::uint16_t>(charClass(c) & set);
}

std::uint16_t TextBuffer::readToken(char* destination, std::uint16_t size, std::uint16_t mask, std::uint16_t* count) {
  if (size == 0) {
    if (count != nullptr) *count = 0;
    return charclass::destinationFull;
  }
  const bool until = (mask & charclass::takeUntil) != 0;
  std::uint16_t taken = 0;
  std::uint16_t result = 0;
  for (;;) {
    // One place is kept for the terminator: size 3 takes at most two characters. As this test
    // precedes the read, a token of exactly size - 1 characters also reports destinationFull.
    if (taken == size - 1) {
      result = charclass::destinationFull;
      break;
    }
    const char c = at(cursor);
    if (c == '\0') {
      result = charclass::endOfText;
      break;
    }
    // National characters belong to no class, so they pass every takeUntil scan and stop every
    // other, leaving no class bits in the result. The stopping character stays under the cursor.
    if (isNational(c) ? !until : !passes(c, mask)) {
      result = charClass(c);
      break;
    }
    destination[taken++] = c;
    ++cursor;
  }
  destination[taken] = '\0';
  if (count != nullptr) *count = taken;
  return static_cast<std::uint16_t>(result | (taken > 0 ? charclass::taken : 0));
}

std::uint16_t TextBuffer::skipClass(std::uint16_t mask) {
  const bool until = (mask & charclass::takeUntil) != 0;
  std::uint16_t moved = 0;
  // moved is set in the loop step, so it stays 0 when the very first character stops the scan.
  for (; cursor < capacity; ++cursor, moved = charclass::taken) {
    const char c = text[cursor];
    if (c == '\0') {
      // A zero ends only a takeUntil scan without passZero; any other scan steps over zeros and
      // may run on to capacity.
      if (until && (mask & charclass::passZero) == 0) return static_cast<std::uint16_t>(charclass::endOfText | moved);
      continue;
    }
    if (isNational(c) ? !until : !passes(c, mask)) return static_cast<std::uint16_t>(charClass(c) | moved);
  }
  return static_cast<std::uint16_t>(charclass::atCapacity | moved);
}

}  // namespace tukej
