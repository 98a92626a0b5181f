#include "report/CutList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/PaperRest.h"
#include "engine/RestWalk.h"

namespace {

SheetCut VerticalCut(std::int32_t x, std::int32_t top, std::int32_t length) {
  return {CutDirection::Vertical, x, top, length, false};
}

SheetCut HorizontalCut(std::int32_t y, std::int32_t left, std::int32_t length) {
  return {CutDirection::Horizontal, y, left, length, false};
}

// Appends the two cuts around the rest's piece in its cut order and records which cut frees the
// piece and which frees each child (freed_by); answers whether the rest's subtrees are cut further
// (see the header). freed is the number of the cut that freed this rest, 0 for none.
bool AppendRestCuts(const PaperRest& rest, std::int32_t freed, SheetCutPlan& plan,
                    std::unordered_map<const PaperRest*, std::int32_t>& freed_by) {
  if (rest.Piece == nullptr) return false;
  // A rest of no area exists only in a rebuilt tree whose pieces overhang; nothing is cut there.
  if (rest.Size.IsEmpty()) {
    plan.Pieces.push_back({&rest, 0});
    return false;
  }
  std::vector<SheetCut>& cuts = plan.Cuts;
  const FormatRectangle piece = rest.PlacedRect();
  const FormatRectangle& area = rest.Size;
  const bool material_right = area.Width > piece.Width;
  const bool material_below = area.Height > piece.Height;
  const std::int32_t right_x = rest.Left + piece.Width;
  const std::int32_t below_y = rest.Top + piece.Height;
  // The numbers of the cut right of the piece and of the one below it; a cut not made leaves
  // the rest's own.
  std::int32_t right_cut = freed;
  std::int32_t below_cut = freed;
  const auto cut_right = [&] {
    cuts.push_back(VerticalCut(right_x, rest.Top,
                               rest.VerticalFirst != 0 ? area.Height : std::min(piece.Height, area.Height)));
    right_cut = static_cast<std::int32_t>(cuts.size());
  };
  const auto cut_below = [&] {
    cuts.push_back(HorizontalCut(below_y, rest.Left,
                                 rest.VerticalFirst != 0 ? std::min(piece.Width, area.Width) : area.Width));
    below_cut = static_cast<std::int32_t>(cuts.size());
  };
  if (rest.VerticalFirst != 0) {
    if (material_right) cut_right();
    if (material_below) cut_below();
  } else {
    if (material_below) cut_below();
    if (material_right) cut_right();
  }
  plan.Pieces.push_back({&rest, std::max(right_cut, below_cut)});
  if (rest.SideRest) freed_by[rest.SideRest.get()] = right_cut;
  if (rest.LowerRest) freed_by[rest.LowerRest.get()] = below_cut;
  return true;
}

}  // namespace

SheetCutPlan PlanSheetCuts(const Paper& paper) {
  SheetCutPlan plan;
  if (!paper.Root || paper.Root->Piece == nullptr) return plan;
  if (paper.Format == nullptr) {
    // A sheet whose stock panel is gone cannot be cut, but its pieces are still there.
    WalkRests(*paper.Root, [&plan](const PaperRest& rest) {
      if (rest.Piece != nullptr) plan.Pieces.push_back({&rest, 0});
      return rest.Piece != nullptr;
    });
    return plan;
  }
  const FormatRectangle sheet = paper.Format->Rect;
  const FormatRectangle usable = paper.Format->UsableRect();
  if (paper.Format->EdgeTrim > 0 && !usable.IsEmpty()) {
    // The right strip goes first, so the bottom cut runs only across what is left.
    SheetCut right = VerticalCut(usable.Width, 0, sheet.Height);
    SheetCut bottom = HorizontalCut(usable.Height, 0, usable.Width);
    right.EdgeTrim = bottom.EdgeTrim = true;
    plan.Cuts.push_back(right);
    plan.Cuts.push_back(bottom);
  }
  // The usable area comes loose with the last trim cut; each rest then with the cut its parent
  // recorded for it.
  std::unordered_map<const PaperRest*, std::int32_t> freed_by{
      {paper.Root.get(), static_cast<std::int32_t>(plan.Cuts.size())}};
  // Preorder, side subtree before lower subtree: the order the saw meets the cuts.
  WalkRests(*paper.Root,
            [&](const PaperRest& rest) { return AppendRestCuts(rest, freed_by[&rest], plan, freed_by); });
  return plan;
}

std::vector<SheetCut> SheetCuts(const Paper& paper) {
  return PlanSheetCuts(paper).Cuts;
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
