// CutPlan: what the optimizer plans, in the very form of the cut records a scheme file holds, but
// naming piece and stock types of a PackingInstance instead of format sources: a sheet plan is the
// preorder run of its cut tree with empty places (see ShortPaperDescription), a cutting plan the
// list of sheet plans with their counts. PlanScore ranks whole plans.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ShortSchemeDescription.h"
#include "search/optimizer/PackingInstance.h"

// One rest of a planned cut tree: the piece type in its top-left corner, or kNoPiece for an empty
// place (a rest without a piece, or no rest).
struct PlannedCut {
  static constexpr std::int32_t kNoPiece = -1;
  std::int32_t Piece = kNoPiece;
  bool Rotated = false;
  bool VerticalFirst = false;
  bool operator==(const PlannedCut&) const = default;
};
using PlannedCuts = std::vector<PlannedCut>;

// One sheet pattern: which stock, how many sheets are cut to it, the tree's records in preorder.
struct SheetPlan {
  std::int32_t Stock = 0;
  std::int32_t Count = 0;
  PlannedCuts Cuts;
  // Piece area of one sheet.
  std::int64_t UsedArea = 0;
  // Area of the largest rest of one sheet that holds no piece.
  std::int64_t LargestLeftover = 0;
};

// How good a plan is. Better means, in this order: less required piece area left uncut; a higher
// fill ratio (piece area over the whole area of the sheets used, edge trims included, so the lowest
// off-cuts); fewer sheets; fewer distinct sheet patterns (fewer saw set-ups); a larger single
// leftover rest (a reusable off-cut).
// In a job with remnants two steps come right after the uncut area: less full-sheet area (the
// sheets that are not remnants), then more remnant area. A remnant is thus never cut at the price
// of full-sheet area, and among plans on the same full sheets the one that uses up more remnants
// wins. Jobs without remnants keep the ranking above unchanged.
struct PlanScore {
  std::int64_t Shortfall = 0;
  std::int64_t UsedArea = 0;
  // Whole area of the sheets used, remnants included.
  std::int64_t SheetArea = 0;
  // The part of SheetArea that is remnants.
  std::int64_t RemnantArea = 0;
  // The ranking of a job with remnants (both scores compared come from the same job).
  bool RemnantsFirst = false;
  std::int64_t Sheets = 0;
  std::int32_t Patterns = 0;
  std::int64_t LargestLeftover = 0;

  // UsedArea / SheetArea, 0 without sheets.
  long double FillRatio() const;
  std::int64_t FullSheetArea() const { return SheetArea - RemnantArea; }
  bool BetterThan(const PlanScore& other) const;
  bool operator==(const PlanScore&) const = default;
};

class CuttingPlan {
 public:
  std::vector<SheetPlan> Sheets;

  // Appends sheet, or adds its count to an earlier pattern of the same stock and the same records.
  void Add(SheetPlan sheet);
  // Pieces cut per piece type (sheet counts taken into account).
  std::vector<std::int64_t> PiecesCut(const PackingInstance& instance) const;
  // Sheets used per stock type.
  std::vector<std::int64_t> SheetsUsed(const PackingInstance& instance) const;
  // The plan's score, ranked the way the instance asks (RemnantsFirst when it has remnants).
  PlanScore Score(const PackingInstance& instance) const;
  // The plan as the engine's descriptions: records name the format sources, one sheet description
  // per pattern with its count.
  ShortSchemeDescription Describe(const PackingInstance& instance) const;
  bool operator==(const CuttingPlan& other) const;
};

// The stage open on a rest's material while a sheet is planned under saw rules (SawRuleCheck,
// docs/cut-stages.md): the stage and direction of the last cut that divided it. Plans without rules
// leave every rest at the default.
struct RestStage {
  // Stages are counted up to kMostCounted: no saw's limit comes near it, and the walks' work spaces
  // stay small.
  static constexpr std::int8_t kMostCounted = 100;
  std::int8_t Open = 0;  // 0: the usable area before its first cut
  bool OpenVertical = false;
  // The cut in front of the rest is a trim cut past the last stage: the rest must stay waste.
  bool WasteOnly = false;
};

// The two remainders of a rest width x height after a piece of placed size in its top-left corner,
// as the engine's split makes them (see FormatRectangle::Split); sizes may be 0 or negative. Their
// stages are set only by a split under saw rules.
struct RestSplit {
  std::int64_t SideWidth, SideHeight, LowerWidth, LowerHeight;
  RestStage SideStage, LowerStage;
};
inline RestSplit SplitRestAround(std::int64_t width, std::int64_t height, std::int64_t piece_width,
                                 std::int64_t piece_height, bool vertical_first, std::int64_t cut_width) {
  RestSplit split;
  split.SideWidth = width - piece_width - cut_width;
  split.LowerHeight = height - piece_height - cut_width;
  split.SideHeight = vertical_first ? height : std::min(piece_height, height);
  split.LowerWidth = vertical_first ? std::min(piece_width, width) : width;
  return split;
}

// Piece area and largest empty rest of a sheet plan's records on the stock's usable area.
void MeasureSheet(const PackingInstance& instance, SheetPlan& sheet);
