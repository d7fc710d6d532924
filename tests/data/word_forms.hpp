// The Czech word forms the course rules look up: the spelling dictionary expanded to every form (one
// a line, UTF-8, as the dictionary's expander writes it) and the committed list of traps.
#pragma once

#include <set>
#include <string>

namespace tukej::course {

// The forms of the file that are among the wanted spellings; a form's unexpanded flags after '/'
// are dropped. Only the wanted are kept, so the millions of forms are streamed, not stored.
std::set<std::string> knownForms(const std::string& path, const std::set<std::string>& wanted);

// The traps of a list file: one word or phrase a line, in small letters, its words joined by one
// space; '#' begins a comment.
std::set<std::string> trapWords(const std::string& path);

}  // namespace tukej::course
