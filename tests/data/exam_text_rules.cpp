// The exam text rules, applied to the decoded lines; lines are counted from 1 in their file.
#include "data/exam_text_rules.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "layout/presses.hpp"
#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::course {
namespace {

// Decodes a text from UTF-8 into lines and runs a fixed series of checks over them. Some checks
// walk the raw lines; those for signs that may span a line break work on paragraphs joined from
// the lines, where each character still knows its line. All checks write into one Report, so the
// order of the calls in examTextProblems is the order of the messages, with the decoding problems
// put in front. The letters are looked for separately, over all texts together.
constexpr std::size_t maxLine = 67;
// Both bounds are allowed values: 4000 and 6000 characters pass, 3999 and 6001 do not.
constexpr std::size_t minBody = 4000;
constexpr std::size_t maxBody = 6000;
// Written out because the accented capitals do not form one range in Unicode, so a comparison with
// A and Z would miss them.
constexpr std::u32string_view capitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
// The order here is the order in which missingLetters returns what it did not find.
constexpr std::u32string_view wantedLetters = U"áčďéěíňóřšťúůýžČŘŠŽÚ";

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// A one-letter preposition or conjunction, which Czech typesetting keeps on the line of the word
// after it.
bool isOneLetterWord(std::u32string_view line, std::size_t at) {
  // The position must lie inside the line. The character before it decides: in "tedy o" the o
  // follows a space and counts, in "do" it follows a letter and does not.
  return std::u32string_view(U"vkszouaiVKSZOUAI").find(line[at]) != std::u32string_view::npos &&
         (at == 0 || line[at - 1] == U' ');
}
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// A paragraph as one run of text, its lines joined by spaces, and the line each character is on.
struct Paragraph {
  std::u32string text;
  // Kept as long as the text, one entry for each character, so a position found in the text can be
  // used here directly.
  std::vector<int> lineOf;
};

// A paragraph is added only when a line with text comes, so runs of empty lines make no empty
// paragraphs, and each result has at least one character and one line number.
std::vector<Paragraph> paragraphsOf(const std::vector<std::u32string>& lines) {
  std::vector<Paragraph> paragraphs;
  bool open = false;
  // Starts at the second line, which keeps the title out of every check made on paragraphs.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      open = false;
      continue;
    }
    if (!open) paragraphs.emplace_back();
    Paragraph& p = paragraphs.back();
    if (open) {
      p.text += U' ';
      p.lineOf.push_back(static_cast<int>(i + 1));
    }
    p.text += lines[i];
    p.lineOf.insert(p.lineOf.end(), lines[i].size(), static_cast<int>(i + 1));
    open = true;
  }
  return paragraphs;
}

class Report {
 public:
  explicit Report(const std::string& file) : file_(file) {}
  void add(const std::string& what) { problems_.push_back(file_ + ": " + what); }
  // Goes through the other overload, so the message gets the file's name first and then the line.
  void add(int line, const std::string& what) { add("line " + std::to_string(line) + ": " + what); }
  std::vector<std::string> problems() const { return problems_; }

 private:
  std::string file_;
  std::vector<std::string> problems_;
};

void checkLayout(const std::vector<std::u32string>& lines, Report& report) {
  if (lines.empty() || lines.front().empty()) report.add(1, "the title is missing");
  if (lines.size() > 1 && !lines[1].empty()) report.add(2, "the title is not followed by an empty line");
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (lines[i].empty() && lines[i - 1].empty()) report.add(static_cast<int>(i + 1), "two empty lines in a row");
  }
  if (lines.size() > 1 && lines.back().empty()) report.add(static_cast<int>(lines.size()), "an empty line at the end");
}

void checkLines(const std::vector<std::u32string>& lines, Report& report) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& line = lines[i];
    const int number = static_cast<int>(i + 1);
    // The size counts Unicode characters, not UTF-8 bytes, so "č" is one.
    if (line.size() > maxLine) {
      report.add(number, std::to_string(line.size()) + " characters, more than " + std::to_string(maxLine));
    }
    if (!line.empty() && (isBlank(line.front()) || isBlank(line.back()))) {
      report.add(number, "a space or tab at an end of the line");
    }
    if (line.find(U"  ") != std::u32string::npos) report.add(number, "two spaces in a row");
    // The last line of a paragraph may end in such a word, as there is no following line to move
    // it to. The test for an empty line must come first, or size() - 1 would wrap around.
    if (!line.empty() && i + 1 < lines.size() && !lines[i + 1].empty() && isOneLetterWord(line, line.size() - 1)) {
      report.add(number, "a one-letter word at the end of the line");
    }
    // The dash needs its space, so a line that begins with a hyphen joined to a word passes.
    if (line.starts_with(U'%') || line.starts_with(U"- ")) {
      report.add(number, "a dash or a per cent sign at the start of the line");
    }
    if (line.find(U'\t') != std::u32string::npos) report.add(number, "a tab");
    if (line.find(U'\r') != std::u32string::npos) report.add(number, "a carriage return");
  }
}

// Each character both layouts type; control characters have their own rules above.
void checkCharacters(const std::vector<std::u32string>& lines, Report& report) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Made anew for each line: a character is reported once per layout and line, however often it
    // comes there, and again on the next line that has it.
    std::set<std::pair<char32_t, Layout>> reported;
    for (char32_t c : lines[i]) {
      if (c < 0x20) continue;
      const int byte = platform::fromUnicode(c);
      for (const auto& [layout, name] : {std::pair{Layout::qwertz, "QWERTZ"}, std::pair{Layout::qwerty, "QWERTY"}}) {
        // The sign of the byte is tested before the cast, which would turn a negative value into
        // some valid code. A character without a byte counts as untyped on both layouts.
        if (byte >= 0 && types(layout, static_cast<std::uint8_t>(byte))) continue;
        if (reported.insert({c, layout}).second) {
          report.add(static_cast<int>(i + 1), "'" + utf8(std::u32string(1, c)) + "' is not typed on " + name);
        }
      }
    }
  }
}

