// The built program fed bad or heavy input from the terminal: a pasted line, characters that code
// page 852 cannot hold, malformed UTF-8, and an answer far longer than the prompt keeps.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>

#include "program_session.hpp"
#include "tmux_session.hpp"

namespace tukej::e2e {
namespace {

std::string typedLine(int typed) {
  char text[64];
  std::snprintf(text, sizeof text, "  Skutečně napsáno %4d znaků.", typed);
  return text;
}

std::string errorsLine(int errors, int typed) {
  char text[64];
  std::snprintf(text, sizeof text, "  Počet chyb %3d = %5.2f%% chyb.", errors, errors * 100.0 / typed);
  return text;
}

// Waits for the typing line to show text and the status field the state after it.
bool waitForEcho(TmuxSession& session, const std::string& text, bool wrong) {
  return waitUntil(session, [&](const PaneScreen& s) {
    return s.text(field::modelColumn, field::typingRow, cells(text)) == text && statusShows(s, wrong);
  });
}

// Esc, then the report's counts of typed keys and errors.
void expectReport(TmuxSession& session, int typed, int errors) {
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitForReport(session, "KONEC LEKCE 1")) << session.lastScreen().text(1);
  EXPECT_EQ(session.lastScreen().text(1, 4, cells(typedLine(typed))), typedLine(typed));
  EXPECT_EQ(session.lastScreen().text(1, 5, cells(errorsLine(errors, typed))), errorsLine(errors, typed));
}

TEST(ProgramInput, APastedLineArrivesWholeInOrderAndMatches) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  session.sendText(model);  // one burst, as a paste comes
  ASSERT_TRUE(waitForEcho(session, model, false)) << session.lastScreen().text(field::typingRow);
  const PaneScreen screen = session.lastScreen();
  EXPECT_EQ(screen.text(field::lineErrorsColumn, field::statusRow, 3), " 0 ");
  EXPECT_EQ(screen.cell(field::modelColumn + cells(model), field::modelRow).background, pane::blue);
  expectReport(session, cells(model), 0);
}

struct UnmappableCase {
  const char* typed;
  const char* echo;  // as the typing line shows it
};

TEST(ProgramInput, CharactersWithoutACodePageByteCountAsWrongKeys) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  ASSERT_NE(model.substr(0, 1), "ß");
  const UnmappableCase cases[] = {{"€", "⌂"}, {"ñ", "⌂"}, {"😀", "⌂"}, {"ß", "ß"}};
  int errors = 0;
  for (const UnmappableCase& c : cases) {
    SCOPED_TRACE(c.typed);
    session.sendText(c.typed);
    ++errors;
    char count[8];
    std::snprintf(count, sizeof count, "%3d", errors);
    // The count of the line's errors and the echo on the typing row, which is drawn after it.
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return s.text(field::lineErrorsColumn, field::statusRow, 3) == count &&
             s.text(field::modelColumn, field::typingRow, 1) == c.echo;
    })) << session.lastScreen().text(field::statusRow);
    const PaneScreen screen = session.lastScreen();
    EXPECT_TRUE(statusShows(screen, true));
    EXPECT_EQ(screen.text(field::modelColumn, field::typingRow, 1), c.echo);
    EXPECT_EQ(screen.cell(field::modelColumn, field::typingRow).foreground, pane::lightMagenta);
    EXPECT_EQ(screen.cell(field::modelColumn, field::modelRow).background, pane::blue) << "the cursor moved";
  }
  session.sendText(model.substr(0, 1));
  EXPECT_TRUE(waitForEcho(session, model.substr(0, 1), false)) << session.lastScreen().text(field::typingRow);
  expectReport(session, errors + 1, errors);
}

TEST(ProgramInput, MalformedUtf8CountsAsWrongKeysAndLosesNothingAfterIt) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  // A byte no UTF-8 begins with, a lead byte cut short, an encoded surrogate: three wrong keys.
  session.sendBytes(
      "\xff"
      "\xc5"
      "\xed\xa0\x80");
  session.sendText(model);
  ASSERT_TRUE(waitForEcho(session, model, false)) << session.lastScreen().text(field::typingRow);
  EXPECT_EQ(session.lastScreen().text(field::lineErrorsColumn, field::statusRow, 3), "  3");
  expectReport(session, cells(model) + 3, 3);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
}

