// The built program's sound through ALSA into the recorder: the wrong-key beep and the metronome's
// clicks, measured from the samples (pitch by sign changes, lengths, spacing), in seconds.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_session.hpp"
#include "sound_recorder.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

using std::chrono::milliseconds;

constexpr double tick = 65536.0 / 1193182.0;
constexpr double writeAhead = 0.025;  // a tone recorded runs on by what the generator had queued

TEST(ProgramSound, AWrongKeyBeepsAndTheMetronomeClicksAtItsPace) {
  SoundRecorder recorder;
  TmuxSession session(tukejProgram(recorder.environment()));
  ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);

  const std::size_t beforeBeep = recorder.position();
  session.sendText("#");
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return statusShows(s, true); }));
  const std::vector<RecordedTone> beep = wholeTones(recorder, beforeBeep, 1, std::chrono::seconds(2), apartTonesGap);
  ASSERT_EQ(beep.size(), 1u) << "the wrong key gave no tone";
  EXPECT_NEAR(beep[0].hertz, 600, 12);
  EXPECT_GE(beep[0].duration, 0.100 - busyMachineSeconds);
  EXPECT_LE(beep[0].duration, 0.100 + writeAhead + 2 * busyMachineSeconds);

  // F6 right after opening the lesson gives pace 50; ten times F8 brings it to 100.
  session.sendKeys({"F6"});
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return markedPace(s) == 50; }))
      << session.lastScreen().text(field::scaleRow);
  session.sendKeys(std::vector<std::string>(10, "F8"));
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return markedPace(s) == 100; }))
      << session.lastScreen().text(field::scaleRow);

  // Pace 100 is a click every 1090 / 100 + 1 = 12 ticks, each click one tick of 50 Hz. A click
  // the sound thread started late moves its spacings; the pace shows in the span of five.
  const std::size_t atPace = recorder.position();
  const std::vector<RecordedTone> clicks = wholeTones(recorder, atPace, 6, std::chrono::seconds(6), apartTonesGap);
  ASSERT_EQ(clicks.size(), 6u) << "the metronome did not click six times";
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    SCOPED_TRACE("click " + std::to_string(i));
    EXPECT_NEAR(clicks[i].hertz, 50, 3);
    EXPECT_GE(clicks[i].duration, tick - busyMachineSeconds);
    EXPECT_LE(clicks[i].duration, tick + writeAhead + 2 * busyMachineSeconds);
    if (i > 0) {
      EXPECT_NEAR(clicks[i].start - clicks[i - 1].start, 12 * tick, busyMachineStartSeconds);
    }
  }
  EXPECT_NEAR(clicks.back().start - clicks.front().start, 5 * 12 * tick, busyMachineStartSeconds)
      << "not 12 ticks apart";

  // Leaving the lesson silences the metronome: no click in a whole cycle behind the report.
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("KONEC LEKCE 1"));
  const std::size_t atReport = recorder.position();
  std::this_thread::sleep_for(milliseconds(static_cast<int>(13 * tick * 1000)));
  // A click under way at Esc may still end after atReport; none may begin later.
  for (const RecordedTone& tone : findTones(recorder.samplesFrom(atReport), SoundRecorder::rate)) {
    EXPECT_LT(tone.start, tick + writeAhead) << "a click began " << tone.start << " s behind the report";
  }
}

struct BellCase {
  const char* name;
  std::vector<std::string> keys;
};

