// Memory pages of a buffer's own, mapped while the object holds them: what a large buffer writes
// goes back to the system with them, instead of staying written on the stack or in the heap for
// the rest of the run.
#pragma once

#include <cstddef>

namespace tukej::platform {

class MappedPages {
 public:
  MappedPages() = default;
  // size bytes of zeros; none where the system gives no pages.
  explicit MappedPages(std::size_t size);
  MappedPages(const MappedPages&) = delete;
  MappedPages& operator=(const MappedPages&) = delete;
  MappedPages(MappedPages&& other) noexcept;
  MappedPages& operator=(MappedPages&& other) noexcept;
  ~MappedPages();

  // The pages' first byte; null while none are held.
  unsigned char* data() const { return data_; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tukej::platform
