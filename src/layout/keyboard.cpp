// The keyboard of a layout, from the key tables.
#include "layout/keyboard.hpp"

#include "layout/key_tables.hpp"

namespace tukej {

const Keyboard& keyboardOf(Layout layout) { return detail::keyboardFor(layout); }

}  // namespace tukej
