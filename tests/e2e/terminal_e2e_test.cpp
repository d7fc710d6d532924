// The terminal backend in a real terminal (tmux): the check screen's glyphs and colours, keys
// arriving as their codes, a resize, the ways out, and the terminal left sane.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "sound_recorder.hpp"
#include "support/temporary_directory.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

// Runs the terminal check program inside tmux, drives it with keys, raw bytes, signals and
// resizes, and compares the captured cells, cursor, exit status and stty report with expected
// values. Constructing a session starts the program, so the options from checkProgram must be
// adjusted before that. Tests that send input first wait for the invitation text. The waits store
// their latest capture in the session, and lastScreen() hands it to later checks and failure
// messages. The status and stty report are written only once the program has ended, so waitForExit
// comes before the checks that depend on them.
TmuxSession::Options checkProgram(std::string lang = "C.UTF-8") {
  TmuxSession::Options options;
  options.command = TUKEJ_TERMINAL_CHECK;
  options.lang = std::move(lang);
  options.environment = {{"TUKEJ_SOUND", "off"}};
  return options;
}

// Expected at row 13 of the grid while standard error is the terminal, and in the file instead
// when it is redirected.
constexpr const char* errorLine = "Chybový výstup: ěščřžýáíé";

// The padding must match the screen exactly, since the result is searched for as a substring:
// 0x4100 gives "kód 16640 0x4100", while 13 gets three extra blanks before it. Even the largest
// 32-bit value needs only 27 bytes with the terminator, so the buffer holds it.
std::string codeText(unsigned code) {
  char text[32];
  std::snprintf(text, sizeof text, "kód %5u 0x%04X", code, code);
  return text;
}

// A run of text expected at a 1-based position, with one colour pair that must hold for each of
// its cells, blanks included.
struct ShownText {
  const char* text;
  int column;
  int row;
  int foreground;
  int background;
};

TEST(TerminalCheck, ShowsCzechLettersBoxDrawingAndGlyphsInTheirColours) {
  TmuxSession session(checkProgram());
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu")) << session.lastScreen().text(9);
  // The rows below the invitation, the frame's bottom among them, may still be on their way.
  waitUntil(session, [](const PaneScreen& s) { return s.text(79, 25, 2) == "═╝" && s.contains(errorLine); });
  // One snapshot serves the whole table. The wait above is not asserted: if it times out, the
  // comparisons below fail and name the text that is wrong.
  const PaneScreen screen = session.lastScreen();
  const ShownText expected[] = {
      {"╔══", 1, 1, pane::white, pane::blue},
      {"═╝", 79, 25, pane::white, pane::blue},
      {"║", 80, 12, pane::white, pane::blue},
      {"Příliš žluťoučký kůň úpěl ďábelské ódy.", 4, 3, pane::yellow, pane::blue},
      {"Zelená", 4, 5, pane::lightGreen, pane::blue},
      {"červená", 11, 5, pane::lightRed, pane::blue},
      {"azurová", 19, 5, pane::lightCyan, pane::blue},
      {"bílá na červené", 27, 5, pane::white, pane::red},
      {"► ◄ ↕ ↑ ↓ ♦ █ ·", 4, 7, pane::lightMagenta, pane::blue},
      {errorLine, 4, 13, pane::white, pane::blue},  // standard error on this terminal: plain output on the grid
  };
  for (const ShownText& e : expected) {
    SCOPED_TRACE(e.text);
    // Counts cells, not bytes, by parsing the expected text as if it were a capture: "═╝" is six
    // bytes but two cells. The text must not be empty, or there would be no first row.
    const int length = static_cast<int>(parseCapture(e.text).rows.front().size());
    EXPECT_EQ(screen.text(e.column, e.row, length), e.text) << screen.text(e.row);
    // "Zelená" at column 4 has six cells, so columns 4 to 9 are checked.
    for (int column = e.column; column < e.column + length; ++column) {
      EXPECT_EQ(screen.cell(column, e.row).foreground, e.foreground) << "column " << column;
      EXPECT_EQ(screen.cell(column, e.row).background, e.background) << "column " << column;
    }
  }
  session.sendKeys({"Escape"});
  EXPECT_EQ(session.waitForExit(), 0);
}

