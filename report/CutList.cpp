#include "report/CutList.h"

#include <algorithm>

#include "engine/PaperRest.h"
#include "engine/RestWalk.h"

namespace {

SheetCut VerticalCut(std::int32_t x, std::int32_t top, std::int32_t length) {
  return {CutDirection::Vertical, x, top, length, false};
}

SheetCut HorizontalCut(std::int32_t y, std::int32_t left, std::int32_t length) {
  return {CutDirection::Horizontal, y, left, length, false};
}

// The two cuts around the rest's piece in its cut order; answers whether the rest's subtrees are
// cut further (see the header).
bool AppendRestCuts(const PaperRest& rest, std::vector<SheetCut>& cuts) {
  // A rest of no area exists only in a rebuilt tree whose pieces overhang; nothing is cut there.
  if (rest.Piece == nullptr || rest.Size.IsEmpty()) return false;
  const FormatRectangle piece = rest.PlacedRect();
  const FormatRectangle& area = rest.Size;
  const bool material_right = area.Width > piece.Width;
  const bool material_below = area.Height > piece.Height;
  const std::int32_t right_x = rest.Left + piece.Width;
  const std::int32_t below_y = rest.Top + piece.Height;
  if (rest.VerticalFirst != 0) {
    if (material_right) cuts.push_back(VerticalCut(right_x, rest.Top, area.Height));
    if (material_below) cuts.push_back(HorizontalCut(below_y, rest.Left, std::min(piece.Width, area.Width)));
  } else {
    if (material_below) cuts.push_back(HorizontalCut(below_y, rest.Left, area.Width));
    if (material_right) cuts.push_back(VerticalCut(right_x, rest.Top, std::min(piece.Height, area.Height)));
  }
  return true;
}

}  // namespace

std::vector<SheetCut> SheetCuts(const Paper& paper) {
  std::vector<SheetCut> cuts;
  if (paper.Format == nullptr || !paper.Root || paper.Root->Piece == nullptr) return cuts;
  const FormatRectangle sheet = paper.Format->Rect;
  const FormatRectangle usable = paper.Format->UsableRect();
  if (paper.Format->EdgeTrim > 0 && !usable.IsEmpty()) {
    // The right strip goes first, so the bottom cut runs only across what is left.
    SheetCut right = VerticalCut(usable.Width, 0, sheet.Height);
    SheetCut bottom = HorizontalCut(usable.Height, 0, usable.Width);
    right.EdgeTrim = bottom.EdgeTrim = true;
    cuts.push_back(right);
    cuts.push_back(bottom);
  }
  // Preorder, side subtree before lower subtree: the order the saw meets the cuts.
  WalkRests(*paper.Root, [&cuts](const PaperRest& rest) { return AppendRestCuts(rest, cuts); });
  return cuts;
}

CutTotals TotalsOf(const std::vector<SheetCut>& cuts) {
  CutTotals totals;
  for (const SheetCut& cut : cuts) {
    ++totals.Cuts;
    totals.Length += cut.Length;
  }
  return totals;
}

CutTotals SheetCutTotals(const Paper& paper) {
  return TotalsOf(SheetCuts(paper));
}

CutTotals SchemeCutTotals(const Scheme& scheme) {
  CutTotals totals;
  for (const auto& paper : scheme.Papers) {
    const CutTotals sheet = SheetCutTotals(*paper);
    const std::int64_t count = std::max(0, paper->Count);
    totals.Cuts += sheet.Cuts * count;
    totals.Length += sheet.Length * count;
  }
  return totals;
}
