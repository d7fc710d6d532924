// The order in which the course teaches the keys, on QWERTZ ('Z') and on QWERTY ('Y'), as Unicode
// characters; a lesson that brings no key is a review.
#pragma once

#include <set>
#include <string>

namespace tukej::course {

using KeySet = std::set<char32_t>;

// The keys a lesson brings on one layout.
KeySet newKeys(int lesson, char variant);

// The space and every key taught up to and including the lesson on one layout.
KeySet allowedKeys(int lesson, char variant);

}  // namespace tukej::course
