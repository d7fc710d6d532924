// The rules every lesson of the built-in course keeps: hints that fit the hint field, only taught
// keys and enough of each new one, capitals on the right Shift on both layouts, no sentence in two
// lessons and no phrase in many, a full stop at a line's end until capitals are taught, a closing
// text in every review, and every word of a phrase or sentence a Czech form that the dictionary
// knows and no trap.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tukej::course {

// One lesson file as Unicode lines without their line feeds; variants names the layouts that
// read it ("Z", "Y" or "ZY").
struct CourseFile {
  std::string name;
  std::string variants;
  std::vector<std::u32string> lines;
};

// A lesson file from its code page 852 bytes.
CourseFile decodeCourseFile(const std::string& name, const std::string& variants, const std::string& bytes);

// What the rules know of Czech words, in UTF-8: the dictionary's forms (proper names with their
// capital) and the traps, forms the dictionary accepts that a lesson must not drill, and phrases
// ("moje jméno je", "a/nebo") that are not standard Czech.
struct Vocabulary {
  std::set<std::string> knownForms;
  std::set<std::string> traps;
};

// Every spelling the word rules may look up in the dictionary for the words of the files.
std::set<std::string> spellingsToLookUp(const std::vector<CourseFile>& files);

// Every broken rule as a message naming the file, the lesson and the line; empty when all hold.
std::vector<std::string> courseProblems(const std::vector<CourseFile>& files, const Vocabulary& words);

// For a file of prose, where every word counts: each word that is a trap or a form the dictionary
// does not know, as a message naming the file and the line; empty when all are known.
std::vector<std::string> unknownWordProblems(const CourseFile& file, const Vocabulary& words);

// The text as UTF-8, for the messages.
std::string utf8(std::u32string_view text);

// The whole file's bytes; empty, with a test failure, when it cannot be read.
std::string bytesOf(const std::string& path);

// The problems one a line, for a failure's message.
std::string joined(const std::vector<std::string>& problems);

}  // namespace tukej::course
