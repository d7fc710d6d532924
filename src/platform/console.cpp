// The 80x25 console grid: coloured output clipped at column 80, plain output wrapping and
// scrolling, both at the shared cursor. Columns and rows are 1-based.
#include "platform/console.hpp"

#include <locale.h>

#include <algorithm>
#include <cstdio>

namespace tukej::platform {

namespace {

constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t bell = 7;
constexpr std::uint8_t backspace = 8;

// The C locale for numbers; glibc hands out its built-in object for "C", so nothing is allocated.
locale_t numericLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

Console::Console() = default;

void Console::setForeground(std::uint8_t colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x0F));
}

void Console::setBackground(std::uint8_t colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((colour & 0x07) << 4));
}

void Console::clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{' ', attribute_});
  column_ = 1;
  row_ = 1;
}

void Console::moveTo(int column, int row) {
  column_ = static_cast<std::int16_t>(std::clamp(column, 1, columns));
  row_ = static_cast<std::int16_t>(std::clamp(row, 1, rows));
}

std::size_t Console::formatText(char (&out)[formatCapacity], const char* format, std::va_list args) {
  const locale_t previous = uselocale(numericLocale());
  const int length = std::vsnprintf(out, formatCapacity, format, args);
  uselocale(previous);
  if (length < 0) return 0;
  return std::min(static_cast<std::size_t>(length), formatCapacity - 1);
}

void Console::colouredPrint(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  formatTo([this](const char* text, std::size_t length) { colouredWrite(text, length); }, format, args);
  va_end(args);
}

void Console::colouredWrite(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    switch (byte) {
      case lineFeed:  // coloured output never scrolls: the last row is as far down as it goes
        if (row_ < rows) ++row_;
        break;
      case carriageReturn: column_ = 1; break;
      case bell: ++bellRequests_; break;
      case backspace:
        if (column_ > 1) --column_;
        break;
      default:
        if (column_ <= columns) {
          cells_[row_ - 1][column_ - 1] = Cell{byte, attribute_};
          ++column_;
        }
        break;
    }
  }
}

void Console::plainPrint(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  formatTo([this](const char* text, std::size_t length) { plainWrite(text, length); }, format, args);
  va_end(args);
}

void Console::plainWrite(const char* bytes, std::size_t count) {
  const auto lineBreak = [this] {
    column_ = 1;
    if (row_ < rows) {
      ++row_;
    } else {
      scrollUp();
    }
  };
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte == lineFeed) {
      lineBreak();
      continue;
    }
    if (column_ > columns) lineBreak();
    cells_[row_ - 1][column_ - 1].byte = byte;
    ++column_;
  }
}

void Console::scrollUp() {
  for (int r = 1; r < rows; ++r) std::copy(std::begin(cells_[r]), std::end(cells_[r]), cells_[r - 1]);
  std::fill(std::begin(cells_[rows - 1]), std::end(cells_[rows - 1]), Cell{' ', attribute_});
}

const Cell& Console::cell(int column, int row) const {
  return cells_[std::clamp(row, 1, rows) - 1][std::clamp(column, 1, columns) - 1];
}

std::string Console::rowBytes(int row) const {
  std::string bytes(columns, ' ');
  const Cell* line = cells_[std::clamp(row, 1, rows) - 1];
  for (int c = 0; c < columns; ++c) bytes[static_cast<std::size_t>(c)] = static_cast<char>(line[c].byte);
  return bytes;
}

unsigned Console::takeBellRequests() {
  const unsigned requests = bellRequests_;
  bellRequests_ = 0;
  return requests;
}

}  // namespace tukej::platform