// One key press and the code it must show. A non-null literal takes precedence; without one, keys
// must hold at least one name, because the trace reads the first.
struct KeyCase {
  std::vector<std::string> keys;  // send-keys names
  const char* literal;            // or literal text
  unsigned code;
};

TEST(TerminalCheck, KeysArriveAsTheirCodes) {
  TmuxSession session(checkProgram());
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
  // clang-format off
  const KeyCase cases[] = {
      {{"F6"}, nullptr, 0x4000}, {{"F7"}, nullptr, 0x4100}, {{"F8"}, nullptr, 0x4200},
      {{"F1"}, nullptr, 0x3B00}, {{"F10"}, nullptr, 0x4400}, {{"F12"}, nullptr, 0x8600},
      {{"Up"}, nullptr, 0x4800}, {{"Down"}, nullptr, 0x5000}, {{"Left"}, nullptr, 0x4B00},
      {{"Right"}, nullptr, 0x4D00}, {{"PPage"}, nullptr, 0x4900}, {{"NPage"}, nullptr, 0x5100},
      {{"Home"}, nullptr, 0x4700}, {{"End"}, nullptr, 0x4F00}, {{"IC"}, nullptr, 0x5200},
      {{"DC"}, nullptr, 0x5300}, {{"C-c"}, nullptr, 3}, {{"C-q"}, nullptr, 17}, {{"C-x"}, nullptr, 24},
      {{"Enter"}, nullptr, 13}, {{"BSpace"}, nullptr, 8}, {{"Tab"}, nullptr, 9},
      {{}, "ř", 0xFD}, {{}, "Ž", 0xA6}, {{}, "ů", 0x85}, {{}, "€", 0x7F}, {{}, "a", 'a'},
  };
  // clang-format on
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.literal != nullptr ? c.literal : c.keys.front());
    // Literal text goes through send-keys -l, so tmux does not look it up as a key name.
    if (c.literal != nullptr) session.sendText(c.literal);
    else session.sendKeys(c.keys);
    // Waiting here keeps the keys apart. No two cases share a code, so what the previous key left
    // on the screen cannot satisfy the wait.
    EXPECT_TRUE(session.waitForText(codeText(c.code))) << session.lastScreen().text(9);
  }
  session.sendKeys({"Escape"});
  EXPECT_EQ(session.waitForExit(), 0);
  EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
}

TEST(TerminalCheck, APastedBurstArrivesWholeAndInOrder) {
  TmuxSession session(checkProgram());
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
  session.sendText("pasted text!");
  // Twelve characters give twelve codes, matched as one substring of a single row, so a lost,
  // doubled or swapped character breaks the match.
  EXPECT_TRUE(session.waitForText(" 0070 0061 0073 0074 0065 0064 0020 0074 0065 0078 0074 0021"))
      << session.lastScreen().text(11);
}