// Without a sound device the beep and the clicks ring the terminal bell instead: where ALSA has
// no default device, and where the device it names cannot be set up.
TEST(ProgramSound, WithoutASoundDeviceTheBeepAndTheClicksRingTheBell) {
  const fixtures::TemporaryDirectory directory;
  const std::string missingCard = (directory.path() / "missing-card.conf").string();
  directory.write("missing-card.conf", "pcm.!default { type hw card 99 }\n");
  const BellCase cases[] = {{"wrong key", {"#"}}, {"metronome", {"F6"}}};
  for (const std::string& configuration : {std::string("/dev/null"), missingCard}) {
    for (const BellCase& c : cases) {
      SCOPED_TRACE(configuration + ", " + c.name);
      TmuxSession session(tukejProgram({{"ALSA_CONFIG_PATH", configuration}}));
      ASSERT_TRUE(openLesson(session, 1));
      EXPECT_FALSE(session.bellRang());
      session.sendKeys(c.keys);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (!session.bellRang() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(20));
      }
      EXPECT_TRUE(session.bellRang());
      EXPECT_FALSE(session.capture().contains("ALSA")) << "ALSA's own messages reached the screen";
    }
  }
}

// The processor time a process has used so far (user and system), from /proc.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // state to cmajflt
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A device whose writes fail once the lesson is under way (the recorder has gone): the tone thread
// gives up that tone and the next, the lesson goes on key by key with nothing of ALSA's on the
// screen and without the bell, and the program ends as always.
TEST(ProgramSound, ADeviceWhoseWritesFailLeavesTheLessonGoingSilently) {
  SoundFifo device;
  TmuxSession session(tukejProgram(device.environment()));
  ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
  const std::string model = modelLine(session.lastScreen());
  ASSERT_GE(model.size(), 3u);
  session.sendKeys({"F6"});  // the clicks, too, find the device broken
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return markedPace(s) == 50; }))
      << session.lastScreen().text(field::scaleRow);
  device.close();
  session.sendText("#");
  ASSERT_TRUE(waitUntil(session, [](const PaneScreen& s) { return statusShows(s, true); }));
  session.sendText(model.substr(0, 2) + "#");
  ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
    return statusShows(s, true) && s.text(field::modelColumn, field::typingRow, 3) == model.substr(0, 2) + "#" &&
           s.text(field::lineErrorsColumn, field::statusRow, 3) == "  2";
  })) << session.lastScreen().text(field::statusRow);
  // Given up, not retried: while the clicks go on, the program spends little of its time on them.
  const pid_t pid = programPid(session);
  ASSERT_NE(pid, 0);
  const double cpuBefore = cpuSeconds(pid);
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_LT(cpuSeconds(pid) - cpuBefore, 0.2) << "a thread spins on the broken device";
  EXPECT_FALSE(session.capture().contains("ALSA")) << "ALSA's own messages reached the screen";
  EXPECT_FALSE(session.bellRang()) << "the device opened, so the program does not fall back to the bell";

  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("KONEC LEKCE 1"));
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_TRUE(waitForProcessEnd(pid, learnerSecond));
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
}

// A device whose open blocks (here a FIFO nobody reads, as a busy device does) holds the program
// nowhere: the menu comes within a second, the beep rings the bell once the open is given up, and
// the program ends at once.
TEST(ProgramSound, ASoundDeviceWhoseOpenBlocksHoldsNothingAndTheBellSoundsInstead) {
  SoundFifo device;
  device.close();  // nobody reads: the player's open for writing blocks
  const auto started = std::chrono::steady_clock::now();
  TmuxSession session(tukejProgram(device.environment()));
  ASSERT_TRUE(session.waitForText("?: ", learnerSecond)) << session.lastScreen().text(1);
  EXPECT_LE(std::chrono::steady_clock::now() - started, learnerSecond) << "the menu came late";
  ASSERT_TRUE(openLesson(session, 1)) << session.lastScreen().text(3);
  std::this_thread::sleep_for(milliseconds(600));  // past the bound the open is given up at
  session.sendText("#");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!session.bellRang() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_TRUE(session.bellRang());
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("KONEC LEKCE 1"));
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("?: "));
  const pid_t pid = programPid(session);
  answer(session, "");
  EXPECT_TRUE(waitForProcessEnd(pid, learnerSecond)) << "the program outlived its ending by a second";
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
}

}  // namespace
}  // namespace tukej::e2e
