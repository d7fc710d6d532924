// The metronome's tick handler: periods in timer ticks, the click's start and stop as recorded by
// the scripted platform, and the chain of tick handlers.
#include "metronome/metronome.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.hpp"

namespace tukej {
namespace {

using platform::Voice;

// The click's tones so far: the hertz of each start, 0 for each stop.
std::vector<std::uint16_t> clicks(const platform::ScriptedPlatform& machine) {
  std::vector<std::uint16_t> hertz;
  for (const auto& tone : machine.tones()) {
    if (tone.voice == Voice::click) hertz.push_back(tone.hertz);
  }
  return hertz;
}

struct PeriodCase {
  const char* name;
  void (*set)(std::uint16_t);
  std::uint16_t value;
  std::uint16_t period;
};

TEST(MetronomeTest, PeriodFromPaceAndFromMilliseconds) {
  const PeriodCase cases[] = {
      {"pace 45", Metronome::setPace, 45, 24},
      {"pace 50", Metronome::setPace, 50, 22},
      {"pace 100", Metronome::setPace, 100, 11},
      {"pace 123", Metronome::setPace, 123, 9},
      {"pace 325", Metronome::setPace, 325, 3},
      {"pace 4 rounds 272.5 up", Metronome::setPace, 4, 273},
      {"pace 3 rounds 363.3 down", Metronome::setPace, 3, 363},
      {"pace 2180, quotient 1", Metronome::setPace, 2180, 1},
      {"pace 2181, quotient 0", Metronome::setPace, 2181, 1},
      {"pace 65535, quotient 0", Metronome::setPace, 65535, 1},
      {"0 ms", Metronome::setPeriodMs, 0, 1},
      {"82 ms rounds down", Metronome::setPeriodMs, 82, 1},
      {"83 ms rounds up", Metronome::setPeriodMs, 83, 2},
      {"100 ms", Metronome::setPeriodMs, 100, 2},
      {"65535 ms without 16-bit overflow", Metronome::setPeriodMs, 65535, 1192},
  };
  for (const PeriodCase& c : cases) {
    c.set(c.value);
    EXPECT_EQ(Metronome::period(), c.period) << c.name;
  }
}

TEST(MetronomeTest, ClicksForOneTickInACycleOfPeriodPlusOne) {
  platform::ScriptedPlatform machine;
  Metronome metronome(machine);
  Metronome::setPace(325);  // period 3
  Metronome::setEnabled(true);
  struct Step {
    std::uint16_t tickCount;
    std::vector<std::uint16_t> clicks;
  };
  // clang-format off
  const Step steps[] = {
      {1, {}}, {2, {}}, {3, {50}}, {0, {50, 0}},
      // a new frequency takes effect at the next click
      {1, {50, 0}}, {2, {50, 0}}, {3, {50, 0, 440}}, {0, {50, 0, 440, 0}},
  };
  // clang-format on
  int tick = 0;
  for (const Step& step : steps) {
    if (tick == 4) Metronome::setToneFrequency(440);
    machine.fireTicks(1);
    ++tick;
    EXPECT_EQ(Metronome::tickCount(), step.tickCount) << "tick " << tick;
    EXPECT_EQ(clicks(machine), step.clicks) << "tick " << tick;
  }
}

// Steps through the ticks as the tick thread does: a tick in a rest passes unfired and is counted
// for the handler, a rest until ended lets the ticks pass uncounted, and a rest the main flow ends
// fires the next tick.
class RestingSource {
 public:
  explicit RestingSource(platform::TickChain& chain) : chain_(chain), seen_(chain.wakeups()) {}

  void tickDue() {
    if (chain_.wakeups() != seen_) {
      seen_ = chain_.wakeups();
      if (rest_ == platform::TickChain::untilEnded ? !chain_.resting() : chain_.takeRest() == 0) rest_ = 0;
    }
    if (rest_ == platform::TickChain::untilEnded) return;
    if (rest_ > 0) {
      --rest_;
      chain_.countRested(1);
      return;
    }
    chain_.fire();
    ++fired;
    rest_ = chain_.takeRest();
  }

  int fired = 0;

