// Reads the expanded dictionary and the trap list line by line.
#include "data/word_forms.hpp"

#include <fstream>
#include <sstream>

namespace tukej::course {

// Both readers cut each line at a marker character, collect the results in a set that drops
// duplicates, and return an empty set when the file can't be opened.
std::set<std::string> knownForms(const std::string& path, const std::set<std::string>& wanted) {
  std::ifstream in(path);
  std::set<std::string> found;
  for (std::string line; std::getline(in, line);) {
    // Without a slash find() gives npos, and the minimum then keeps the whole line.
    line.resize(std::min(line.find('/'), line.size()));
    if (wanted.contains(line)) found.insert(line);
  }
  return found;
}

std::set<std::string> trapWords(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> traps;
  for (std::string line; std::getline(in, line);) {
    line.resize(std::min(line.find('#'), line.size()));
    std::string trap;
    std::istringstream words(line);
    // Splitting at white space and joining again evens out indents and repeated spaces.
    for (std::string word; words >> word;) trap += (trap.empty() ? "" : " ") + word;
    if (!trap.empty()) traps.insert(trap);
  }
  return traps;
}

}  // namespace tukej::course
