/*
 * Turns a sheet's cuts into display text: a header row with one row per cut, and separately the
 * line of totals. Each cell passes through WriteCell, which sets text and alignment together.
 */
#include "report/CutTable.h"

#include "engine/MultiLanguageSupport.h"

namespace {

void WriteCell(StringTable& table, std::int32_t row, std::int32_t column, const std::string& text,
               TextAlignment alignment) {
  TableCell& cell = table.Cell(row, column);
  cell.Text = text;
  cell.Alignment = alignment;
}

// Any direction but Vertical reads as horizontal. The edge-trim note is translated as a key of its
// own, so the two direction texts serve trimming cuts as well.
std::string DirectionText(const SheetCut& cut) {
  std::string text = Translate(cut.Direction == CutDirection::Vertical ? "vertical" : "horizontal");
  if (cut.EdgeTrim) text += ", " + Translate("edge trim");
  return text;
}

void WriteHeader(StringTable& table) {
  WriteCell(table, 0, 0, Translate("No."), TextAlignment::Right);
  WriteCell(table, 0, 1, Translate("Direction"), TextAlignment::Left);
  WriteCell(table, 0, 2, Translate("Position"), TextAlignment::Right);
  WriteCell(table, 0, 3, Translate("Length"), TextAlignment::Right);
}

}  // namespace

std::string CutTotalsText(const CutTotals& totals) {
  return Translate("Cuts") + ": " + std::to_string(totals.Cuts) + ", " + Translate("cut length") + ": " +
         std::to_string(totals.Length);
}

StringTable CutTable(const std::vector<SheetCut>& cuts) {
  StringTable table;
  WriteHeader(table);
  for (std::size_t index = 0; index < cuts.size(); ++index) {
    const SheetCut& cut = cuts[index];
    // Row 0 belongs to the header, so the cut at index 0 fills row 1 and is numbered 1. An empty
    // list leaves the header alone.
    const auto row = static_cast<std::int32_t>(index) + 1;
    WriteCell(table, row, 0, std::to_string(index + 1), TextAlignment::Right);
    WriteCell(table, row, 1, DirectionText(cut), TextAlignment::Left);
    WriteCell(table, row, 2, std::to_string(cut.Position), TextAlignment::Right);
    WriteCell(table, row, 3, std::to_string(cut.Length), TextAlignment::Right);
  }
  return table;
}
