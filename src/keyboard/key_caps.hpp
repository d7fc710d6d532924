// Where each key of the Czech keyboard stands in a drawing of it seven rows high: area rows 1 number
// row, 2 top row, 3 home row, 4 bottom row with both Shifts, 5 space bar and AltGr. A key is a cap
// of four columns (a blank, its character, its shifted character unless that is the capital, a
// blank) five columns from the next; the rows are offset like a real keyboard's.
#pragma once

#include "layout/keyboard.hpp"

namespace tukej {

struct KeyCap {
  int row = 0;
  int column = 0;
  int width = 0;
  char text[32] = {};  // code page 852, width bytes
};

// The cap of a key; second is the level whose character stands beside the plain one.
KeyCap keyCapOf(const Keyboard& keyboard, const Key& key, Level second = Level::shift);

}  // namespace tukej
