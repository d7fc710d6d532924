// The benchmark binaries' operator new: every allocation passes here (the library's array and
// nothrow forms call this one, and its operator delete frees with free).
#include <cstdlib>
#include <new>

#include "allocation_counter.hpp"

void* operator new(std::size_t size) {
  using namespace tukej::bench;
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
