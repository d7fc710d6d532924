// The speaker end to end: tones played through ALSA into the recording configuration, measured
// from the recorded samples (pitch from sign changes, length from the sounding run).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/terminal/alsa_speaker.hpp"
#include "sound_recorder.hpp"

namespace tukej::e2e {
namespace {

using platform::AlsaSpeaker;
using platform::Voice;

struct SpeakerEvent {
  int atMs;
  Voice voice;
  std::uint16_t hertz;  // 0: stop the voice
};

// A tone sounds from one event to another. Where it should start and end is read from the
// recording itself: its length when each call was made, which a busy machine may make later than
// scheduled.
struct ExpectedTone {
  double hertz;
  std::size_t startEvent;
  std::size_t stopEvent;
};

struct SpeakerCase {
  const char* name;
  std::vector<SpeakerEvent> events;
  std::vector<ExpectedTone> tones;
};

// One recorder for the whole suite: ALSA reads its configuration once a process.
class Speaker : public testing::TestWithParam<SpeakerCase> {
 protected:
  static void SetUpTestSuite() {
    recorder = std::make_unique<SoundRecorder>();
    recorder->useInThisProcess();
  }
  static void TearDownTestSuite() { recorder.reset(); }
  static std::unique_ptr<SoundRecorder> recorder;
};

std::unique_ptr<SoundRecorder> Speaker::recorder;

TEST_P(Speaker, PlaysTheTonesAsScheduled) {
  const SpeakerCase& c = GetParam();
  AlsaSpeaker speaker;
  speaker.open();
  if (!speaker.waitForDevice())
    GTEST_SKIP() << "ALSA cannot open the recording configuration tests/e2e/alsa_recorder.conf";
  // The recording also keeps what the generator had queued when a tone stopped.
  const double aheadMs = speaker.writeAheadSeconds() * 1000;
  const std::size_t from = recorder->position();
  const auto begin = std::chrono::steady_clock::now();
  // Seconds into the recording just before and just after each call: the recorder keeps real time,
  // filling in silence while nothing plays.
  const auto recorded = [&] { return static_cast<double>(recorder->position() - from) / SoundRecorder::rate; };
  std::vector<double> before;
  std::vector<double> after;
  for (const SpeakerEvent& e : c.events) {
    std::this_thread::sleep_until(begin + std::chrono::milliseconds(e.atMs));
    before.push_back(recorded());
    if (e.hertz != 0) speaker.start(e.voice, e.hertz);
    else speaker.stop(e.voice);
    after.push_back(recorded());
  }
  const std::vector<RecordedTone> tones = wholeTones(*recorder, from, c.tones.size(), std::chrono::seconds(3));
  speaker.close();

  ASSERT_EQ(tones.size(), c.tones.size()) << c.name;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(std::string(c.name) + ", tone " + std::to_string(i));
    const RecordedTone& got = tones[i];
    const ExpectedTone& want = c.tones[i];
    EXPECT_NEAR(got.hertz, want.hertz, want.hertz * 0.02);
    // Not before its start, and before its stop, however late a busy machine let the sound thread
    // begin; to its stop and no longer than what was queued then (and a busy machine's delay).
    const double started = before[want.startEvent];
    const double stopped = after[want.stopEvent];
    constexpr double recorderStep = 0.002;  // the recorder fills in silence a millisecond at a time
    EXPECT_GE(got.start, started - recorderStep);
    EXPECT_LT(got.start, stopped);
    EXPECT_GE(got.start + got.duration, stopped - recorderStep);
    EXPECT_LE(got.start + got.duration, stopped + aheadMs / 1000 + busyMachineSeconds);
    // Every half cycle has the one pitch: nothing re-pitched the tone on the way.
    const double half = 0.5 / want.hertz;
    EXPECT_NEAR(got.shortestHalfCycle, half, half * 0.05);
    EXPECT_NEAR(got.longestHalfCycle, half, half * 0.05);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Voices, Speaker, testing::Values(
    SpeakerCase{"wrong-key beep", {{0, Voice::beep, 600}, {100, Voice::beep, 0}}, {{600, 0, 1}}},
    SpeakerCase{"click alone", {{0, Voice::click, 1000}, {40, Voice::click, 0}}, {{1000, 0, 1}}},
    SpeakerCase{"a click neither re-pitches nor ends a beep",
                {{0, Voice::beep, 600}, {30, Voice::click, 1000}, {50, Voice::click, 0}, {100, Voice::beep, 0}},
                {{600, 0, 3}}},
    SpeakerCase{"a click stopped first leaves the beep sounding",
                {{0, Voice::click, 0}, {10, Voice::beep, 600}, {60, Voice::click, 0}, {110, Voice::beep, 0}},
                {{600, 1, 3}}},
    SpeakerCase{"the sleeping generator wakes for the next tone",
                {{0, Voice::beep, 600}, {100, Voice::beep, 0}, {300, Voice::beep, 800}, {400, Voice::beep, 0}},
                {{600, 0, 1}, {800, 2, 3}}}));
// clang-format on

}  // namespace
}  // namespace tukej::e2e
