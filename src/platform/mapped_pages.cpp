// Anonymous private mappings for large buffers.
#include "platform/mapped_pages.hpp"

#include <sys/mman.h>

#include <utility>

namespace tukej::platform {

// Each object owns at most one mapping, and data_ and size_ change together. A failed mmap leaves
// them null and zero, the same state a move leaves behind, which the destructor passes over.
MappedPages::MappedPages(std::size_t size) {
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return;
  data_ = static_cast<unsigned char*>(pages);
  size_ = size;
}

MappedPages::MappedPages(MappedPages&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedPages& MappedPages::operator=(MappedPages&& other) noexcept {
  if (this != &other) {
    // Unmapped before the members are overwritten, since they hold the only record of it.
    if (data_ != nullptr) munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedPages::~MappedPages() {
  if (data_ != nullptr) munmap(data_, size_);
}

}  // namespace tukej::platform
