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
// more): each is, with even odds, the sheet with the most waste among those still in, drawn with
// weights growing with the square of the waste, or any sheet still in.
// REQUIRES: plan is a plan of instance.
KeptPart KeepAllBut(const CuttingPlan& plan, const PackingInstance& instance, std::int32_t sheets,
                    std::mt19937_64& random);
