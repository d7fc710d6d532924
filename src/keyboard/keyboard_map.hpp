// The keyboard map in the area below the lesson screen: the Czech keyboard with each finger's keys
// in a colour of their own, the keys of the next character lit in the order they are pressed, a
// line saying it in words and a line naming F9. Blank outside a lesson and without room below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "layout/presses.hpp"
#include "platform/platform.hpp"

namespace tukej {

class KeyboardMap {
 public:
  KeyboardMap(platform::Platform& platform, Layout layout);

  // Lights the keys of the model character under the cursor; the zero that ends the line stands
  // for Enter.
  void showNext(std::uint8_t character);
  // F9: hides the map or shows it again, for the rest of the run.
  void toggle();
  // Draws the map again where the room below has changed since it was drawn.
  void fitRoom();
  // Leaves the area blank until the next showNext.
  void blank();

 private:
  struct State {
    bool inLesson = false;
    bool hidden = false;
    bool room = false;
    std::uint8_t next = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  void show(State state);
  // The whole area for the state.
  void draw();
  // Only the keys of the previous and the next character and the words: the cheap step a key takes.
  void moveLight(std::uint8_t previous);
  // The words line, written as far as the longer of the new words and the shownLength before.
  void drawWords(const Presses& presses, std::size_t shownLength);

  platform::Platform& platform_;
  const Layout layout_;
  const Keyboard& keyboard_;
  State state_;
  bool drawn_ = false;
  std::size_t wordsLength_ = 0;  // of the words on the area's words line
};

}  // namespace tukej
