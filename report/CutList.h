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

// The cuts of one sheet of paper, in the order they are made; empty for a paper without a format
// or without a piece.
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