void checkLength(const std::vector<std::u32string>& lines, Report& report) {
  std::size_t body = 0;
  // Leaves out the title, and neither line feeds nor joining spaces are counted.
  for (std::size_t i = 1; i < lines.size(); ++i) body += lines[i].size();
  if (body < minBody) {
    report.add("the body has " + std::to_string(body) + " characters, fewer than " + std::to_string(minBody));
  } else if (body > maxBody) {
    report.add("the body has " + std::to_string(body) + " characters, more than " + std::to_string(maxBody));
  }
}

// Quotation marks pair up within each paragraph, and a per cent sign follows a number and a space
// ("15 %"), as Czech writes it.
void checkSigns(const std::vector<Paragraph>& paragraphs, Report& report) {
  for (const Paragraph& p : paragraphs) {
    // The place of the missing mark cannot be known from the count, so the message names the
    // paragraph's first line.
    if (std::count(p.text.begin(), p.text.end(), U'"') % 2 != 0) {
      report.add(p.lineOf.front(), "a paragraph with an odd number of quotation marks");
    }
    for (std::size_t at = p.text.find(U'%'); at != std::u32string::npos; at = p.text.find(U'%', at + 1)) {
      // The test for at < 2 guards the two look-backs. In "15 %" the sign is at 3, with a space at
      // 2 and a digit at 1. A number at a line's end with the sign on the next line passes here
      // too, through the joining space; checkLines reports that break.
      if (at < 2 || p.text[at - 1] != U' ' || !isDigit(p.text[at - 2])) {
        report.add(p.lineOf[at], "a per cent sign not after a number and a space");
      }
    }
  }
}

// The kinds of characters each text drills somewhere in its body.
void checkKinds(const std::vector<Paragraph>& paragraphs, Report& report) {
  std::u32string body;
  // The line feed keeps " - " from matching across two paragraphs, while inside one a dash at a
  // line's end still has its spaces.
  for (const Paragraph& p : paragraphs) body += p.text + U'\n';
  const auto holds = [&](auto test) { return std::any_of(body.begin(), body.end(), test); };
  const struct {
    bool held;
    const char* missing;
  } kinds[] = {
      {holds([](char32_t c) { return capitals.find(c) != std::u32string_view::npos; }), "no capital letter"},
      {holds(isDigit), "no digit"},
      {holds([](char32_t c) { return c == U'%'; }), "no per cent sign"},
      {holds([](char32_t c) { return c == U':'; }), "no colon"},
      {holds([](char32_t c) { return c == U'?' || c == U'!'; }), "no question or exclamation mark"},
      {body.find(U" - ") != std::u32string::npos, "no dash between spaces"},
      {holds([](char32_t c) { return c == U'"'; }), "no quotation marks"},
  };
  for (const auto& kind : kinds) {
    if (!kind.held) report.add(kind.missing);
  }
}

}  // namespace

ExamText decodeExamText(const std::string& name, const std::string& bytes) {
  ExamText text{{name, "ZY", {}}, {}};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::u32string line;
  std::set<std::size_t> brokenLines;
  // Only step.length moves the loop on, so it relies on a length above zero for broken sequences
  // too.
  for (std::size_t at = 0; at < bytes.size();) {
    const platform::Utf8Step step = platform::decodeUtf8(data + at, bytes.size() - at);
    at += step.length;
    if (step.kind != platform::Utf8Step::Kind::character) {
      // The number of finished lines is the index of the current one, so several broken sequences
      // on a line give one message.
      if (brokenLines.insert(text.file.lines.size()).second) {
        text.decodingProblems.push_back(name + ": line " + std::to_string(text.file.lines.size() + 1) +
                                        ": a byte sequence that is not UTF-8");
      }
    } else if (step.codePoint == U'\n') {
      text.file.lines.push_back(line);
      line.clear();
    } else {
      line += step.codePoint;
    }
  }
  // A file that ends in a line feed leaves nothing here, so no extra empty line arises. Otherwise
  // the rest is kept as a line and still checked.
  if (!line.empty()) {
    text.file.lines.push_back(line);
    text.decodingProblems.push_back(name + ": the last line has no line feed");
  }
  return text;
}

std::vector<std::string> examTextProblems(const ExamText& text) {
  Report report(text.file.name);
  const std::vector<std::u32string>& lines = text.file.lines;
  const std::vector<Paragraph> paragraphs = paragraphsOf(lines);
  checkLayout(lines, report);
  checkLines(lines, report);
  checkCharacters(lines, report);
  checkLength(lines, report);
  checkSigns(paragraphs, report);
  checkKinds(paragraphs, report);
  std::vector<std::string> problems = text.decodingProblems;
  // problems() returns a copy, so moving the strings out leaves the report as it was.
  for (std::string& problem : report.problems()) problems.push_back(std::move(problem));
  return problems;
}

std::u32string missingLetters(const std::vector<ExamText>& texts) {
  std::u32string missing;
  for (char32_t letter : wantedLetters) {
    // One text with the letter is enough, and its title counts as well. With no texts at all every
    // wanted letter is returned.
    const bool held = std::any_of(texts.begin(), texts.end(), [letter](const ExamText& text) {
      return std::any_of(text.file.lines.begin(), text.file.lines.end(),
                         [letter](const std::u32string& line) { return line.find(letter) != std::u32string::npos; });
    });
    if (!held) missing += letter;
  }
  return missing;
}

}  // namespace tukej::course
