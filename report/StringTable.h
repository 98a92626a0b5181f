// StringTable: a sparse grid of texts for the printed pages. The printout fills the cells it needs,
// measures the table with the fonts of the page it is drawn on and draws it cell by cell; widths
// and heights are in the pixels of that page. Tables are values: returned and copied whole.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "report/TableCell.h"

class StringTable {
 public:
  // (row, column) -> cell. Only cells that were written or read exist.
  std::map<std::pair<std::int32_t, std::int32_t>, TableCell> CellMap;
  // One more than the highest row index written; 0 for a new table.
  std::int32_t RowCount = 0;
  // One more than the highest column index written; 0 for a new table.
  std::int32_t ColCount = 0;
  // Column index -> width in pixels, inner margins included; set by Measure.
  std::map<std::int32_t, std::int32_t> ColumnWidths;
  // Row index -> height in pixels, inner margins included; set by Measure.
  std::map<std::int32_t, std::int32_t> RowHeights;
  // The inner margin the sizes were measured with, in pixels; set by Measure.
  std::int32_t CellMargin = 0;

  // The cell at (row, column) for writing, created empty and left-aligned when new. The counts
  // grow to cover it. REQUIRES: row >= 0, column >= 0.
  TableCell& Cell(std::int32_t row, std::int32_t column);
  // The cell at (row, column) for reading, created empty and left-aligned when new; the counts
  // stay as they are, so a cell read outside them does not widen the table.
  TableCell& At(std::int32_t row, std::int32_t column);

  // Sizes every row and column of the counts to its tallest and widest text on canvas, plus
  // twice inner_margin; CellMargin := inner_margin. Rows and columns without text get
  // 2 x inner_margin.
  void Measure(const Canvas& canvas, std::int32_t inner_margin);
};

// A table of rows of texts (row 0 first), every written cell aligned by alignment. Counts cover
// the longest row.
StringTable StringTableOf(const std::vector<std::vector<std::string>>& rows, TextAlignment alignment);
