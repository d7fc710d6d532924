// The teacher's commands without a terminal: which arguments ask for them, the whole history
// printed however long it is, and a failed write reported by the exit status.
#include "app/history_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "history/history_format.hpp"
#include "history/history_reader.hpp"
#include "support/temporary_directory.hpp"

namespace tukej {
namespace {

namespace fs = std::filesystem;

// --csv changes the form of --history and asks for nothing alone. An argument that means nothing
// to the command, like the y here, does not cancel it.
TEST(HistoryCommand, TheArgumentsThatAskForIt) {
  const struct {
    std::vector<const char*> arguments;
    HistoryCommand command;
  } cases[] = {
      {{"tukej"}, HistoryCommand::none},
      {{"tukej", "z"}, HistoryCommand::none},
      {{"tukej", "--csv"}, HistoryCommand::none},
      {{"tukej", "--history"}, HistoryCommand::show},
      {{"tukej", "--history", "--csv"}, HistoryCommand::showCsv},
      {{"tukej", "--history", "y"}, HistoryCommand::show},
      {{"tukej", "--forget-history"}, HistoryCommand::forget},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(requestedHistoryCommand(static_cast<int>(c.arguments.size()), c.arguments.data()), c.command)
        << c.arguments.size();
  }
}

// The menu is content with the end of a long history, but a teacher's listing must hold all of it,
// in both forms.
TEST(HistoryCommand, EveryLineOnDiskIsPrintedNotOnlyTheTail) {
  fixtures::TemporaryDirectory temporary;
  const fs::path folder = temporary.path() / "tukej";
  fs::create_directories(folder);
  const std::string record = "2026-03-01T18:40:00+01:00\tqwertz\tlesson\t2\t60\t100\t100\t9\t10\t9100\t\n";
  std::string text = historyHeader();
  long records = 0;
  // The file grows at least 1000 bytes past the bound, so a reader that stopped at the tail would
  // print fewer rows than were counted here.
  for (; text.size() < historyTailBound + 1000; ++records) text += record;
  // The stream is a temporary, closed at the end of this statement; the file is complete before
  // the command reads it.
  std::ofstream(folder / "history.tsv", std::ios::binary) << text;

  for (const HistoryCommand command : {HistoryCommand::show, HistoryCommand::showCsv}) {
    std::string out;
    std::string error;
    // Each writer appends and then returns true through the comma operator, which tells the
    // command that the write succeeded.
    const int status = runHistoryCommand(command, folder.string(),
                                         {.out = [&](std::string_view t) { return out += t, true; },
                                          .error = [&](std::string_view t) { return error += t, true; }});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(static_cast<long>(std::count(out.begin(), out.end(), '\n')), records + 1);  // and the header row
  }
}

TEST(HistoryCommand, AWriteThatFailsEndsWithStatusOne) {
  fixtures::TemporaryDirectory temporary;
  // Both writers refuse, so not even the message about the failure gets out and the exit status is
  // the one sign left.
  const HistoryOutput failing{.out = [](std::string_view) { return false; },
                              .error = [](std::string_view) { return false; }};
  // The folder was not created, so there are no records to print; the refused write still has to
  // give status 1.
  EXPECT_EQ(runHistoryCommand(HistoryCommand::show, (temporary.path() / "tukej").string(), failing), 1);
  EXPECT_EQ(runHistoryCommand(HistoryCommand::show, "", failing), 1);
}

}  // namespace
}  // namespace tukej
