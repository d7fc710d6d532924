// Mapped pages: zeros to begin with, held by one owner at a time, and given back to the system
// when the owner lets them go.
#include "platform/mapped_pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace tukej::platform {
namespace {

// Whether the address lies in one of the process's mappings.
bool isMapped(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long start = 0;
    unsigned long end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &start, &end) == 2 && at >= start && at < end) return true;
  }
  return false;
}

TEST(MappedPages, HoldZerosForOneOwnerAndGoBackWithIt) {
  constexpr std::size_t size = std::size_t{64} * 1024;
  unsigned char* first = nullptr;
  {
    MappedPages pages(size);
    first = pages.data();
    ASSERT_NE(first, nullptr);
    for (std::size_t i = 0; i < size; i += 4096) EXPECT_EQ(first[i], 0) << i;
    first[size - 1] = 7;

    MappedPages moved(std::move(pages));
    EXPECT_EQ(pages.data(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from holds none
    EXPECT_EQ(moved.data(), first);
    EXPECT_EQ(moved.data()[size - 1], 7);

    MappedPages other(4096);
    unsigned char* const second = other.data();
    other = std::move(moved);  // the pages other held go back
    EXPECT_EQ(other.data(), first);
    EXPECT_FALSE(isMapped(second));
    EXPECT_TRUE(isMapped(first + size - 1));
  }
  EXPECT_FALSE(isMapped(first));
  EXPECT_EQ(MappedPages().data(), nullptr);
}

}  // namespace
}  // namespace tukej::platform
