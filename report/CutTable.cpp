#include "report/CutTable.h"

#include <algorithm>

#include "engine/MultiLanguageSupport.h"

namespace {

// Four columns of cut data and one empty column between groups.
constexpr std::int32_t kGroupColumns = 5;

void WriteCell(StringTable& table, std::int32_t row, std::int32_t column, const std::string& text,
               TextAlignment alignment) {
  TableCell& cell = table.Cell(row, column);
  cell.Text = text;
  cell.Alignment = alignment;
}

std::string DirectionText(const SheetCut& cut) {
  std::string text = Translate(cut.Direction == CutDirection::Vertical ? "vertical" : "horizontal");
  if (cut.EdgeTrim) text += ", " + Translate("edge trim");
  return text;
}

void WriteHeader(StringTable& table, std::int32_t column) {
  WriteCell(table, 0, column, Translate("No."), TextAlignment::Right);
  WriteCell(table, 0, column + 1, Translate("Direction"), TextAlignment::Left);
  WriteCell(table, 0, column + 2, Translate("Position"), TextAlignment::Right);
  WriteCell(table, 0, column + 3, Translate("Length"), TextAlignment::Right);
}

}  // namespace

std::string CutTotalsText(const CutTotals& totals) {
  return Translate("Cuts") + ": " + std::to_string(totals.Cuts) + ", " + Translate("cut length") + ": " +
         std::to_string(totals.Length);
}

StringTable CutTable(const std::vector<SheetCut>& cuts, std::int32_t max_rows) {
  const auto count = static_cast<std::int32_t>(cuts.size());
  const std::int32_t rows_per_group =
      max_rows > 0 ? std::min(max_rows, std::max(count, 1)) : std::max(count, 1);
  StringTable table;
  WriteHeader(table, 0);
  for (std::int32_t index = 0; index < count; ++index) {
    const SheetCut& cut = cuts[static_cast<std::size_t>(index)];
    const std::int32_t row = 1 + index % rows_per_group;
    const std::int32_t column = kGroupColumns * (index / rows_per_group);
    if (row == 1 && column > 0) WriteHeader(table, column);
    WriteCell(table, row, column, std::to_string(index + 1), TextAlignment::Right);
    WriteCell(table, row, column + 1, DirectionText(cut), TextAlignment::Left);
    WriteCell(table, row, column + 2, std::to_string(cut.Position), TextAlignment::Right);
    WriteCell(table, row, column + 3, std::to_string(cut.Length), TextAlignment::Right);
  }
  return table;
}
