/*
 * Finds a low-area set of whole sheets that cuts the needed pieces, by recursive search over a
 * fixed list of patterns. The constructor prepares each pattern's cost and, per piece type, the
 * patterns holding it. Cover() resets the shared search state, and Search() then changes that
 * state in place and undoes each step on the way back. Bound() reads the same state to drop
 * branches that cannot beat the best cover so far.
 */
#include "search/optimizer/PatternRecombiner.h"

#include <algorithm>
#include <limits>

// The patterns are held by reference while costs and holders are indexed by their positions, so
// the list must outlive this object and stay unchanged.
PatternRecombiner::PatternRecombiner(const PackingInstance& instance, const std::vector<CuttingStockLp::Pattern>& patterns,
                                     const std::vector<double>& duals)
    : patterns_(patterns), duals_(duals), holders_(instance.Pieces().size()) {
  for (double& dual : duals_) dual = std::max(dual, 0.0);
  cost_.resize(patterns.size());
  for (std::size_t index = 0; index < patterns.size(); ++index) {
    const CuttingStockLp::Pattern& pattern = patterns[index];
    cost_[index] = static_cast<double>(instance.Stocks()[static_cast<std::size_t>(pattern.Stock)].SheetArea);
    for (std::size_t type = 0; type < pattern.Pieces.size(); ++type) {
      if (pattern.Pieces[type] > 0) holders_[type].push_back(index);
    }
  }
}

double PatternRecombiner::Bound() const {
  double worth = 0;
  for (std::size_t type = 0; type < needed_.size(); ++type) {
    if (needed_[type] > 0) worth += duals_[type] * needed_[type];
  }
  return worth;
}

std::vector<PatternRecombiner::Take> PatternRecombiner::Cover(const std::vector<std::int32_t>& needed,
                                                              const std::vector<std::int32_t>& stock_left,
                                                              std::int64_t budget, std::int64_t max_nodes) {
  needed_ = needed;
  stock_left_ = stock_left;
  path_.clear();
  best_path_.clear();
  best_area_ = static_cast<double>(budget);
  nodes_ = 0;
  max_nodes_ = max_nodes;
  Search(0);
  std::vector<Take> takes;
  if (best_path_.empty()) return takes;
  // Sorting brings repeats together for counting: a path of 7, 3, 7 becomes one sheet of 3 and two
  // of 7.
  std::sort(best_path_.begin(), best_path_.end());
  for (const std::size_t pattern : best_path_) {
    if (takes.empty() || takes.back().Pattern != pattern) takes.push_back({pattern, 0});
    ++takes.back().Sheets;
  }
  return takes;
}

void PatternRecombiner::Search(double area) {
  if (nodes_++ >= max_nodes_) return;
  if ((nodes_ & 1023) == 0 && stop_ != nullptr && stop_->load(std::memory_order_relaxed)) {
    // A zero limit fails the node checks in every open call, so the recursion unwinds; the best
    // path found so far is still returned.
    max_nodes_ = 0;
    return;
  }
  // Areas are whole numbers: a cover must save at least one unit to be better.
  if (area + Bound() > best_area_ - 0.5) return;
  // The type still needed with the fewest patterns to hold it.
  std::size_t row = needed_.size();
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (std::size_t type = 0; type < needed_.size(); ++type) {
    // A type that no pattern holds has a count of zero and wins here, so the branch ends at once.
    if (needed_[type] > 0 && holders_[type].size() < fewest) {
      fewest = holders_[type].size();
      row = type;
    }
  }
  if (row == needed_.size()) {
    best_area_ = area;
    best_path_ = path_;
    return;
  }
  // Its patterns, the cheapest excess first: the stock area beyond the worth of what they cut of
  // the pieces still needed.
  std::vector<std::pair<double, std::size_t>> order;
  order.reserve(holders_[row].size());
  for (const std::size_t index : holders_[row]) {
    const CuttingStockLp::Pattern& pattern = patterns_[index];
    if (stock_left_[static_cast<std::size_t>(pattern.Stock)] <= 0) continue;
    double useful = 0;
    for (std::size_t type = 0; type < needed_.size(); ++type) {
      if (pattern.Pieces[type] > 0 && needed_[type] > 0) useful += duals_[type] * std::min(pattern.Pieces[type], needed_[type]);
    }
    order.emplace_back(cost_[index] - useful, index);
  }
  std::sort(order.begin(), order.end());
  for (const auto& [excess, index] : order) {
    if (nodes_ >= max_nodes_) return;
    // The sum equals the child's area plus its bound: at dual 10 with 3 needed, a pattern of cost
    // 25 holding 2 has excess 5, and 30 + 5 = 25 + 10.
    if (area + Bound() + excess > best_area_ - 0.5) break;  // the rest cost more still
    const CuttingStockLp::Pattern& pattern = patterns_[index];
    // Needs are clamped at zero, so adding the pieces back could not restore them: 1 needed less 3
    // cut gives 0, not -2.
    std::vector<std::int32_t> before = needed_;
    for (std::size_t type = 0; type < needed_.size(); ++type) needed_[type] = std::max(0, needed_[type] - pattern.Pieces[type]);
    --stock_left_[static_cast<std::size_t>(pattern.Stock)];
    path_.push_back(index);
    Search(area + cost_[index]);
    path_.pop_back();
    ++stock_left_[static_cast<std::size_t>(pattern.Stock)];
    needed_ = std::move(before);
  }
}
