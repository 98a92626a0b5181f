// PlanNeighbourhood: the part of a good plan that a rework keeps. Some of the plan's sheets are
// taken out, mostly the worst filled ones, the rest is kept as it is, and the builder plans the
// pieces of the sheets taken out anew (PlanBuilder). Trying this again and again on the best plan
// so far improves its tail (the last, poorly filled sheets) for as long as the run goes on.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"

struct KeptPart {
  CuttingPlan Plan;
  // Required pieces per type that the kept sheets leave uncut.
  std::vector<std::int32_t> Remaining;
  // Sheets per stock type that are left on hand beside the kept sheets.
  std::vector<std::int32_t> StockLeft;
};

// plan without sheets sheets (at least one, at most all but one of its sheets when it has two or
// more): each is, with even odds, drawn among those still in with weights growing with the square
// of their waste, or any sheet still in. The waste of a sheet is its area less its pieces' worth:
// their area, or with piece_worth (per type: the relaxation's duals, what a piece costs in stock
// area at best) their worth, so that the sheets that cost the plan most beyond the relaxation's
// bound go first.
// REQUIRES: plan is a plan of instance; piece_worth empty or one per piece type.
KeptPart KeepAllBut(const CuttingPlan& plan, const PackingInstance& instance, std::int32_t sheets,
                    const std::vector<double>& piece_worth, std::mt19937_64& random);
