// Tables of text-buffer edits: a buffer of some capacity holding a text with its cursor, one
// operation, and the text, cursor and result it must leave. Storage past index capacity is guarded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "text/text_buffer.hpp"

namespace tukej::testing_text {

inline constexpr char canary = '\x5A';
inline constexpr std::size_t guardBytes = 16;

// Storage of capacity + 1 bytes with canary bytes on both sides.
class GuardedStorage {
 public:
  explicit GuardedStorage(std::uint16_t capacity, char fill = '\0')
      : capacity_(capacity), bytes_(guardBytes + capacity + 1 + guardBytes, canary) {
    std::fill(bytes_.begin() + guardBytes, bytes_.begin() + guardBytes + capacity + 1, fill);
  }
  char* data() { return bytes_.data() + guardBytes; }
  // Whether every byte outside the capacity + 1 bytes of storage still holds its canary.
  bool guardsIntact() const {
    for (std::size_t i = 0; i < guardBytes; ++i) {
      if (bytes_[i] != canary || bytes_[guardBytes + capacity_ + 1 + i] != canary) return false;
    }
    return true;
  }

 private:
  std::uint16_t capacity_;
  std::vector<char> bytes_;
};

struct EditCase {
  const char* name;
  std::uint16_t capacity;
  std::string before;
  std::uint16_t cursorBefore;
  std::function<int(TextBuffer&)> edit;
  std::string after;
  std::uint16_t cursorAfter;
  int result;
};

inline void runEditCases(std::span<const EditCase> cases) {
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedStorage storage(c.capacity);
    TextBuffer buffer(storage.data(), c.capacity, c.before.c_str());
    buffer.cursor = c.cursorBefore;
    EXPECT_EQ(c.edit(buffer), c.result);
    EXPECT_EQ(std::string(buffer.text), c.after);
    EXPECT_EQ(buffer.cursor, c.cursorAfter);
    EXPECT_EQ(buffer.text, storage.data());
    EXPECT_EQ(buffer.capacity, c.capacity);
    EXPECT_TRUE(storage.guardsIntact());
  }
}

}  // namespace tukej::testing_text
