#include "report/SheetTable.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/PaperRest.h"
#include "engine/PieceLabel.h"
#include "engine/RestWalk.h"
#include "engine/SchemeFigures.h"
#include "report/FormatStatistics.h"

namespace {

// One piece format of the sheet: its source and its size.
struct SheetPiece {
  const FormatSource* Source = nullptr;
  FormatRectangle Rect;
  std::string Label;
};

// The piece formats of the tree in the order they first occur, side rests before lower rests,
// the same walk the statistics make (a rest without a piece ends its branch).
void CollectPieceFormats(const PaperRest& root, std::vector<SheetPiece>& pieces) {
  std::set<const FormatSource*> known;
  WalkRests(root, [&](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    if (known.insert(rest.Piece->Source).second) pieces.push_back({rest.Piece->Source, rest.Piece->Rect, rest.Piece->Label});
    return true;
  });
}

void WriteCell(StringTable& table, std::int32_t row, std::int32_t column, const std::string& text) {
  TableCell& cell = table.Cell(row, column);
  cell.Text = text;
  cell.Alignment = TextAlignment::Left;
}

void WriteRow(StringTable& table, std::int32_t row, const std::string& label, const std::string& value,
              const std::string& figure) {
  WriteCell(table, row, 0, label);
  WriteCell(table, row, 1, value);
  WriteCell(table, row, 2, figure);
}

}  // namespace

std::unique_ptr<Paper> PrintedPaper(const ShortPaperDescription& description, bool omit_count) {
  auto paper = std::make_unique<Paper>();
  if (omit_count) {
    // Rebuilding assigns the count without taking anything, so the copy is simply told it is one
    // sheet; the sources keep their quantities either way.
    ShortPaperDescription one_sheet = description;
    one_sheet.Count = 1;
    paper->Rebuild(one_sheet);
  } else {
    paper->Rebuild(description);
  }
  return paper;
}

StringTable SheetTable(const Paper& paper, bool omit_count, std::int32_t max_piece_rows,
                       const std::vector<OffcutCount>& offcuts) {
  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  CollectStatistics(paper, input_statistics, output_statistics);

  const bool has_format = paper.Format != nullptr;
  const std::string sheet_size = has_format ? paper.Format->Rect.Text() : "";
  const std::string count = has_format && !omit_count ? std::to_string(paper.Count) : "";
  const InFormatInfo sheet_record = has_format ? input_statistics[paper.Format->Source] : InFormatInfo{};

  StringTable table;
  WriteRow(table, 0, Translate("Input format") + ":", sheet_size, count);
  // A sheet with pieces that overhang their rests would show a used format larger than the sheet:
  // it says how many pieces do not fit instead.
  if (sheet_record.UnfitPieces > 0) {
    WriteRow(table, 1, Translate("Pieces do not fit") + ":", std::to_string(sheet_record.UnfitPieces), "");
  } else {
    WriteRow(table, 1, Translate("Used format") + ":", has_format ? sheet_record.UsedFormat.Text() : "", "");
  }
  WriteRow(table, 2, "", "", "");

  std::vector<SheetPiece> pieces;
  if (paper.Root) CollectPieceFormats(*paper.Root, pieces);
  const auto piece_count = static_cast<std::int32_t>(pieces.size());
  const std::int32_t rows_per_group =
      max_piece_rows > 0 ? std::min(max_piece_rows, piece_count) : piece_count;
  for (std::int32_t index = 0; index < piece_count; ++index) {
    const SheetPiece& piece = pieces[static_cast<std::size_t>(index)];
    const std::int32_t row = 3 + index % rows_per_group;
    const std::int32_t column = 1 + 2 * (index / rows_per_group);
    if (column == 1) WriteCell(table, row, 0, index == 0 ? Translate("Output format") + ":" : "");
    WriteCell(table, row, column, piece.Rect.Text() + LabelSuffix(piece.Label));
    WriteCell(table, row, column + 1, CutQuantityText(output_statistics[piece.Source]));
  }
  std::int32_t row = 3 + rows_per_group;
  if (!offcuts.empty()) {
    const std::int64_t copies = omit_count ? 1 : std::max<std::int64_t>(paper.Count, 0);
    WriteRow(table, row++, "", "", "");
    for (std::size_t index = 0; index < offcuts.size(); ++index) {
      WriteRow(table, row++, index == 0 ? Translate("Usable off-cuts") + ":" : "", offcuts[index].Size.Text(),
               std::to_string(offcuts[index].Count * copies));
    }
  }
  WriteRow(table, row, "", "", "");
  // Pieces that do not fit would be counted as cut: the row above says how many there are.
  std::string waste;
  if (has_format)
    waste = sheet_record.UnfitPieces > 0 ? kNoFigureText : OffcutsPercentText(paper.FillRatio()) + "%";
  WriteRow(table, row + 1, Translate("Off-cuts") + ":", waste, "");
  return table;
}
