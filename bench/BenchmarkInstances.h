// Three fixed cutting problems of growing size for the engine benchmarks: 2 stock formats x 8
// pieces, 4 x 25 and 8 x 60, with a cut width and edge trims. Sizes are in millimetres.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FormatVector.h"

// The instance tables fill these rows by position, so the order of the fields is part of the data:
// {2430, 1910, 27, 5} is 2430 wide, 1910 high, 27 sheets, edge trim 5. Swapping two fields would
// still compile and silently change every benchmark.
struct StockRow {
  std::int32_t width, height, quantity, edge_trim;
};

struct PieceRow {
  std::int32_t width, height, quantity;
  bool rotatable;
};

// InstanceFormats does not read cut_width, so a benchmark has to put it into effect itself, as
// EngineBenchmark.cpp does with ScopedCutWidth.
struct BenchmarkInstance {
  const char* name;
  std::int32_t cut_width;
  std::vector<StockRow> stock;
  std::vector<PieceRow> pieces;
};

inline const std::vector<BenchmarkInstance>& BenchmarkInstances() {
  // Built on the first call and kept until the program ends, so a reference to an element stays
  // valid. Benchmarks choose an instance by its index (Arg 0 to 2); append new ones at the end, or
  // the existing figures would belong to other problems.
  static const std::vector<BenchmarkInstance> instances = {
      {"2x8", 4,
       {{2360, 1330, 28, 0}, {2430, 1910, 27, 5}},
       {{170, 445, 23, false}, {305, 210, 21, true}, {255, 380, 21, true}, {565, 150, 14, true},
        {680, 660, 21, true}, {625, 675, 31, false}, {220, 880, 17, true}, {630, 440, 19, false}}},
      {"4x25", 4,
       {{2860, 1190, 16, 10}, {1640, 1850, 30, 5}, {1570, 1420, 29, 10}, {2820, 1510, 14, 0}},
       {{640, 500, 28, false}, {225, 310, 5, true},  {450, 495, 5, false},  {90, 505, 35, false},
        {380, 395, 3, false},  {750, 625, 25, true}, {265, 175, 37, false}, {90, 660, 18, true},
        {190, 385, 10, false}, {525, 640, 22, true}, {175, 445, 5, true},   {605, 315, 33, true},
        {790, 145, 5, false},  {170, 560, 23, true}, {205, 445, 28, true},  {290, 355, 14, true},
        {175, 520, 28, true},  {430, 180, 29, true}, {605, 685, 4, true},   {460, 390, 21, true},
        {285, 190, 36, false}, {735, 360, 21, true}, {570, 555, 29, true},  {670, 110, 29, true},
        {545, 250, 8, true}}},
      {"8x60", 3,
       {{2080, 1400, 19, 5}, {2290, 850, 22, 0}, {3040, 1070, 17, 0}, {2760, 870, 4, 10},
        {1910, 930, 29, 5}, {2870, 1520, 9, 0}, {3050, 1940, 12, 0}, {1660, 1450, 30, 5}},
       {{270, 185, 4, true},   {250, 425, 23, true},  {695, 530, 22, false}, {535, 335, 18, true},
        {505, 260, 27, true},  {675, 465, 2, true},   {370, 570, 6, false},  {430, 420, 18, true},
        {675, 650, 36, true},  {470, 455, 24, true},  {210, 150, 38, false}, {275, 65, 2, true},
        {595, 70, 37, false},  {575, 285, 21, false}, {440, 175, 19, true},  {635, 120, 9, true},
        {230, 355, 24, false}, {465, 240, 32, true},  {435, 190, 33, false}, {490, 685, 30, false},
        {695, 665, 6, true},   {180, 650, 37, true},  {505, 315, 2, false},  {495, 500, 21, false},
        {465, 255, 36, false}, {650, 635, 12, true},  {625, 505, 14, true},  {670, 230, 17, true},
        {320, 255, 2, false},  {645, 105, 4, true},   {215, 340, 3, true},   {565, 675, 2, false},
        {495, 625, 21, true},  {285, 330, 15, true},  {385, 530, 29, true},  {590, 475, 14, true},
        {465, 225, 13, true},  {380, 230, 23, false}, {535, 215, 30, false}, {630, 345, 5, false},
        {240, 305, 23, true},  {255, 110, 14, false}, {640, 420, 27, false}, {485, 155, 28, true},
        {95, 555, 30, false},  {90, 615, 36, true},   {460, 60, 4, true},    {80, 85, 27, false},
        {620, 340, 2, false},  {375, 110, 22, true},  {490, 120, 10, true},  {405, 135, 31, false},
        {470, 475, 4, true},   {190, 305, 7, false},  {120, 590, 9, false},  {95, 520, 33, true},
        {455, 425, 6, true},   {120, 200, 34, true},  {320, 260, 24, true},  {480, 580, 9, false}}},
  };
  return instances;
}

// The formats of one instance, owned; every format selected. Minimal and maximal quantities lie a
// quarter below and above the normal one.
class InstanceFormats {
 public:
  explicit InstanceFormats(const BenchmarkInstance& instance) {
    for (const StockRow& row : instance.stock) {
      // The heap objects stay where they are when owned_ grows, as only the unique_ptrs move; that
      // is why the raw pointers taken below remain valid.
      owned_.push_back(std::make_unique<InFormat>(
          GeneralFormat({row.width, row.height}, row.quantity, true, nullptr), row.edge_trim));
      inputs.push_back(owned_.back().get());
    }
    for (const PieceRow& row : instance.pieces) {
      // The quarter is an integer division: a quantity of 23 gives 23 / 4 = 5 and so the range 18
      // to 28, while a quantity below 4 gives 0 and leaves no play, 2 to 2.
      owned_.push_back(std::make_unique<OutFormat>(GeneralFormat({row.width, row.height}, row.quantity, true, nullptr),
                                                   row.quantity - row.quantity / 4,
                                                   row.quantity + row.quantity / 4, row.rotatable));
      outputs.push_back(owned_.back().get());
    }
  }

  // Holds pointers into owned_, in the order of the instance's rows, and must not be used after
  // this object is gone. Only InFormat objects may go in here: BM_SheetFill casts each element to
  // InFormat without a check.
  FormatVector inputs;
  FormatVector outputs;

 private:
  // Stock formats and then pieces, held together through their common base type.
  std::vector<std::unique_ptr<GeneralFormat>> owned_;
};
