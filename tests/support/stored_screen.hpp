// Full-screen expectations kept as small readable fixtures: rows of UTF-8 with trailing blanks cut.
// TUKEJ_REGENERATE=1 rewrites the stored screen from what the test produced instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tukej::fixtures {

inline void expectStoredScreen(const std::vector<std::string>& rows, const std::string& path) {
  const char* regenerate = std::getenv("TUKEJ_REGENERATE");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::ofstream out(path);
    for (const std::string& row : rows) out << row << '\n';
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::vector<std::string> stored;
  for (std::string line; std::getline(in, line);) stored.push_back(line);
  ASSERT_EQ(stored.size(), rows.size()) << path;
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], stored[i]) << path << " row " << i + 1;
}

}  // namespace tukej::fixtures
