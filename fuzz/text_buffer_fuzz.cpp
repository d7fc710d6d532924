// Fuzz target of TextBuffer: the input picks a capacity of 0 to 8, the bytes the storage starts
// with, and a sequence of operations with their arguments. It aborts on a write outside the
// storage (canary bytes on both sides), a cursor past the capacity, or a replaceAll into the buffer
// itself that differs from one into another buffer.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/text_buffer.hpp"

namespace {

constexpr std::size_t guard = 16;
constexpr std::size_t maxCapacity = 8;
constexpr std::size_t maxString = 12;
constexpr char canary = '\x5A';

void require(bool condition) {
  if (!condition) std::abort();
}

// The fuzzer's bytes, read one at a time; zeros once they run out.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t count() {
    const std::uint8_t b = byte();
    return b >= 0xF0 ? static_cast<std::uint16_t>(0xFFFF - (b & 0x0F)) : b;  // small counts and huge ones
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Capacity + 1 bytes of storage between canaries.
struct Guarded {
  char bytes[guard + maxCapacity + 1 + guard];
  std::size_t capacity = 0;

  explicit Guarded(std::size_t c) : capacity(c) { std::memset(bytes, canary, sizeof bytes); }
  char* storage() { return bytes + guard; }
  void check() const {
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
      if (i < guard || i > guard + capacity) require(bytes[i] == canary);
    }
  }
};

// A zero-terminated string from the input, outside every buffer's storage.
struct OwnString {
  char bytes[maxString + 1] = {};
  explicit OwnString(Input& in) {
    const std::size_t n = in.byte() % (maxString + 1);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(in.byte() % 8 == 0 ? ' ' : in.byte());
  }
};

// A string argument: usually one of the input's, sometimes a place inside the buffer's own storage.
const char* stringArgument(Input& in, OwnString& own, tukej::TextBuffer& buffer) {
  const std::uint8_t choice = in.byte();
  if (choice % 4 == 0) return buffer.text + choice / 4 % (buffer.capacity + 1);
  return own.bytes;
}

int sign(int v) { return (v > 0) - (v < 0); }

void checkComparison(const tukej::TextBuffer& buffer, const char* s) {
  const std::string_view left(buffer.text, strnlen(buffer.text, buffer.capacity));
  const auto order = buffer <=> s;
  const int expected = sign(left.compare(s));  // char_traits<char> orders bytes as unsigned
  require((order < 0 && expected < 0) || (order == 0 && expected == 0) || (order > 0 && expected > 0));
}

// replaceAll into the buffer itself (or a narrower copy over its storage) against another buffer.
void checkReplaceInPlace(tukej::TextBuffer& buffer, Input& in) {
  OwnString pattern(in);
  OwnString replacement(in);
  const auto destinationCapacity = static_cast<std::uint16_t>(in.byte() % (buffer.capacity + 1));

  char otherStorage[maxCapacity + 1];
  tukej::TextBuffer other(otherStorage, destinationCapacity);
  char sourceCopy[maxCapacity + 1];
  tukej::TextBuffer source(sourceCopy, buffer.capacity, buffer.text);  // the text as it will be read
  source.length();
  const std::int16_t expectedFound = source.replaceAll(other, pattern.bytes, replacement.bytes);

  tukej::TextBuffer sameStorage = buffer;
  sameStorage.capacity = destinationCapacity;
  const std::int16_t found = buffer.replaceAll(sameStorage, pattern.bytes, replacement.bytes);
  require(found == expectedFound);
  require(std::strcmp(buffer.text, other.text) == 0);
}

