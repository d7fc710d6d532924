// Small value types that every module shares: screen positions, key codes, colours and times.
// Screen positions are 1-based (column, row); times of day count hundredths of a second.
#pragma once

#include <cstdint>

namespace tukej {

struct ScreenPos {
  std::int16_t column = 0;
  std::int16_t row = 0;
  friend bool operator==(const ScreenPos&, const ScreenPos&) = default;
};

// A keystroke: an ordinary key gives its code page 852 byte, an extended key its scan code * 256.
using KeyCode = std::uint16_t;

namespace keys {
inline constexpr KeyCode ctrlC = 3;
inline constexpr KeyCode backspace = 8;
inline constexpr KeyCode tab = 9;
inline constexpr KeyCode enter = 13;
inline constexpr KeyCode ctrlQ = 17;
inline constexpr KeyCode ctrlX = 24;
inline constexpr KeyCode esc = 27;
inline constexpr KeyCode f1 = 0x3B00;
inline constexpr KeyCode f2 = 0x3C00;
inline constexpr KeyCode f3 = 0x3D00;
inline constexpr KeyCode f4 = 0x3E00;
inline constexpr KeyCode f5 = 0x3F00;
inline constexpr KeyCode f6 = 0x4000;
inline constexpr KeyCode f7 = 0x4100;
inline constexpr KeyCode f8 = 0x4200;
inline constexpr KeyCode f9 = 0x4300;
inline constexpr KeyCode f10 = 0x4400;
inline constexpr KeyCode f11 = 0x8500;
inline constexpr KeyCode f12 = 0x8600;
inline constexpr KeyCode home = 0x4700;
inline constexpr KeyCode up = 0x4800;
inline constexpr KeyCode pageUp = 0x4900;
inline constexpr KeyCode left = 0x4B00;
inline constexpr KeyCode right = 0x4D00;
inline constexpr KeyCode end = 0x4F00;
inline constexpr KeyCode down = 0x5000;
inline constexpr KeyCode pageDown = 0x5100;
inline constexpr KeyCode insert = 0x5200;
inline constexpr KeyCode del = 0x5300;

// The keys that end a lesson or an exam copy: Esc, Ctrl-C, Ctrl-Q, Ctrl-X.
constexpr bool endsRun(KeyCode key) { return key == esc || key == ctrlC || key == ctrlQ || key == ctrlX; }
}  // namespace keys

// The 16 text-mode colours by their PC numbers (bit 0 blue, bit 1 green, bit 2 red, bit 3 bright).
namespace colour {
inline constexpr std::uint8_t black = 0;
inline constexpr std::uint8_t blue = 1;
inline constexpr std::uint8_t green = 2;
inline constexpr std::uint8_t cyan = 3;
inline constexpr std::uint8_t red = 4;
inline constexpr std::uint8_t magenta = 5;
inline constexpr std::uint8_t brown = 6;
inline constexpr std::uint8_t lightGrey = 7;
inline constexpr std::uint8_t lightGreen = 10;
inline constexpr std::uint8_t lightCyan = 11;
inline constexpr std::uint8_t lightRed = 12;
inline constexpr std::uint8_t lightMagenta = 13;
inline constexpr std::uint8_t yellow = 14;
inline constexpr std::uint8_t white = 15;
}  // namespace colour

// Time of day with hundredths of a second, as the keyboard loop stamps each key.
struct TimeOfDay {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
  std::int16_t hundredths = 0;
};

// A whole key with the monotonic clock's milliseconds taken as it was read, before anything was
// done with it.
struct TimedKey {
  KeyCode code = 0;
  std::int64_t atMs = 0;
};

// Local wall-clock time in whole seconds.
struct WallTime {
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
  friend bool operator==(const WallTime&, const WallTime&) = default;
};

// Local date and time in whole seconds, with local time's offset from UTC in minutes (east positive).
struct LocalDateTime {
  std::int16_t year = 0;
  std::int16_t month = 0;  // 1-12
  std::int16_t day = 0;    // 1-31
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  std::int16_t seconds = 0;
  std::int16_t utcOffsetMinutes = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace tukej
