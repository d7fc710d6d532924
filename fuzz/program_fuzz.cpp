// Fuzz target of the whole program on the scripted backend: the input chooses the keyboard
// argument, a session of keys, ticks and clock jumps (program_script.hpp) and a learner's file;
// the invariants of program_checks.hpp are checked every time the program waits for a key.
// Input: the first byte picks the argument ('z', 'Z', 'y', 'Y' themselves, 0xF0 and above an
// unknown one, anything else none); then the script; after a zero byte, the learner's file
// (without a zero byte there is no such file). When the script runs out, Esc and Enter follow
// until the program has ended at the prompt.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "app/tutor.hpp"
#include "metronome/metronome.hpp"
#include "platform/scripted/scripted_platform.hpp"
#include "program_checks.hpp"
#include "program_script.hpp"

namespace {

using tukej::KeyCode;
using tukej::fuzzing::ProgramChecks;
using tukej::fuzzing::ProgramScript;

// Esc and Enter leave a lesson, its report, a missing file's message and the prompt; a few
// rounds of them end any session.
constexpr int leavingRounds = 6;

constexpr std::uint8_t unknownArguments = 0xF0;  // first bytes from here on are unknown arguments

// The learner's file, written afresh for every input (or taken away when the input has none).
const std::string& learnerFilePath() {
  static const struct LearnerFile {
    std::string path =
        std::filesystem::temp_directory_path() / ("tukej-program-fuzz-" + std::to_string(getpid()) + ".txt");
    ~LearnerFile() { std::filesystem::remove(path); }
  } file;
  return file.path;
}

void writeLearnerFile(std::optional<std::string_view> contents) {
  if (!contents) {
    std::filesystem::remove(learnerFilePath());
    return;
  }
  std::ofstream(learnerFilePath(), std::ios::binary | std::ios::trunc)
      .write(contents->data(), static_cast<std::streamsize>(contents->size()));
}

// Feeds the program one step at a time: each action checks the screen the program waits on,
// then queues the next step and another action behind it.
class Session {
 public:
  Session(tukej::platform::ScriptedPlatform& platform, ProgramScript& script, ProgramChecks& checks)
      : platform_(platform), script_(script), checks_(checks) {}

  void queueNext() {
    platform_.then([this] { takeTurn(); });
  }

 private:
  void takeTurn() {
    checks_.atKeyWait(lastKey_);
    const ProgramScript::Step step = script_.next();
    switch (step.kind) {
      case ProgramScript::Step::Kind::key:
        type(step.key);
        platform_.typeKeyAt(step.key, step.at);
        break;
      case ProgramScript::Step::Kind::idle:
        lastKey_ = 0;
        platform_.idleUntilNextSecond();
        break;
      case ProgramScript::Step::Kind::resize:
        lastKey_ = 0;
        if (step.gridShown) {
          platform_.resize(step.roomBelow);
        } else {
          platform_.shrinkBelowGrid();
        }
        break;
      case ProgramScript::Step::Kind::end:
        if (leavingKeys_ >= 2 * leavingRounds) checks_.fail("Esc and Enter did not end the program");
        type(leavingKeys_++ % 2 == 0 ? tukej::keys::esc : tukej::keys::enter);
        platform_.typeKey(lastKey_);
        break;
    }
    queueNext();
  }

  void type(KeyCode key) {
    lastKey_ = key;
    checks_.countKey();
  }

  tukej::platform::ScriptedPlatform& platform_;
  ProgramScript& script_;
  ProgramChecks& checks_;
  KeyCode lastKey_ = 0;
  int leavingKeys_ = 0;
};

std::vector<const char*> arguments(std::uint8_t choice, bool& known) {
  static const char* const letters[] = {"z", "Z", "y", "Y"};
  static char unknown[2];
  known = true;
  std::vector<const char*> argv = {"tukej"};
  for (const char* letter : letters) {
    if (choice == static_cast<std::uint8_t>(letter[0])) argv.push_back(letter);
  }
  if (choice >= unknownArguments) {
    unknown[0] = static_cast<char>(choice);
    argv.push_back(unknown);
    known = false;
  }
  return argv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t zero = input.find('\0');
  const std::string_view script = input.substr(0, zero);
  writeLearnerFile(zero == std::string_view::npos ? std::nullopt : std::optional(input.substr(zero + 1)));

  auto platform = std::make_unique<tukej::platform::ScriptedPlatform>();
  platform->setClock(tukej::TimeOfDay{8, 0, 0, 0});
  auto tutor = std::make_unique<tukej::Tutor>(*platform);
  ProgramScript steps(script, learnerFilePath(), *platform, *tutor);
  ProgramChecks checks(*platform, *tutor);
  Session session(*platform, steps, checks);
  session.queueNext();

  bool known = true;
  const std::vector<const char*> argv = arguments(data[0], known);
  tukej::ProgramOptions options;
  options.lessonDirectory = TUKEJ_FUZZ_LESSON_DIRECTORY;
  int status = -1;
  try {
    status = tukej::runProgram(*platform, *tutor, static_cast<int>(argv.size()), argv.data(), options);
  } catch (const std::exception& e) {
    checks.fail(std::string("the program threw: ") + e.what());
  }
  checks.atEnd(status, known);
  tutor.reset();  // the exit steps: the metronome gives the tick back and stops its click
  checks.afterExit();
  return 0;
}
