// The 80x25 console grid: coloured output clipped at column 80, plain output wrapping and
// scrolling, both at the shared cursor. Columns and rows are 1-based.
#include "platform/console.hpp"

#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tukej::platform {

namespace {

constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t bell = 7;
constexpr std::uint8_t backspace = 8;

// The C locale for numbers; glibc hands out its built-in object for "C", so nothing is allocated.
locale_t numericLocale() {
  // Created on the first call and kept for the life of the process. If creation fails the handle
  // is null, and uselocale with a null handle leaves the thread's locale as it is.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

// The spans start full, so the first look at the changes takes in the whole grid.
Console::Console() { markAllChanged(); }

void Console::setForeground(std::uint8_t colour) {
  // The low four bits hold the foreground and bits 4 to 6 the background; both setters clear bit
  // 7. From 0x1F, setForeground(7) gives 0x17, and setBackground(4) then gives 0x47.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x0F));
}

void Console::setBackground(std::uint8_t colour) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((colour & 0x07) << 4));
}

void Console::clear() {
  for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{' ', attribute_});
  markAllChanged();
  column_ = 1;
  row_ = 1;
}

// The empty span is 81 to 0, so the first markChanged needs no special case: marking 5 to 9 gives
// min(5, 81) = 5 and max(9, 0) = 9.
void Console::forgetChanges() { std::fill(std::begin(changed_), std::end(changed_), ChangedSpan{columns + 1, 0}); }

void Console::markAllChanged() { std::fill(std::begin(changed_), std::end(changed_), ChangedSpan{1, columns}); }

namespace {

// Four cells as one word, so that long runs of equal cells are passed over four at a time.
std::uint64_t fourCells(const Cell* cells) {
  static_assert(sizeof(Cell) == 2);
  std::uint64_t word;
  // Copying avoids reading cells through a pointer of another type or alignment. Equal words mean
  // equal bytes and attributes in all four cells.
  std::memcpy(&word, cells, sizeof word);
  return word;
}

}  // namespace

// same(target, i): whether the grid's cell target[i] already holds what is put at index i;
// write(target, i) puts it there.
template <typename Same, typename Write>
void Console::putRun(int column, int row, int count, Same same, Write write) {
  // A run that starts off the grid is dropped whole, while one that passes column 80 is cut there.
  if (row < 1 || row > rows || column < 1 || column > columns) return;
  count = std::min(count, columns - column + 1);
  Cell* target = cells_[row - 1] + (column - 1);
  int first = 0;
  while (first < count && same(target, first)) ++first;
  if (first == count) return;
  // No lower bound is needed: the cell at first differs, so the search stops there at the latest.
  int last = count - 1;
  while (same(target, last)) --last;
  for (int i = first; i <= last; ++i) write(target, i);
  markChanged(row, column + first, column + last);
}

void Console::markChanged(int row, int first, int last) {
  ChangedSpan& span = changed_[row - 1];
  span.first = static_cast<std::int8_t>(std::min(first, int{span.first}));
  span.last = static_cast<std::int8_t>(std::max(last, int{span.last}));
}

void Console::putCells(int column, int row, const Cell* cells, int count) {
  // Equal runs are passed over four cells at a time before the cell by cell look.
  if (row < 1 || row > rows || column < 1 || column > columns) return;
  const Cell* target = cells_[row - 1] + (column - 1);
  const int fitting = std::min(count, columns - column + 1);
  int skipped = 0;
  while (skipped + 4 <= fitting && fourCells(target + skipped) == fourCells(cells + skipped)) skipped += 4;
  // The tail is trimmed without crossing skipped. With 10 cells of which only index 5 differs,
  // skipped stops at 4 and kept at 6, so putRun looks at two cells and marks column + 5 alone.
  int kept = fitting;
  while (kept - 4 >= skipped && fourCells(target + kept - 4) == fourCells(cells + kept - 4)) kept -= 4;
  // putRun counts from 0, so the lambdas capture the source moved on by skipped. If all cells up
  // to column 80 were equal, the column passed is 81 and putRun returns at once.
  putRun(
      column + skipped, row, kept - skipped,
      [cells = cells + skipped](const Cell* at, int i) { return at[i] == cells[i]; },
      [cells = cells + skipped](Cell* at, int i) { at[i] = cells[i]; });
}

void Console::putText(int column, int row, const char* bytes, int count, std::uint8_t attribute) {
  putRun(
      column, row, count,
      [&](const Cell* at, int i) {
        return at[i].byte == static_cast<std::uint8_t>(bytes[i]) && at[i].attribute == attribute;
      },
      [&](Cell* at, int i) {
        at[i] = Cell{static_cast<std::uint8_t>(bytes[i]), attribute};
      });
}

// Attributes stay as they are and do not count in the comparison, so the text changes under
// existing colours.
void Console::putBytes(int column, int row, const char* bytes, int count) {
  putRun(
      column, row, count, [&](const Cell* at, int i) { return at[i].byte == static_cast<std::uint8_t>(bytes[i]); },
      [&](Cell* at, int i) { at[i].byte = static_cast<std::uint8_t>(bytes[i]); });
}

// Writes in the cursor's row; column must already be 1 to 80, which both callers ensure.
void Console::put(int column, const Cell& cell) {
  Cell& target = cells_[row_ - 1][column - 1];
  if (target == cell) return;
  target = cell;
  markChanged(row_, column, column);
}

void Console::moveTo(int column, int row) {
  column_ = static_cast<std::int16_t>(std::clamp(column, 1, columns));
  row_ = static_cast<std::int16_t>(std::clamp(row, 1, rows));
}

std::size_t Console::formatText(char (&out)[formatCapacity], const char* format, std::va_list args) {
  // uselocale acts on the calling thread alone. The previous locale is put back before any return,
  // and numbers keep their decimal point whatever the user's locale.
  const locale_t previous = uselocale(numericLocale());
  const int length = std::vsnprintf(out, formatCapacity, format, args);
  uselocale(previous);
  if (length < 0) return 0;
  // vsnprintf returns the length the full text would have had, so a cut text is limited to the
  // bytes really stored before the terminating zero.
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
        // The column is kept; a carriage return is needed to go back to column 1.
        if (row_ < rows) ++row_;
        break;
      case carriageReturn: column_ = 1; break;
      case bell: ++bellRequests_; break;
      case backspace:
        if (column_ > 1) --column_;
        break;
      default:
        // After column 80 the cursor rests at 81 and further bytes are dropped: "abc" from column
        // 79 shows only "ab". A backspace or carriage return makes writing possible again.
        if (column_ <= columns) {
          put(column_, Cell{byte, attribute_});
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
    // The wrap waits for the next byte, so filling row 25 to column 80 does not scroll yet, and a
    // line feed right after a full row breaks the line only once.
    if (column_ > columns) lineBreak();
    // Plain output keeps the colours already in the cell. Control bytes other than the line feed
    // are stored like any character.
    put(column_, Cell{byte, cells_[row_ - 1][column_ - 1].attribute});
    ++column_;
  }
}

void Console::scrollUp() {
  // Going from the top down, each row is copied up before it is overwritten itself.
  for (int r = 1; r < rows; ++r) std::copy(std::begin(cells_[r]), std::end(cells_[r]), cells_[r - 1]);
  std::fill(std::begin(cells_[rows - 1]), std::end(cells_[rows - 1]), Cell{' ', attribute_});
  markAllChanged();
}

const Cell& Console::cell(int column, int row) const {
  // A position off the grid gives the nearest edge cell: column 0 reads column 1, row 30 reads row
  // 25.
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
