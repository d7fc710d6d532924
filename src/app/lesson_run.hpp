// The typing loop of one lesson: the model line with its cursor, every key compared with the
// model, Enter, the arrows, the lesson keys, the metronome keys and the keys that end the lesson.
#pragma once

#include <cstdint>

#include "app/tutor.hpp"
#include "keyboard/keyboard_map.hpp"
#include "metronome/pace_control.hpp"
#include "platform/platform.hpp"
#include "text/text_buffer.hpp"

namespace tukej {

enum class LessonOutcome : std::uint8_t {
  finished,  // the report follows
  switched,  // PgUp or PgDn: the neighbouring lesson's number is in lessonNumber
};

// A tone of hertz for 100 ms on the speaker, then silence; returns after the tone.
void beep(platform::Platform& platform, std::uint16_t hertz);

// lineBuffer (capacity 80) receives each model line in turn; the keyboard map follows the cursor
// and is blank again when the run ends.
LessonOutcome runLesson(platform::Platform& platform, Tutor& tutor, TextBuffer& lineBuffer, PaceControl& paceControl,
                        KeyboardMap& keyboardMap);

}  // namespace tukej
