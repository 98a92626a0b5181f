// PlannedTreeWalk: the two ways the optimizer walks the cut trees it plans, rest by rest, without
// recursing. A tree nests as deep as it has pieces (a strip of 1 x 1 pieces on a 100000 x 1 sheet
// nests 100000 rests) and the workers run on threads with the default stack, so the walks keep the
// rests still to visit in a vector the caller owns (and reuses, so that a warm walk allocates
// nothing). Both visit the rests in preorder, the side rest's subtree before the lower rest's: the
// order of the cut records, and the order in which a fill takes its pieces.
#pragma once

#include <cstdint>
#include <vector>

#include "search/optimizer/CutPlan.h"

// A rest still to visit.
struct PendingRest {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  RestStage Stage;
};

// Visits the rest width x height and the rests below it. visit(width, height, root, stage, split)
// answers whether the rest holds a piece; split then gives its two remainders with their stages,
// which are visited next. root is true for the first rest only when root is; stage is the first
// rest's. pending is the walk's work space.
template <typename Visit>
void WalkPlannedTree(std::int64_t width, std::int64_t height, bool root, const RestStage& stage,
                     std::vector<PendingRest>& pending, Visit&& visit) {
  pending.clear();
  RestSplit split{};
  if (!visit(width, height, root, stage, split)) return;
  pending.push_back({split.LowerWidth, split.LowerHeight, split.LowerStage});
  pending.push_back({split.SideWidth, split.SideHeight, split.SideStage});
  while (!pending.empty()) {
    const PendingRest rest = pending.back();
    pending.pop_back();
    if (!visit(rest.Width, rest.Height, false, rest.Stage, split)) continue;
    pending.push_back({split.LowerWidth, split.LowerHeight, split.LowerStage});
    pending.push_back({split.SideWidth, split.SideHeight, split.SideStage});
  }
}

// A rest whose piece is placed and whose subtrees are still being summed.
struct SummedRest {
  double Sum = 0;  // the rest's own value, then plus the side subtree's
  std::int64_t LowerWidth = 0;
  std::int64_t LowerHeight = 0;
  RestStage LowerStage;
  bool SideDone = false;
};

// Visits the tree like WalkPlannedTree and answers its value. visit(width, height, root, stage,
// value, split) answers whether the rest holds a piece: then value is the piece's own value and the rest is
// worth (value + side subtree) + lower subtree, added in this order so that the sum is the very one
// a recursion would give; otherwise value (0 when left alone) is the whole rest's worth.
template <typename Visit>
double SumPlannedTree(std::int64_t width, std::int64_t height, bool root, RestStage stage,
                      std::vector<SummedRest>& open, Visit&& visit) {
  open.clear();
  RestSplit split{};
  for (;;) {
    // Down the side rests to a rest without children.
    double value = 0;
    while (visit(width, height, root, stage, value, split)) {
      open.push_back({value, split.LowerWidth, split.LowerHeight, split.LowerStage, false});
      width = split.SideWidth;
      height = split.SideHeight;
      stage = split.SideStage;
      root = false;
      value = 0;
    }
    // Up with the finished subtree's value until a lower rest is still to visit.
    for (;;) {
      if (open.empty()) return value;
      SummedRest& parent = open.back();
      parent.Sum += value;
      if (!parent.SideDone) {
        parent.SideDone = true;
        width = parent.LowerWidth;
        height = parent.LowerHeight;
        stage = parent.LowerStage;
        root = false;
        break;
      }
      value = parent.Sum;
      open.pop_back();
    }
  }
}
