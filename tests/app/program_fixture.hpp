// The whole program on the scripted platform, over lesson files the test writes: each lesson's
// hint names its file and number ("CVIC2Y.TXT lekce 12"), so the screen tells which was loaded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "app/tutor.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "support/temporary_directory.hpp"

namespace tukej::testing {

// The text lines of every test lesson.
inline const char* const lessonLines[] = {"fff jjj", "dd kk", "fjfj"};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tutor_ = std::make_unique<Tutor>(platform);
    lessons_ = directory_ / "lessons";
    std::filesystem::create_directories(lessons_);
    writeLessonFile("CVIC1.TXT", 1, 11);
    writeLessonFile("CVIC2Z.TXT", 12, 22);
    writeLessonFile("CVIC2Y.TXT", 12, 22);
    writeLessonFile("CVIC3.TXT", 23, 44);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);  // learner's files are named relative to it
  }

  // A step the program never reached is a check that never ran: the test fails.
  void TearDown() override {
    EXPECT_EQ(platform.pendingSteps(), 0u) << "the script holds steps the program never reached";
    tutor_.reset();
    std::filesystem::current_path(previous_);
  }

  // Runs the program with the given arguments (the program name is added); the built-in lessons
  // come from the lessons directory unless the test took them away.
  int run(std::vector<const char*> arguments = {}) {
    arguments.insert(arguments.begin(), "tukej");
    const std::string lessonDirectory = lessons_.string();
    ProgramOptions options;
    options.lessonDirectory = lessonDirectory.c_str();
    options.historyFolder = historyFolder.c_str();
    return runProgram(platform, *tutor_, static_cast<int>(arguments.size()), arguments.data(), options);
  }

  void removeBuiltInLessons() { std::filesystem::remove_all(lessons_); }

  // A file where the built-in lessons are installed, bytes as given.
  void writeInstalledFile(const std::string& name, const std::string& bytes) {
    std::ofstream(lessons_ / name, std::ios::binary) << bytes;
  }

  // A file in the current directory, with text as UTF-8 turned into code page 852 by the caller.
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path directory() const { return directory_; }

  // The hint row of the lesson screen, where each test lesson names its file and number.
  std::string hintRow() const { return platform.text(7, 23, 20); }
  // The status field, the typing line and the line counter.
  std::string status() const { return platform.text(24, 9, 6); }
  std::string typed(int width = 10) const { return platform.text(7, 7, width); }
  std::string counter() const { return platform.text(43, 11, 31); }
  std::string message() const { return platform.text(8, 11, 31); }

  platform::ScriptedPlatform platform;
  std::unique_ptr<Tutor> tutor_;
  std::string historyFolder;  // none unless a test sets it

 private:
  void writeLessonFile(const char* name, int first, int last) {
    std::ofstream out(lessons_ / name, std::ios::binary);
    for (int lesson = first; lesson <= last; ++lesson) {
      char marker[16];
      std::snprintf(marker, sizeof marker, "$LEKCE:%02d", lesson);
      out << marker << '\n' << name << " lekce " << (lesson < 10 ? "0" : "") << lesson << '\n';
      for (const char* line : lessonLines) out << line << '\n';
    }
  }

  fixtures::TemporaryDirectory temporary_;
  const std::filesystem::path& directory_ = temporary_.path();
  std::filesystem::path lessons_;
  std::filesystem::path previous_;
};

}  // namespace tukej::testing
