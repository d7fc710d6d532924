// TextStorage: a TextBuffer together with the storage it points into, Capacity + 1 bytes, so the
// capacity and the size of the storage are one number. Not copyable: the buffer points into it.
#pragma once

#include <cstdint>

#include "text/text_buffer.hpp"

namespace tukej {

template <std::uint16_t Capacity>
struct TextStorage {
  TextStorage() = default;
  TextStorage(const TextStorage&) = delete;
  TextStorage& operator=(const TextStorage&) = delete;

  char bytes[Capacity + 1] = {};  // declared before the buffer, so it exists when the buffer is made
  TextBuffer buffer{bytes, Capacity};
};

}  // namespace tukej
