// CutList: the guillotine cuts a saw makes to cut one sheet pattern, in the order they are made,
// and the number and total length of the cuts of a sheet and of a whole scheme. The printed sheet
// pages, the information window and `trimora-cli info` show them.
//
// Order: the edge-trim cuts first (the vertical one at the right edge, then the horizontal one at
// the bottom edge), then the cut tree in preorder: for each rest the two cuts around its piece in
// the rest's cut order (VerticalFirst: the vertical cut right of the piece through the rest's whole
// height, then the horizontal cut below the piece across the piece's width; otherwise the
// horizontal cut through the rest's whole width, then the vertical cut beside the piece down the
// piece's height), then the cuts of its side rest, then those of its lower rest.
//
// Which cuts are made: a cut is made only where there is material on its far side.
//   - An edge-trim cut is made when the edge trim is above 0 and the sheet holds a piece; a sheet
//     with nothing placed is not cut at all.
//   - The cut right of a piece is made when the rest is wider than the placed piece, the cut below
//     it when the rest is higher. A piece that ends exactly at the rest's edge (the sheet's usable
//     edge or an earlier cut) needs no cut there, whether or not a rest with pieces lies beyond.
//   - A remainder narrower than the width of cut is still cut off (the saw turns it to dust).
// Positions and lengths are in the sheet's units, measured from the sheet's top-left corner (the
// usable area starts there: the edge trim is taken off the right and bottom edges). A cut's
// position is where the saw's kerf begins: the piece's right or bottom edge. The width of cut
// enters through the rests' positions, which the tree took from the cut width current when it
// was split.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Paper.h"
#include "engine/Scheme.h"

enum class CutDirection {
  Vertical,    // runs top to bottom; Position is a distance from the left edge
  Horizontal,  // runs left to right; Position is a distance from the top edge
};

struct SheetCut {
  CutDirection Direction = CutDirection::Vertical;
  // Distance of the cut line from the sheet's left edge (vertical) or top edge (horizontal).
  std::int32_t Position = 0;
  // Where the cut starts along its line: from the top edge (vertical) or the left edge
  // (horizontal).
  std::int32_t Start = 0;
  std::int32_t Length = 0;
  // One of the two cuts that take off the edge trim.
  bool EdgeTrim = false;

  bool operator==(const SheetCut&) const = default;
};

// One piece of a sheet and the cut that frees it: the number (1-based, as the cut list and the
// drawing on the printed sheet page show it) of the cut after which the piece lies loose, 0 when
// no cut is made for it (a piece that is the whole untrimmed sheet, or one in a rest of no area).
// A piece is freed by the later of the two cuts around it; with neither made (it fills its rest),
// by the cut that freed its rest: a side rest comes loose with its parent's cut right of the
// piece, a lower rest with the parent's cut below it, the root with the last edge-trim cut. Two
// pieces come loose together when one cut frees both; they then share the number.
struct SheetPieceCut {
  const PaperRest* Rest = nullptr;  // the rest holding the piece; borrowed from the paper
  std::int32_t FreeingCut = 0;
};

// The cuts of one sheet in the order they are made, and its pieces in the order the tree is cut.
struct SheetCutPlan {
  std::vector<SheetCut> Cuts;
  std::vector<SheetPieceCut> Pieces;
};

// The one walk that numbers a sheet's cuts: the printed sheet page numbers its cuts from it, and
// the piece stickers name each piece by its freeing cut from it, so the two always agree. Pieces
// follow the same preorder walk as the cuts; a rest of no area (a rebuilt tree whose pieces
// overhang) holds a piece but no cuts, and the walk does not go below it. A paper without a format
// has its pieces listed with no cuts; both lists are empty for a paper without a piece. The plan
// borrows paper's rests.
SheetCutPlan PlanSheetCuts(const Paper& paper);

// The cuts of one sheet of paper, in the order they are made; empty for a paper without a format
// or without a piece. PlanSheetCuts(paper).Cuts.
std::vector<SheetCut> SheetCuts(const Paper& paper);

// A number of cuts and their total length.
struct CutTotals {
  std::int64_t Cuts = 0;
  std::int64_t Length = 0;

  bool operator==(const CutTotals&) const = default;
};

// The number of cuts and the sum of their lengths.
CutTotals TotalsOf(const std::vector<SheetCut>& cuts);
// The totals of one sheet of the pattern (the paper's count is not applied).
CutTotals SheetCutTotals(const Paper& paper);
// The totals of a scheme: each pattern's sheet totals times its count (a count below 0 counts 0),
// so a pattern cut three times counts three times.
CutTotals SchemeCutTotals(const Scheme& scheme);