 private:
  platform::TickChain& chain_;
  std::uint32_t rest_ = 0;
  std::uint32_t seen_;
};

struct ClickAt {
  int tick;
  std::uint16_t hertz;  // 0: the click stops
  friend bool operator==(const ClickAt&, const ClickAt&) = default;
};

// A learner's session of settings and ticks; each tick is either fired unless the ticks rest
// until ended (what a source that knows no shorter rest does) or stepped through by a source that
// honours every rest. Returns when each click started and stopped.
std::vector<ClickAt> session(bool honourRests, int& fired, platform::ToneKind kind = platform::ToneKind::held) {
  platform::ScriptedPlatform machine;
  machine.setToneKind(kind);
  Metronome metronome(machine);
  RestingSource source(machine.tick);
  std::vector<ClickAt> clicksAt;
  int tick = 0;
  const auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      ++tick;
      const std::size_t before = machine.tones().size();
      if (honourRests) source.tickDue();
      else if (!machine.tick.resting()) machine.fireTicks(1);
      for (std::size_t t = before; t < machine.tones().size(); ++t) {
        if (machine.tones()[t].voice == Voice::click) clicksAt.push_back({tick, machine.tones()[t].hertz});
      }
    }
  };
  run(7);
  Metronome::setPace(100);  // F6 in mid-cycle: period 11
  Metronome::setEnabled(true);
  run(30);
  Metronome::setPace(325);  // F8 in the middle of a rest: period 3, below the count
  run(17);
  Metronome::setPace(50);  // F7: period 22, in mid-cycle
  run(5);
  Metronome::setToneFrequency(440);
  run(60);
  Metronome::setEnabled(false);  // off in mid-cycle: the tone still stops at the cycle's end
  run(50);
  Metronome::setEnabled(true);
  run(40);
  Metronome::setPeriodMs(200);
  run(25);
  fired = honourRests ? source.fired : tick;  // every tick wakes a source without short rests
  return clicksAt;
}

TEST(MetronomeTest, RestingTicksKeepEveryClickOnItsTick) {
  int everyTick = 0;
  int resting = 0;
  const std::vector<ClickAt> expected = session(false, everyTick);
  const std::vector<ClickAt> rested = session(true, resting);
  ASSERT_GE(expected.size(), 20u) << "the session clicks";
  EXPECT_EQ(rested, expected);
  // Only the ticks that start or stop a click are fired, and one after each change of the settings.
  EXPECT_LE(resting, static_cast<int>(expected.size()) + 8);
  EXPECT_EQ(everyTick, 234);
}

// A bell rings at a click's start and a silent speaker makes nothing of it: the ticks then wake
// the source only for the starts, or only for the changes of the settings.
TEST(MetronomeTest, WithoutAHeldToneTheTicksWakeOnlyForWhatIsHeard) {
  int everyTick = 0;
  const std::vector<ClickAt> heldClicks = session(false, everyTick);
  std::vector<ClickAt> starts;
  for (const ClickAt& click : heldClicks) {
    if (click.hertz != 0) starts.push_back(click);
  }
  ASSERT_GE(starts.size(), 10u);

  int ringing = 0;
  std::vector<ClickAt> rings = session(true, ringing, platform::ToneKind::ringAtStart);
  std::erase_if(rings, [](const ClickAt& click) { return click.hertz == 0; });
  EXPECT_EQ(rings, starts) << "every click rings on its tick";
  // Eight changes of the settings, each of which may take a tick to plan and one at the cycle's end.
  constexpr int forTheChanges = 2 * 8;
  EXPECT_LE(ringing, static_cast<int>(starts.size()) + forTheChanges) << "a wake for each ring and each change";
  int heldResting = 0;
  session(true, heldResting);
  EXPECT_LT(ringing + static_cast<int>(starts.size()) / 2, heldResting) << "no wake for the stops";

  int silent = 0;
  const std::vector<ClickAt> nothing = session(true, silent, platform::ToneKind::silent);
  EXPECT_TRUE(nothing.empty()) << "a speaker that makes nothing of tones is given none";
  EXPECT_LE(silent, forTheChanges) << "wakes for the changes of the settings alone";
}

