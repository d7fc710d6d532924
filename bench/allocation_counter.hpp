// Counts the allocations a benchmark binary makes while counting is on: its operator new passes
// every allocation through allocation_counter.cpp.
#pragma once

#include <atomic>

namespace tukej::bench {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

}  // namespace tukej::bench
