// The heat map of the keys: the learner's layout drawn as the keyboard map draws it, each key in the
// colour of its miss rate over the last 7 days (and its level's digit in the plain look), a legend
// and the five worst keys, seven rows in all, into the area below the grid or onto the grid.
#pragma once

#include <cstdint>

#include "layout/keyboard.hpp"
#include "platform/cell_area.hpp"
#include "platform/console.hpp"
#include "progress/progress_model.hpp"

namespace tukej {

// Where the heat map's seven rows go.
class HeatCells {
 public:
  virtual ~HeatCells() = default;
  // row 1 to 7 of the heat map.
  virtual void write(int column, int row, const char* bytes, int count, std::uint8_t attribute) const = 0;
};

class AreaCells : public HeatCells {
 public:
  explicit AreaCells(platform::CellArea& area) : area_(area) {}
  void write(int column, int row, const char* bytes, int count, std::uint8_t attribute) const override {
    area_.write(column, row, bytes, static_cast<std::size_t>(count), attribute);
  }

 private:
  platform::CellArea& area_;
};

// The console's rows from the one after aboveRow on.
class ConsoleCells : public HeatCells {
 public:
  ConsoleCells(platform::Console& console, int aboveRow) : console_(console), aboveRow_(aboveRow) {}
  void write(int column, int row, const char* bytes, int count, std::uint8_t attribute) const override {
    console_.putText(column, aboveRow_ + row, bytes, count, attribute);
  }

 private:
  platform::Console& console_;
  int aboveRow_;
};

// The level of a key: of all the characters it gives, by their misses and how often they came.
int keyHeatLevel(const ProgressModel& model, const Key& key);

// The attribute of a heat level (-1 for a key never typed).
std::uint8_t heatAttribute(int level);

void drawHeatMap(const HeatCells& cells, const ProgressModel& model, Layout layout, bool plain);

}  // namespace tukej
