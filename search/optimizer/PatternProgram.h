// PatternProgram: the cheapest cover of the pieces still needed by whole sheets of known patterns
// (the relaxation's columns, the patterns its dives priced and the best plans' sheets), solved as an
// integer program: one whole number of sheets per pattern, at least the pieces needed of every
// type, at most the sheets left of every stock, the least stock area. The relaxation knows the
// sheets' fractions; this finds the whole sheets, which is where a plan of a few hundred sheets
// loses its last per mille: which sizes of stock, and how many of each, take the last pieces.
//
// The program is solved by a branch-and-cut solver (COIN-OR CBC), bounded by a number of nodes so
// that a seed repeats a run, and given up at once when the run stops. The solver keeps state that is
// not safe to share between threads, so one program is solved at a time in the whole process.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/PatternRecombiner.h"

class PatternProgram {
 public:
  PatternProgram(const PackingInstance& instance, const std::vector<CuttingStockLp::Pattern>& patterns);

  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  // The cheapest cover found of needed (pieces per type) within stock_left (sheets per stock type),
  // on the patterns of the stock types in stocks, within max_nodes nodes of the search, cheaper than
  // budget (stock area); empty when none is found.
  std::vector<PatternRecombiner::Take> Cover(const std::vector<std::int32_t>& needed,
                                             const std::vector<std::int32_t>& stock_left,
                                             const std::vector<std::int32_t>& stocks, std::int64_t budget,
                                             std::int64_t max_nodes) const;

 private:
  const PackingInstance& instance_;
  const std::vector<CuttingStockLp::Pattern>& patterns_;
  const std::atomic<bool>* stop_ = nullptr;
};
