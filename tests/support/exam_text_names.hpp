// The names of the built-in exam texts (opis-NN.txt) in a data directory, in order: what the data
// tests read and the install tests expect beside the lesson files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tukej::fixtures {

inline std::vector<std::string> examTextNames(const std::filesystem::path& dataDirectory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataDirectory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("opis-") && name.ends_with(".txt")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tukej::fixtures
