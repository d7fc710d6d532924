// Runs after every other test of the suite: the suite's root (suite_root.cpp) must be empty, and no
// process may still run with that root in its environment or on its command line (a tmux server,
// a program in a pane, a shell). Only this run's processes carry the root, so other test runs and
// a user's own tmux on the same machine are never counted.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string root = TUKEJ_TEST_ROOT;

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Whether one of the NUL-separated entries names the root: the suite's TMPDIR or TMUX_TMPDIR in
// an environment, the root or a path under it on a command line.
bool namesRoot(const std::string& entries, bool environment) {
  std::istringstream in(entries);
  for (std::string entry; std::getline(in, entry, '\0');) {
    if (environment ? entry == "TMPDIR=" + root || entry == "TMUX_TMPDIR=" + root
                    : entry == root || entry.find(root + "/") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The processes this run left: "pid name command line" of each.
std::vector<std::string> leftoverProcesses() {
  std::vector<std::string> found;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid == self) continue;
    std::string command = readWhole(entry.path() / "cmdline");
    if (!namesRoot(readWhole(entry.path() / "environ"), true) && !namesRoot(command, false)) continue;
    for (char& c : command) c = c == '\0' ? ' ' : c;
    std::string name = readWhole(entry.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    found.push_back(pid + " " + name + ": " + command);
  }
  return found;
}

std::vector<std::string> leftoverFiles() {
  std::vector<std::string> found;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    found.push_back(it->path().string());
  }
  return found;
}

// A server told to end may take a moment to go: whatever is still there after two seconds stayed.
template <typename Find>
std::vector<std::string> afterGrace(Find find) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::vector<std::string> found = find();
  while (!found.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    found = find();
  }
  return found;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

TEST(SuiteLeftovers, NoProcessOfTheRunStillRuns) {
  const std::vector<std::string> processes = afterGrace(leftoverProcesses);
  EXPECT_TRUE(processes.empty()) << "still running after the suite:\n" << listed(processes);
}

TEST(SuiteLeftovers, TheSuiteRootHoldsNoFileSocketOrDirectory) {
  const std::vector<std::string> files = afterGrace(leftoverFiles);
  EXPECT_TRUE(files.empty()) << "left in " << root << ":\n" << listed(files);
}

}  // namespace