TEST(TerminalCheck, MalformedInputGivesUnmappableKeysAndLosesNoneAfterIt) {
  TmuxSession session(checkProgram());
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
  // 0xFF never starts a UTF-8 character, 0xC5 wants a continuation byte but meets "y", and ED A0
  // 80 encodes a surrogate. Each gives a single 007F, even the three-byte one, and the letter
  // after it must survive.
  session.sendBytes(
      "\xff"
      "z"
      "\xc5"
      "y"
      "\xed\xa0\x80"
      "x");
  EXPECT_TRUE(session.waitForText(" 007F 007A 007F 0079 007F 0078")) << session.lastScreen().text(11);
  session.sendKeys({"Escape"});
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST(TerminalCheck, ASmallWindowShowsTheNoticeAndTheGridComesBackWhole) {
  TmuxSession session(checkProgram());
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
  session.sendKeys({"F7"});
  // Puts a key code on the grid before the resize, so that its return can be checked afterwards.
  ASSERT_TRUE(session.waitForText(codeText(0x4100)));
  // The cursor stands where the grid's does: after the key codes on row 11.
  EXPECT_EQ(session.waitForCursor({64, 11, true}), (PaneCursor{64, 11, true}));
  // Smaller than 80 × 25 in both directions.
  session.resize(70, 20);
  EXPECT_TRUE(session.waitForText("Zvětšete okno terminálu alespoň na 80 × 25 znaků.")) << session.lastScreen().text(1);
  // Reads the very capture in which the notice was found, so the notice and the grid may not share
  // a screen.
  EXPECT_FALSE(session.lastScreen().contains("Příliš"));
  EXPECT_TRUE(session.waitForCursorShown(false));
  session.resize(80, 25);
  ASSERT_TRUE(session.waitForText("Příliš žluťoučký kůň")) << session.lastScreen().text(3);
  // The grid is drawn anew from the top: its later rows may still be on their way.
  waitUntil(session, [](const PaneScreen& s) { return s.contains(codeText(0x4100)) && s.text(1, 25, 1) == "╚"; });
  const PaneScreen screen = session.lastScreen();
  EXPECT_TRUE(screen.contains(codeText(0x4100)));  // what the grid held before
  // The search runs from the top row down, so finding the corner at row 25 also shows that no
  // stray one stands above it.
  EXPECT_EQ(screen.find("╚"), std::make_pair(1, 25));
  EXPECT_FALSE(screen.contains("Zvětšete"));
  EXPECT_EQ(session.waitForCursor({64, 11, true}), (PaneCursor{64, 11, true}));
}

// One way to end the program and the status the pane's shell must report. Shells give 128 + n for
// a process ended by signal n, so SIGTERM (15) gives 143.
struct EndCase {
  const char* name;
  int signal;  // 0: Esc
  int status;
};

TEST(TerminalCheck, EveryWayOutLeavesTheTerminalSaneAndTheScreenReadable) {
  const EndCase cases[] = {{"Esc", 0, 0},
                           {"SIGTERM", SIGTERM, 128 + SIGTERM},
                           {"SIGHUP", SIGHUP, 128 + SIGHUP},
                           {"SIGINT", SIGINT, 128 + SIGINT},
                           {"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
                           {"SIGUSR1", SIGUSR1, 128 + SIGUSR1},
                           {"SIGUSR2", SIGUSR2, 128 + SIGUSR2},
                           {"SIGALRM", SIGALRM, 128 + SIGALRM},
                           {"SIGXCPU", SIGXCPU, 128 + SIGXCPU},
                           {"a real-time signal", SIGRTMIN + 3, 128 + SIGRTMIN + 3},
                           {"SIGSEGV sent by another", SIGSEGV, 128 + SIGSEGV}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends its program, so each needs a session of its own.
    TmuxSession session(checkProgram());
    ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
    if (c.signal == 0) session.sendKeys({"Escape"});
    else session.signalProgram(c.signal);
    EXPECT_EQ(session.waitForExit(), c.status);
    EXPECT_TRUE(session.terminalIsSane()) << session.sttyReport();
    // Checked after the exit: the pane only idles by then, so the text found is what the program
    // left behind.
    EXPECT_TRUE(session.waitForText("Příliš žluťoučký kůň úpěl ďábelské ódy.")) << "the last screen is gone";
  }
}

TEST(TerminalCheck, WithoutATerminalSaysSoAndEndsWithStatusTwo) {
  TmuxSession::Options options = checkProgram();
  // The pane's shell runs this line, so the redirection replaces standard input alone and the
  // message still reaches the pane.
  options.command = std::string(TUKEJ_TERMINAL_CHECK) + " </dev/null";
  TmuxSession session(options);
  EXPECT_EQ(session.waitForExit(), 2);
  EXPECT_TRUE(session.waitForText("tukej: standardní vstup i výstup musí být terminál."))
      << session.lastScreen().text(1);
}

TEST(TerminalCheck, AnAsciiLocaleShowsLookAlikes) {
  // Only the program gets the C locale. The harness runs tmux itself in C.UTF-8, so the plain
  // letters do not come from the capture.
  TmuxSession session(checkProgram("C"));
  ASSERT_TRUE(session.waitForText("Stisknete klavesu")) << session.lastScreen().text(9);
  const PaneScreen screen = session.capture();
  EXPECT_EQ(screen.find("+---"), std::make_pair(1, 1));
  // Row 1 holds no "|", so the first one is the frame's left edge on row 2.
  EXPECT_EQ(screen.find("|"), std::make_pair(1, 2));
  EXPECT_TRUE(screen.contains("Prilis zlutoucky kun upel dabelske ody.")) << screen.text(3);
  EXPECT_TRUE(screen.contains("> < | ^ v * # .")) << screen.text(7);
}

}  // namespace
}  // namespace tukej::e2e