TEST(MetronomeTest, DisabledItStillStopsTheToneAtTheEndOfEveryCycle) {
  platform::ScriptedPlatform machine;
  Metronome metronome(machine);
  machine.fireTicks(19);
  EXPECT_EQ(Metronome::tickCount(), 19);
  EXPECT_TRUE(clicks(machine).empty());
  machine.fireTicks(21);  // cycles of 20 ticks at the start-up period of 19
  EXPECT_EQ(Metronome::tickCount(), 0);
  EXPECT_EQ(clicks(machine), (std::vector<std::uint16_t>{0, 0}));
}

TEST(MetronomeTest, ADisabledMetronomeLetsTheTicksRestUntilItIsEnabled) {
  platform::ScriptedPlatform machine;
  {
    Metronome metronome(machine);
    machine.fireTicks(19);
    EXPECT_FALSE(machine.tick.resting()) << "the cycle has not ended yet";
    machine.fireTicks(1);  // the end of the first cycle of 20 ticks, its tone stopped
    EXPECT_TRUE(machine.tick.resting());
    Metronome::setEnabled(true);
    EXPECT_FALSE(machine.tick.resting());
    machine.fireTicks(40);  // enabled, the ticks are needed at every cycle's end
    EXPECT_FALSE(machine.tick.resting());
    Metronome::setEnabled(false);
    machine.fireTicks(20);
    EXPECT_TRUE(machine.tick.resting());
  }
  EXPECT_FALSE(machine.tick.resting()) << "the handler put back may want every tick";
}

TEST(MetronomeTest, PeriodLoweredBelowTheCountEndsTheCycleWithoutAClick) {
  platform::ScriptedPlatform machine;
  Metronome metronome(machine);
  Metronome::setPeriodMs(550);  // period 10
  Metronome::setEnabled(true);
  machine.fireTicks(5);
  Metronome::setPace(325);  // period 3, below the count of 5
  machine.fireTicks(1);
  EXPECT_EQ(Metronome::tickCount(), 0);
  EXPECT_EQ(clicks(machine), (std::vector<std::uint16_t>{0}));
  machine.fireTicks(3);
  EXPECT_EQ(clicks(machine), (std::vector<std::uint16_t>{0, 50}));
}

int previousTicks = 0;
void countTick() { ++previousTicks; }

TEST(MetronomeTest, PassesEveryTickOnAndPutsThePreviousHandlerBack) {
  previousTicks = 0;
  platform::ScriptedPlatform machine;
  machine.tick.install(&countTick);
  {
    Metronome metronome(machine);
    EXPECT_TRUE(metronome.ownsTickHandler());
    EXPECT_EQ(machine.tick.handler(), &Metronome::onTick);
    machine.fireTicks(5);
    EXPECT_EQ(previousTicks, 5);
    EXPECT_EQ(Metronome::tickCount(), 5);
  }
  EXPECT_EQ(machine.tick.handler(), &countTick);
  EXPECT_EQ(clicks(machine), (std::vector<std::uint16_t>{0})) << "the destructor stops the click";
  machine.fireTicks(2);
  EXPECT_EQ(previousTicks, 7);
  EXPECT_EQ(Metronome::tickCount(), 5) << "the handler is out of the chain";

  Metronome::setPace(325);
  Metronome::setEnabled(true);
  const Metronome again(machine);
  EXPECT_TRUE(again.ownsTickHandler()) << "the first owner is gone, so the next one installs";
  EXPECT_EQ(Metronome::period(), 19) << "from the start-up settings";
  EXPECT_FALSE(Metronome::enabled());
  EXPECT_EQ(Metronome::tickCount(), 0);
}

TEST(MetronomeTest, ASecondMetronomeNeitherInstallsNorRemovesTheHandler) {
  previousTicks = 0;
  platform::ScriptedPlatform machine;
  machine.tick.install(&countTick);
  Metronome first(machine);
  {
    Metronome second(machine);
    EXPECT_FALSE(second.ownsTickHandler());
  }
  EXPECT_EQ(machine.tick.handler(), &Metronome::onTick);
  EXPECT_EQ(clicks(machine), (std::vector<std::uint16_t>{0})) << "every destructor stops the click";
  machine.fireTicks(3);
  EXPECT_EQ(previousTicks, 3);
  EXPECT_EQ(Metronome::tickCount(), 3);
}

}  // namespace
}  // namespace tukej
