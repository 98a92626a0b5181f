// PatternRecombiner: covers the pieces a plan still needs with whole sheets of known patterns (the
// relaxation's columns), by a depth-first search that keeps to the cheapest covers. A cover costs
// its stock area; a lower bound on what any cover of the pieces still needed costs is their worth
// at the relaxation's duals (no pattern costs less than its pieces' worth), so a branch is dropped
// as soon as its area and that bound reach the best cover found. Most patterns of an optimal
// relaxation cost just their worth, which makes the bound tight and the search short; what a cover
// pays beyond the bound is the patterns' own excess (reduced cost) and the worth of the pieces it
// cuts beyond need.
//
// The search is row driven: it takes the piece type still needed with the fewest patterns that
// hold it and branches on those patterns, cheapest excess first; it gives up after a number of
// nodes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/PackingInstance.h"

class PatternRecombiner {
 public:
  // One pattern chosen for the cover, with its sheets.
  struct Take {
    std::size_t Pattern = 0;
    std::int32_t Sheets = 0;
  };

  // patterns: the candidates (their Pieces and Stock are read, their cost is the stock's sheet
  // area); duals: per piece type, as the relaxation gives them.
  PatternRecombiner(const PackingInstance& instance, const std::vector<CuttingStockLp::Pattern>& patterns,
                    const std::vector<double>& duals);

  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  // The cheapest cover found of needed (pieces per type) within stock_left (sheets per stock type)
  // and max_nodes nodes, cheaper than budget (stock area); empty when none is.
  std::vector<Take> Cover(const std::vector<std::int32_t>& needed, const std::vector<std::int32_t>& stock_left,
                          std::int64_t budget, std::int64_t max_nodes);

 private:
  void Search(double area);
  double Bound() const;

  const std::vector<CuttingStockLp::Pattern>& patterns_;
  std::vector<double> duals_;
  std::vector<double> cost_;
  // Per piece type the patterns that hold it.
  std::vector<std::vector<std::size_t>> holders_;
  const std::atomic<bool>* stop_ = nullptr;

  // The search's state.
  std::vector<std::int32_t> needed_;
  std::vector<std::int32_t> stock_left_;
  std::vector<std::size_t> path_;
  std::vector<std::size_t> best_path_;
  double best_area_ = 0;
  std::int64_t nodes_ = 0;
  std::int64_t max_nodes_ = 0;
};