// UTF-8 text as ISO 8859-2 bytes, as a Latin-2 terminal sends it.
std::string latin2(const std::string& utf8) {
  iconv_t convert = iconv_open("ISO-8859-2", "UTF-8");
  std::string in = utf8;
  std::string out(utf8.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  const std::size_t converted = iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  out.resize(converted == static_cast<std::size_t>(-1) ? 0 : out.size() - room);
  return out;
}

struct LocaleCase {
  const char* lang;
  bool latin2Bytes;  // the terminal sends ISO 8859-2, not UTF-8
};

// Every Czech letter types right whatever the locale: a terminal's UTF-8 in the C locale and in a
// UTF-8 one, and a Latin-2 terminal's bytes where the locale names that set (even one not
// installed, which leaves the C locale in force).
TEST(ProgramInput, ACzechLessonTypesRightInEveryLocale) {
  std::string model;
  {
    TmuxSession session(tukejProgram());
    ASSERT_TRUE(openLesson(session, 29));
    model = modelLine(session.lastScreen());
  }
  ASSERT_NE(static_cast<std::size_t>(cells(model)), model.size()) << "no accented letter in " << model;
  const LocaleCase cases[] = {{"POSIX", false}, {"C.UTF-8", false}, {"cs_CZ.ISO-8859-2", true}};
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.lang);
    TmuxSession::Options options = tukejProgram();
    options.lang = c.lang;
    TmuxSession session(options);
    ASSERT_TRUE(session.waitForText("?: "));
    answer(session, "29");
    // The lesson's model row, not the menu's row still on the screen: as many cells as the model,
    // and the lesson's key help drawn.
    ASSERT_TRUE(waitUntil(session, [&](const PaneScreen& s) {
      return cells(modelLine(s)) == cells(model) && s.text(1, 25, 80).find("Konec: ESC") != std::string::npos;
    }));
    const std::string shown = modelLine(session.lastScreen());  // without accents outside UTF-8
    if (c.latin2Bytes) session.sendBytes(latin2(model));
    else session.sendText(model);
    // A whole line typed at once takes a while under the sanitizers on a busy machine.
    EXPECT_TRUE(waitUntil(
        session,
        [&](const PaneScreen& s) {
          return s.text(field::modelColumn, field::typingRow, cells(shown)) == shown && statusShows(s, false);
        },
        std::chrono::seconds(15)))
        << session.lastScreen().text(field::typingRow) << "\n"
        << session.lastScreen().text(field::statusRow);
    EXPECT_EQ(session.lastScreen().text(field::lineErrorsColumn, field::statusRow, 3), " 0 ");
  }
}

TEST(ProgramInput, AVeryLongAnswerKeepsItsFirst255Characters) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(session.waitForText("?: "));
  // 10,000 characters: the 255 kept end in the one "b"; no file has the name.
  const std::string kept = std::string(254, 'a') + "b";
  const std::string typed = kept + std::string(10000 - kept.size(), 'c');
  for (std::size_t at = 0; at < typed.size(); at += 1000) session.sendText(typed.substr(at, 1000));
  session.sendKeys({"Enter"});

  const std::string message = "CHYBA: Nemohu najit soubor: " + kept;
  ASSERT_TRUE(waitUntil(session,
                        [&](const PaneScreen& s) {
                          std::string shown;
                          for (int row = 1; row <= 4; ++row) shown += s.text(1, row, 80);
                          return shown.substr(0, message.size()) == message &&
                                 shown.find_first_not_of(' ', message.size()) == std::string::npos;
                        }))
      << session.lastScreen().text(1) << "\n"
      << session.lastScreen().text(4);
  EXPECT_FALSE(session.lastScreen().contains("c"));

  session.sendKeys({"Space"});
  ASSERT_TRUE(session.waitForText("OBSAH LEKCÍ:"));
  ASSERT_TRUE(session.waitForText("?: "));
  answer(session, "");
  EXPECT_EQ(session.waitForExit(), 0);
}

struct SequenceCase {
  const char* name;
  std::string bytes;  // sent as they stand; empty for keyName
  const char* keyName;
};

// Sequences a terminal sends that are no key of the lesson: each is taken whole and ignored, so
// the next right key is typed on as if nothing came between, and only a lone Esc ends the lesson.
TEST(ProgramInput, SequencesThatAreNoKeyLeaveTheLessonGoingWithoutAnError) {
  TmuxSession session(tukejProgram());
  ASSERT_TRUE(openLesson(session, 1));
  const std::string model = modelLine(session.lastScreen());
  const SequenceCase cases[] = {
      {"SGR mouse press", "\x1b[<0;12;5M", nullptr},
      {"SGR mouse release", "\x1b[<0;12;5m", nullptr},
      {"X10 mouse report", "\x1b[M !!", nullptr},
      {"bracketed paste start", "\x1b[200~", nullptr},
      {"bracketed paste end", "\x1b[201~", nullptr},
      {"focus in", "\x1b[I", nullptr},
      {"focus out", "\x1b[O", nullptr},
      {"a key no terminal sends", "\x1b[99~", nullptr},
      {"Alt with a letter", "", "M-a"},
      {"Alt with a Czech letter", "\x1b\xc5\x99", nullptr},
  };
  ASSERT_GE(cells(model), static_cast<int>(std::size(cases)));
  ASSERT_EQ(model.find_first_not_of("abcdefghijklmnopqrstuvwxyz ;"), std::string::npos) << "one byte each";
  std::size_t typed = 0;
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.keyName != nullptr) session.sendKeys({c.keyName});
    else session.sendBytes(c.bytes);
    session.sendText(model.substr(typed, 1));
    ++typed;
    ASSERT_TRUE(waitForEcho(session, model.substr(0, typed), false)) << session.lastScreen().text(field::typingRow);
    const PaneScreen screen = session.lastScreen();
    EXPECT_EQ(screen.text(field::lineErrorsColumn, field::statusRow, 3), " 0 ");
    EXPECT_EQ(screen.text(field::modelColumn + static_cast<int>(typed), field::typingRow, 1), " ")
        << "a byte was typed";
  }
  // A pasted key between the markers is typed like any other.
  session.sendBytes("\x1b[200~" + model.substr(typed, 1) + "\x1b[201~");
  ++typed;
  ASSERT_TRUE(waitForEcho(session, model.substr(0, typed), false)) << session.lastScreen().text(field::typingRow);
  expectReport(session, static_cast<int>(typed), 0);
}

}  // namespace
}  // namespace tukej::e2e
