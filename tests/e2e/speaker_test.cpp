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

// A tone sounds from one event to another; how long it should last comes from when the test really
// made those calls, which a busy machine may make later than scheduled.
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

double msBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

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
  std::vector<std::chrono::steady_clock::time_point> calledAt;
  for (const SpeakerEvent& e : c.events) {
    std::this_thread::sleep_until(begin + std::chrono::milliseconds(e.atMs));
    calledAt.push_back(std::chrono::steady_clock::now());
    if (e.hertz != 0) speaker.start(e.voice, e.hertz);
    else speaker.stop(e.voice);
  }
  const std::vector<RecordedTone> tones = wholeTones(*recorder, from, c.tones.size(), std::chrono::seconds(3));
  speaker.close();

  ASSERT_EQ(tones.size(), c.tones.size()) << c.name;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(std::string(c.name) + ", tone " + std::to_string(i));
    const RecordedTone& got = tones[i];
    const ExpectedTone& want = c.tones[i];
    const double calledMs = msBetween(calledAt[want.startEvent], calledAt[want.stopEvent]);
    EXPECT_NEAR(got.hertz, want.hertz, want.hertz * 0.02);
    EXPECT_GE(got.duration * 1000, calledMs - 10);
    EXPECT_LE(got.duration * 1000, calledMs + aheadMs + 20);
    if (i > 0) {  // the silence between two tones is the time between their calls
      const double apartMs = (got.start - tones[i - 1].start) * 1000;
      EXPECT_NEAR(apartMs, msBetween(calledAt[c.tones[i - 1].startEvent], calledAt[want.startEvent]), aheadMs + 20);
    }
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
