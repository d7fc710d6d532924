// What the install and package tests share: a scratch directory, a shell command's result, and the
// installed program started in tmux from a directory of the test's choice to open lesson 1.
#pragma once

#include <filesystem>
#include <string>

#include "support/temporary_directory.hpp"

namespace tukej::install {

using fixtures::TemporaryDirectory;

struct CommandResult {
  int status = -1;     // the exit status, or -1 when the command did not end normally
  std::string output;  // what it wrote to standard output
};

// Runs a command line with sh -c; redirections in it are the caller's.
CommandResult runCommand(const std::string& commandLine);

// A path quoted for sh.
std::string quoted(const std::filesystem::path& path);

// The whole content of a file, byte for byte (empty if it cannot be read).
std::string readBytes(const std::filesystem::path& path);

// The hint of the built-in lesson 1, as the lesson screen shows it.
inline constexpr const char* lessonOneHint =
    "Ukazováky na \"f\" a \"j\", prostředníky na \"d\" a \"k\", palce na mezerník.";

// Starts program in tmux from directory, opens lesson 1 and expects hint on the lesson screen,
// then leaves through the report and an empty menu answer, expecting status 0. A gtest check.
void expectOpensLessonOne(const std::filesystem::path& program, const std::filesystem::path& directory,
                          const std::string& hint);

}  // namespace tukej::install
