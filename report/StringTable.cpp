/*
 * Fills, reads and measures a grid of texts whose missing cells come into being on first access.
 * Writing widens the counts and reading does not; measuring covers just what the counts span, so
 * it belongs after the last write.
 */
#include "report/StringTable.h"

#include <algorithm>
#include <cassert>

TableCell& StringTable::Cell(std::int32_t row, std::int32_t column) {
  assert(row >= 0 && column >= 0);
  RowCount = std::max(RowCount, row + 1);
  ColCount = std::max(ColCount, column + 1);
  return CellMap[{row, column}];
}

TableCell& StringTable::At(std::int32_t row, std::int32_t column) {
  return CellMap[{row, column}];
}

void StringTable::Measure(const Canvas& canvas, std::int32_t inner_margin) {
  CellMargin = inner_margin;
  RowHeights.clear();
  ColumnWidths.clear();
  for (std::int32_t row = 0; row < RowCount; ++row) RowHeights[row] = 0;
  for (std::int32_t column = 0; column < ColCount; ++column) ColumnWidths[column] = 0;
  // Reading through At creates the gaps too, so short rows are measured as empty texts. Texts 40
  // and 70 pixels wide with margin 5 give a column of 80.
  for (std::int32_t row = 0; row < RowCount; ++row) {
    for (std::int32_t column = 0; column < ColCount; ++column) {
      const std::string& text = At(row, column).Text;
      RowHeights[row] = std::max(RowHeights[row], canvas.TextHeight(text));
      ColumnWidths[column] = std::max(ColumnWidths[column], canvas.TextWidth(text));
    }
  }
  for (auto& [row, height] : RowHeights) height += 2 * inner_margin;
  for (auto& [column, width] : ColumnWidths) width += 2 * inner_margin;
}

// An empty row at the end adds nothing to RowCount.
StringTable StringTableOf(const std::vector<std::vector<std::string>>& rows, TextAlignment alignment) {
  StringTable table;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      TableCell& cell = table.Cell(static_cast<std::int32_t>(row), static_cast<std::int32_t>(column));
      cell.Text = rows[row][column];
      cell.Alignment = alignment;
    }
  }
  return table;
}
