// TextBuffer: a descriptor over a zero-terminated code page 852 string in storage that its creator
// owns (capacity + 1 bytes). It never allocates or grows; whatever does not fit is cut. Lengths are
// recounted from the terminator, never stored. Indices count bytes from 0.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace tukej {

// Character classes of codes 0-127 (codes from 128 on, the national letters among them, have none).
namespace charclass {
inline constexpr std::uint16_t upper = 1;
inline constexpr std::uint16_t lower = 2;
inline constexpr std::uint16_t digit = 4;
inline constexpr std::uint16_t underscore = 8;
inline constexpr std::uint16_t separator = 16;  // , . / : ;
inline constexpr std::uint16_t blank = 32;      // space, tab
inline constexpr std::uint16_t lineEnd = 64;    // LF, FF, CR, Ctrl-Z
inline constexpr std::uint16_t sign = 128;      // + -
// Bits of a scan mask and of a scan result.
inline constexpr std::uint16_t takeUntil = 4096;        // mask: take characters whose class is NOT in the set
inline constexpr std::uint16_t passZero = 8192;         // mask (skipClass, take-until): pass over zero bytes
inline constexpr std::uint16_t destinationFull = 4096;  // result of readToken
inline constexpr std::uint16_t endOfText = 8192;        // result: the scan met the end of the text
inline constexpr std::uint16_t taken = 16384;           // result: at least one character taken or passed
inline constexpr std::uint16_t atCapacity = 32768;      // result of skipClass: the cursor reached capacity
}  // namespace charclass

extern const std::array<std::uint16_t, 128> CharClassTable;

class TextBuffer {
 public:
  // Detached: the shared static empty text, capacity 0.
  TextBuffer();
  // Over storage of bound + 1 bytes, bound the capacity: the text becomes empty, the cursor 0.
  TextBuffer(char* storage, std::uint16_t bound);
  // As above, then assign(initial).
  TextBuffer(char* storage, std::uint16_t bound, const char* initial);
  // A copy shares the storage: a change of the text through one is seen through the other.
  TextBuffer(const TextBuffer& other) = default;
  // Assignment copies the text into this buffer's own storage (assign), not the descriptor.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): assign may read this buffer's own storage.
  TextBuffer& operator=(const TextBuffer& other) { return assign(other); }
  ~TextBuffer() { detach(); }

  // Points the descriptor at the shared static empty text; the storage is neither cleared nor freed.
  void detach();

  // Buffer i over storage bytes i * (capacity + 1) on; storage holds count * (capacity + 1) bytes.
  static void initBufferArray(char* storage, std::uint16_t count, TextBuffer* buffers, std::uint16_t capacity);

  // Strings passed to assign, append, writeAtCursor and find may lie inside this buffer's own
  // storage; those read no further than index capacity.
  TextBuffer& assign(const char* s);
  TextBuffer& assign(const TextBuffer& other);
  TextBuffer& assignChar(char c);
  // Stores a zero at index capacity, then counts.
  std::uint16_t length();
  void clear();
  TextBuffer& appendChar(char c);
  TextBuffer& append(const char* s);
  // Index of the first occurrence of s, -1 when absent, 0 for an empty s.
  std::int16_t find(const char* s) const;
  char lastChar();
  char setLastChar(char c);
  void setCursor(std::uint16_t position);

  std::uint16_t trim();
  std::uint16_t trimRight();
  std::uint16_t trimLeft();
  void cutAt(std::uint16_t n);
  void fill(char c, std::uint16_t n);
  std::uint16_t padRight(char c, std::uint16_t n);
  std::uint16_t padLeft(char c, std::uint16_t n);
  std::uint16_t keepRight(std::uint16_t n);
  std::uint16_t keepMiddle(std::uint16_t start, std::uint16_t count);
  std::uint16_t removeRange(std::uint16_t start, std::uint16_t count);

  // Byte-wise unsigned comparison; a text that is a leading part of the other is the smaller.
  std::strong_ordering operator<=>(const char* s) const;
  std::strong_ordering operator<=>(const TextBuffer& other) const { return *this <=> other.text; }
  bool operator==(const char* s) const { return (*this <=> s) == 0; }
  bool operator==(const TextBuffer& other) const { return (*this <=> other.text) == 0; }

  // Writes no zero after the characters: past the old end the text runs on to the next zero already
  // in the storage, or to index capacity.
  std::int16_t writeAtCursor(const char* s, std::uint16_t count);
  std::int16_t readRest(char* destination, std::uint16_t size) const;
  // The destination may be this buffer (or a copy over the same storage): the result is the same as
  // into another buffer. Pattern and replacement must not lie inside the destination's storage.
  std::int16_t replaceAll(TextBuffer& destination, const char* pattern, const char* replacement);
  std::uint16_t readToken(char* destination, std::uint16_t size, std::uint16_t mask, std::uint16_t* count = nullptr);
  std::uint16_t skipClass(std::uint16_t mask);

  static std::uint16_t charClass(char c);
  static std::uint16_t charInClass(char c, std::uint16_t set);

  char* text;
  std::uint16_t capacity;
  std::uint16_t cursor;

 private:
  // The length that `length` would give, without storing its zero.
  std::uint16_t boundedLength() const;
  // Length of s, at most limit; a string inside this storage ends at index capacity at the latest.
  std::uint16_t sourceLength(const char* s, std::uint16_t limit) const;
  // Byte at index i of the text, with index capacity and beyond read as the terminator.
  char at(std::size_t i) const { return i < capacity ? text[i] : '\0'; }
};

}  // namespace tukej
