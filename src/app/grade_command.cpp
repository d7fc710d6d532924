// The teachers' grader: options, the two files, the result as text or JSON.
#include "app/grade_command.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/exam_grading.hpp"
#include "app/exam_result.hpp"
#include "exam/exam_text.hpp"
#include "platform/code_page.hpp"
#include "platform/hundredths.hpp"
#include "platform/text_file.hpp"
#include "platform/utf8_text.hpp"

namespace tukej {

using platform::operator""_cp;

namespace {

// Joined only to the message for a missing model or copy at the end of parse; a bad option gets
// its own sentence without it.
constexpr const char* usage =
    "Použití: tukej --grade PŘEDLOHA OPIS [--minutes N] [--penalty P] [--layout Z|Y] [--json]\n"_cp;

// The defaults are what a request without options gets, and both numbers would pass the checks in
// parse. The two names point into argv and are not owned, so argv must outlive the request.
struct GradeRequest {
  const char* model = nullptr;
  const char* copy = nullptr;
  std::int32_t minutes = 10;
  std::int32_t penalty = 10;
  Layout layout = Layout::qwertz;
  bool json = false;
};

// A bad request: the message is in message.
struct BadInput {
  // Complete code page 852 text with its line end, since runGradeCommand prints it unchanged.
  std::string message;
};

// An argument as the code page 852 text the output is written in: the command line is UTF-8.
std::string fromArgument(const char* argument) {
  std::string text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(argument);
  for (std::size_t at = 0, size = std::strlen(argument); at < size;) {
    // Passing only the bytes that are left keeps the decoder inside the argument.
    const platform::Utf8Step step = platform::decodeUtf8(bytes + at, size - at);
    char converted[platform::maxCp852Bytes];
    // One character may become several bytes, so the count comes from toCp852. Anything that does
    // not decode to a character becomes a single question mark: the comma expression stores it and
    // yields the length 1.
    text.append(converted, step.kind == platform::Utf8Step::Kind::character
                               ? platform::toCp852(step.codePoint, converted)
                               : (converted[0] = '?', 1));
    at += step.length;
  }
  return text;
}

// The format must hold exactly one %s, and a percent sign meant literally must be doubled. The
// format is already in code page 852 and the argument is converted here, so the two halves match.
// A result over 1023 bytes is cut.
std::string message(const char* format, const char* argument) {
  char text[1024];
  std::snprintf(text, sizeof text, format, fromArgument(argument).c_str());
  return text;
}

// A whole number from 1 to 999 written in digits only, else 0.
std::int32_t wholeNumber(const char* text) {
  std::int32_t value = 0;
  for (const char* p = text; *p != 0; ++p) {
    // Testing value before the multiplication stops a fourth significant digit, so nothing can
    // overflow: 999 is accepted, while 1000 fails at its last digit because value is already 100.
    // Leading zeros are harmless, 0010 gives 10, and an empty text gives 0.
    if (*p < '0' || *p > '9' || value > 99) return 0;
    value = value * 10 + (*p - '0');
  }
  return value;
}

// Starts at index 2, behind the program's name and --grade, so it relies on gradingRequested
// having said yes. Options may stand before, between or after the files; a repeated option keeps
// its last value, and the first mistake throws.
GradeRequest parse(int argc, const char* const* argv) {
  GradeRequest request;
  for (int i = 2; i < argc; ++i) {
    const char* argument = argv[i];
    const bool takesValue = std::strcmp(argument, "--minutes") == 0 || std::strcmp(argument, "--penalty") == 0 ||
                            std::strcmp(argument, "--layout") == 0;
    // Checked once for all three options, so that argv[++i] below cannot step onto the null
    // pointer at argv[argc].
    if (takesValue && i + 1 >= argc) throw BadInput{message("tukej: u volby %s chybí hodnota.\n"_cp, argument)};
    if (std::strcmp(argument, "--json") == 0) {
      request.json = true;
    } else if (std::strcmp(argument, "--minutes") == 0) {
      // The increment consumes the value, so in "--minutes -5" the -5 is refused as a number and
      // not taken for an unknown option.
      const char* value = argv[++i];
      request.minutes = wholeNumber(value);
      if (request.minutes < 1)
        throw BadInput{message("tukej: délka opisu je celý počet minut od 1 do 999, ne %s.\n"_cp, value)};
    } else if (std::strcmp(argument, "--penalty") == 0) {
      const char* value = argv[++i];
      request.penalty = wholeNumber(value);
      // The 0 that wholeNumber returns for a malformed number is not among the three either, so
      // one test covers both mistakes.
      if (request.penalty != 10 && request.penalty != 50 && request.penalty != 100)
        throw BadInput{message("tukej: trest za chybu je 10, 50 nebo 100 úhozů, ne %s.\n"_cp, value)};
    } else if (std::strcmp(argument, "--layout") == 0) {
      const char* value = argv[++i];
      // The length is tested first because strchr also finds the terminating zero, which would let
      // an empty value through.
      if (std::strlen(value) != 1 || std::strchr("ZzYy", value[0]) == nullptr)
        throw BadInput{message("tukej: klávesnice je Z (QWERTZ) nebo Y (QWERTY), ne %s.\n"_cp, value)};
      request.layout = value[0] == 'Z' || value[0] == 'z' ? Layout::qwertz : Layout::qwerty;
    } else if (argument[0] == '-' && argument[1] != 0) {
      // A lone "-" does not come here; it counts as a file name.
      throw BadInput{message("tukej: neznámá volba %s.\n"_cp, argument)};
    } else if (request.model == nullptr) {
      request.model = argument;
    } else if (request.copy == nullptr) {
      request.copy = argument;
    } else {
      throw BadInput{message("tukej: souborů je víc než dva: %s\n"_cp, argument)};
    }
  }
  // The copy is filled only after the model, so this one test finds either of them missing.
  if (request.copy == nullptr) throw BadInput{std::string("tukej: chybí předloha nebo opis.\n"_cp) + usage};
  return request;
}

std::string readFile(const char* name) {
  platform::TextFile file;
  if (!file.open(name, platform::TextFile::Encoding::detect))
    throw BadInput{message("tukej: soubor nelze otevřít: %s\n"_cp, name)};
  std::string text;
  switch (readWholeText(file, text)) {
    case TextRead::read: return text;
    case TextRead::tooLong: throw BadInput{message("tukej: soubor je na opis příliš dlouhý: %s\n"_cp, name)};
    // Leaves the switch for the throw below it, so text is returned only after a complete read.
    case TextRead::failed: break;
  }
  throw BadInput{message("tukej: soubor se nepodařilo přečíst: %s\n"_cp, name)};
}

// A JSON string of code page 852 text; the printer turns its letters into UTF-8.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Letters of code page 852 lie above 0x7F and would be negative in a signed char. As a signed
    // value 0xA0 is -96, below 0x20, and would be escaped as a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string json(const ExamResult& result, Layout layout) {
  const ExamFigures& figures = result.figures;
  // Only numbers and short fixed texts go through this buffer. The title and the words of the
  // errors have no length limit and are joined as strings instead.
  char numbers[512];
  std::snprintf(numbers, sizeof numbers,
                "  \"strokes\": %d,\n  \"errors\": %d,\n  \"net_per_minute\": %d,\n  \"error_percent\": \"%s\",\n"
                "  \"accuracy_percent\": \"%s\",\n  \"minutes\": %d,\n  \"penalty\": %d,\n  \"layout\": \"%c\",\n"
                "  \"level\": %d,\n  \"grade\": %d,\n",
                figures.strokes, figures.errors, figures.netPerMinute,
                platform::hundredthsText(figures.errorHundredths, '.').c_str(),
                platform::hundredthsText(figures.accuracyHundredths(), '.').c_str(), result.minutes, figures.penalty,
                layoutLetter(layout), figures.level, figures.grade);
  std::string out = "{\n  \"title\": " + jsonString(result.title) + ",\n" + numbers + "  \"error_list\": [";
  for (std::size_t i = 0; i < result.errors.size(); ++i) {
    const ExamError& error = result.errors[i];
    // The comma goes before every entry but the first, so none is left hanging before the closing
    // bracket.
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"line\": " + std::to_string(error.copyRow) + ", \"model\": " + jsonString(error.model) +
           ", \"copy\": " + jsonString(error.copy) + ", \"kind\": \"" + kindName(error.kind) + "\"}";
  }
  // Without errors the list closes on its own line as [].
  return out + (result.errors.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string text(const ExamResult& result) {
  std::string out;
  for (const std::string& row : examSummaryRows(result)) out += row + "\n";
  for (const ExamError& error : result.errors) out += examErrorRow(error) + "\n";
  return out;
}

}  // namespace

bool gradingRequested(int argc, const char* const* argv) { return argc >= 2 && std::strcmp(argv[1], "--grade") == 0; }

int runGradeCommand(int argc, const char* const* argv, const GradeOutput& output) {
  try {
    const GradeRequest request = parse(argc, argv);
    // Only the model is split into title and body; the copy is graded as it was read.
    ExamText model = splitTitle(readFile(request.model));
    const std::string copy = readFile(request.copy);
    // An empty body also gives npos, so it is refused here together with one made of blanks, tabs
    // and line ends.
    if (model.body.find_first_not_of(" \t\n") == std::string::npos)
      throw BadInput{message("tukej: předloha neobsahuje žádné slovo: %s\n"_cp, request.model)};
    // A model without a title is called by its file name, converted because the argument is UTF-8
    // and the result is code page 852.
    const ExamResult result = gradeExamCopy({.title = model.title.empty() ? fromArgument(request.model) : model.title,
                                             .model = model.body,
                                             .minutes = request.minutes,
                                             .penalty = request.penalty,
                                             .layout = request.layout,
                                             .wholeTextEarnsVerdict = true},
                                            copy);
    // The whole result is built before anything is printed, so bad input leaves standard output
    // empty.
    const std::string printed = request.json ? json(result, request.layout) : text(result);
    return output.print(printed.c_str()) ? 0 : 1;
  } catch (const BadInput& bad) {
    // The status is 2 even if this message cannot be written.
    output.printError(bad.message.c_str());
    return 2;
  }
}

}  // namespace tukej