namespace tukej::e2e {
namespace {

TEST(TerminalCheck, RedirectedStandardErrorGetsUtf8AndTheGridDoesNot) {
  // Declared before the session, so it is destroyed after it and outlives the program writing into
  // it.
  const fixtures::TemporaryDirectory directory;
  const std::string errors = (directory.path() / "errors").string();
  TmuxSession::Options options = checkProgram();
  options.command = std::string(TUKEJ_TERMINAL_CHECK) + " 2>" + errors;
  TmuxSession session(options);
  ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
  EXPECT_FALSE(session.capture().contains("Chybový")) << session.lastScreen().text(13);
  session.sendKeys({"Escape"});
  EXPECT_EQ(session.waitForExit(), 0);
  std::stringstream written;
  written << std::ifstream(errors).rdbuf();
  // Compared whole, after the exit: anything else written to standard error would fail here too.
  EXPECT_EQ(written.str(), std::string(errorLine) + "\n");
}

// A sound setting and machine, with the outcome due: a recorded tone, the bell or neither.
struct SoundCase {
  const char* name;
  const char* setting;  // TUKEJ_SOUND, or nullptr
  bool soundDevice;     // ALSA's default PCM is the recorder; otherwise there is none
  bool toneRecorded;
  bool bell;
};

// F2 beeps: on the sound device when there is one, else on the terminal bell, or not at all.
TEST(TerminalCheck, TheBeepSoundsWhereTheSettingAndTheMachineSay) {
  const SoundCase cases[] = {
      {"sound device", nullptr, true, true, false},
      {"no sound device", nullptr, false, false, true},
      {"bell forced", "bell", true, false, true},
      {"silenced", "off", true, false, false},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundRecorder recorder;
    TmuxSession::Options options = checkProgram();
    // Replaces the whole environment, including the TUKEJ_SOUND=off from checkProgram, which would
    // otherwise silence the cases that set nothing.
    options.environment = recorder.environment();
    if (!c.soundDevice) options.environment = {{"ALSA_CONFIG_PATH", "/dev/null"}};
    // Added last, because the assignments above would discard it.
    if (c.setting != nullptr) options.environment.emplace_back("TUKEJ_SOUND", c.setting);
    TmuxSession session(options);
    ASSERT_TRUE(session.waitForText("Stiskněte klávesu"));
    session.sendKeys({"F2"});
    ASSERT_TRUE(session.waitForText(codeText(0x3C00)));  // shown after the beep's 100 ms
    // A beep is looked for until it is recorded whole, however late a busy machine lets the sound
    // thread write it; where none is due, the same time passes for one to show should it come.
    const std::vector<RecordedTone> tones =
        wholeTones(recorder, 0, 1, c.toneRecorded ? screenTimeout : std::chrono::milliseconds(100));
    // An assertion rather than an expectation, since tones[0] is read next.
    ASSERT_EQ(tones.size(), c.toneRecorded ? 1u : 0u);
    if (c.toneRecorded) {
      // Accepts 588 to 612 Hz.
      EXPECT_NEAR(tones[0].hertz, 600, 12);
      EXPECT_GE(tones[0].duration, 0.090);
      EXPECT_LE(tones[0].duration, 0.160);  // 100 ms and what the generator had queued
    }
    // Read after the key code has shown, when the beep is over. It also checks that the bell stays
    // quiet when the tone went to the sound device.
    EXPECT_EQ(session.bellRang(), c.bell);
    EXPECT_FALSE(session.capture().contains("ALSA")) << "ALSA's own messages reached the screen";
    session.sendKeys({"Escape"});
    EXPECT_EQ(session.waitForExit(), 0);
  }
}

}  // namespace
}  // namespace tukej::e2e