void runOperation(tukej::TextBuffer& buffer, Input& in) {
  OwnString own(in);
  const std::uint8_t op = in.byte();
  switch (op % 29) {
    case 0: buffer.assign(stringArgument(in, own, buffer)); break;
    case 1: buffer.append(stringArgument(in, own, buffer)); break;
    case 2: buffer.assignChar(static_cast<char>(in.byte())); break;
    case 3: buffer.appendChar(static_cast<char>(in.byte())); break;
    case 4: require(buffer.length() <= buffer.capacity); break;
    case 5: buffer.clear(); break;
    case 6: {
      const std::int16_t at = buffer.find(stringArgument(in, own, buffer));
      require(at >= -1 && at <= buffer.capacity);
      break;
    }
    case 7: buffer.lastChar(); break;
    case 8: buffer.setLastChar(static_cast<char>(in.byte())); break;
    case 9: buffer.setCursor(in.count()); break;
    case 10: buffer.trim(); break;
    case 11: buffer.trimRight(); break;
    case 12: buffer.trimLeft(); break;
    case 13: buffer.cutAt(in.count()); break;
    case 14: buffer.fill(static_cast<char>(in.byte()), in.count()); break;
    case 15: require(buffer.padRight(static_cast<char>(in.byte()), in.count()) <= buffer.capacity); break;
    case 16: require(buffer.padLeft(static_cast<char>(in.byte()), in.count()) <= buffer.capacity); break;
    case 17: buffer.keepRight(in.count()); break;
    case 18: {
      const std::uint16_t start = in.count();
      buffer.keepMiddle(start, in.count());
      break;
    }
    case 19: {
      const std::uint16_t start = in.count();
      buffer.removeRange(start, in.count());
      break;
    }
    case 20: checkComparison(buffer, own.bytes); break;
    case 21: {
      const char* s = stringArgument(in, own, buffer);
      buffer.writeAtCursor(s, in.count());
      break;
    }
    case 22: {
      Guarded destination(maxCapacity);
      buffer.readRest(destination.storage(), static_cast<std::uint16_t>(in.byte() % (maxCapacity + 2)));
      destination.check();
      break;
    }
    case 23: {
      char otherStorage[maxCapacity + 1];
      tukej::TextBuffer other(otherStorage, static_cast<std::uint16_t>(in.byte() % (maxCapacity + 1)));
      OwnString pattern(in);
      buffer.replaceAll(other, pattern.bytes, own.bytes);
      require(std::strlen(other.text) <= other.capacity);
      break;
    }
    case 24: checkReplaceInPlace(buffer, in); break;
    case 25: {
      Guarded destination(maxCapacity);
      const auto size = static_cast<std::uint16_t>(in.byte() % (maxCapacity + 2));
      const std::uint16_t mask = static_cast<std::uint16_t>(in.byte() | (in.byte() & 0x30) << 8);
      std::uint16_t count = 0;
      buffer.readToken(destination.storage(), size, mask, &count);
      require(count <= std::max(size, std::uint16_t{1}) - 1);
      destination.check();
      break;
    }
    case 26: buffer.skipClass(static_cast<std::uint16_t>(in.byte() | (in.byte() & 0x30) << 8)); break;
    case 27: {
      tukej::TextBuffer copy = buffer;  // shares the storage; the assignment copies through itself
      buffer = copy;
      break;
    }
    default: {
      const char* s = stringArgument(in, own, buffer);
      buffer.assign(s).length();
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::size_t capacity = in.byte() % (maxCapacity + 1);
  Guarded storage(capacity);
  tukej::TextBuffer buffer(storage.storage(), static_cast<std::uint16_t>(capacity));
  // Storage as code writing into it directly may leave it: any bytes, with or without a zero.
  for (std::size_t i = 0; i <= capacity; ++i) storage.storage()[i] = static_cast<char>(in.byte());
  buffer.cursor = static_cast<std::uint16_t>(in.byte() % (capacity + 1));
  for (int steps = 0; steps < 64 && !in.done(); ++steps) {
    runOperation(buffer, in);
    storage.check();
    require(buffer.text == storage.storage() && buffer.capacity == capacity);
    require(buffer.cursor <= capacity);
  }
  return 0;
}
