// TextBuffer's descriptor, whole-text assignment, length, appending, search and comparison.
// Indices count bytes of code page 852 text from 0; index capacity is the last byte ever written.
#include "text/text_buffer.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tukej {

namespace {

// The one text every detached buffer points at; operations on a detached buffer only store zeros.
char sharedEmptyText[1] = {'\0'};

}  // namespace

TextBuffer::TextBuffer() : text(sharedEmptyText), capacity(0), cursor(0) {}

TextBuffer::TextBuffer(char* storage, std::uint16_t bound) : text(storage), capacity(bound), cursor(0) {
  text[0] = '\0';
}

TextBuffer::TextBuffer(char* storage, std::uint16_t bound, const char* initial) : TextBuffer(storage, bound) {
  assign(initial);
}

void TextBuffer::detach() {
  text = sharedEmptyText;
  capacity = 0;
  cursor = 0;
}

void TextBuffer::initBufferArray(char* storage, std::uint16_t count, TextBuffer* buffers, std::uint16_t capacity) {
  const std::size_t stride = std::size_t{capacity} + 1;
  for (std::size_t i = 0; i < count; ++i) {
    // Fields are set directly: assignment between buffers copies text, not the descriptor.
    buffers[i].text = storage + i * stride;
    buffers[i].text[0] = '\0';
    buffers[i].capacity = capacity;
    buffers[i].cursor = 0;
  }
}

std::uint16_t TextBuffer::boundedLength() const { return static_cast<std::uint16_t>(strnlen(text, capacity)); }

std::uint16_t TextBuffer::sourceLength(const char* s, std::uint16_t limit) const {
  const auto address = reinterpret_cast<std::uintptr_t>(s);
  const auto start = reinterpret_cast<std::uintptr_t>(text);
  if (address >= start && address - start <= capacity) {
    limit = std::min(limit, static_cast<std::uint16_t>(capacity - (address - start)));
  }
  return static_cast<std::uint16_t>(strnlen(s, limit));
}

TextBuffer& TextBuffer::assign(const char* s) {
  const std::uint16_t n = sourceLength(s, capacity);
  std::memmove(text, s, n);
  text[n] = '\0';
  cursor = n;
  return *this;
}

TextBuffer& TextBuffer::assign(const TextBuffer& other) { return assign(other.text); }

TextBuffer& TextBuffer::assignChar(char c) {
  if (capacity > 0 && c != '\0') {
    text[0] = c;
    text[1] = '\0';
    cursor = 1;
  }
  return *this;
}

// NOLINTNEXTLINE(readability-make-member-function-const): it writes into the text's storage.
std::uint16_t TextBuffer::length() {
  text[capacity] = '\0';
  return static_cast<std::uint16_t>(std::strlen(text));
}

void TextBuffer::clear() {
  text[0] = '\0';
  cursor = 0;
}

TextBuffer& TextBuffer::appendChar(char c) {
  if (cursor < capacity && c != '\0') {
    text[cursor] = c;
    text[cursor + 1] = '\0';
    ++cursor;
  }
  return *this;
}

TextBuffer& TextBuffer::append(const char* s) {
  if (cursor >= capacity) return *this;
  const std::uint16_t n = sourceLength(s, static_cast<std::uint16_t>(capacity - cursor));
  if (n == 0) return *this;
  std::memmove(text + cursor, s, n);
  cursor = static_cast<std::uint16_t>(cursor + n);
  text[cursor] = '\0';
  return *this;
}

std::int16_t TextBuffer::find(const char* s) const {
  const std::string_view pattern(s, sourceLength(s, UINT16_MAX));
  const std::size_t at = std::string_view(text, boundedLength()).find(pattern);
  return at == std::string_view::npos ? std::int16_t{-1} : static_cast<std::int16_t>(at);
}

char TextBuffer::lastChar() {
  const std::uint16_t n = length();
  return n == 0 ? '\0' : text[n - 1];
}

char TextBuffer::setLastChar(char c) {
  const std::uint16_t n = length();
  if (n == 0) return '\0';
  text[n - 1] = c;
  return c;
}

void TextBuffer::setCursor(std::uint16_t position) { cursor = std::min(position, length()); }

// NOLINTNEXTLINE(readability-make-member-function-const): it writes into the text's storage.
void TextBuffer::cutAt(std::uint16_t n) {
  if (n <= capacity) text[n] = '\0';
}

void TextBuffer::fill(char c, std::uint16_t n) {
  const std::uint16_t width = std::min(n, capacity);
  std::memset(text, c, width);
  text[width] = '\0';
  cursor = width;
}

std::strong_ordering TextBuffer::operator<=>(const char* s) const {
  // The right operand's zero ends the comparison; this text ends at index capacity at the latest.
  for (std::size_t i = 0;; ++i) {
    const auto left = static_cast<unsigned char>(at(i));
    const auto right = static_cast<unsigned char>(s[i]);
    if (left != right) return left <=> right;
    if (right == 0) return std::strong_ordering::equal;
  }
}

}  // namespace tukej
