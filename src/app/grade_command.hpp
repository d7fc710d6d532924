// tukej --grade MODEL COPY [--minutes N] [--penalty P] [--layout Z|Y] [--json]: a copy typed
// anywhere graded against its model, the result printed as text or as one JSON object; no
// terminal needed. Text goes out as code page 852 through the printers the caller gives.
#pragma once

namespace tukej {

struct GradeOutput {
  bool (*print)(const char* text);       // standard output
  bool (*printError)(const char* text);  // standard error
};

// Whether the first argument asks for the grader.
bool gradingRequested(int argc, const char* const* argv);

// 0 when graded and printed; 2 with a Czech message on standard error for a bad option or a file
// that cannot be read; 1 when the output could not be written.
int runGradeCommand(int argc, const char* const* argv, const GradeOutput& output);

}  // namespace tukej
