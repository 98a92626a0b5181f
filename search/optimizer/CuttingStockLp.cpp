/*
 * Looks for the cheapest fractional mix of sheet patterns that covers the required pieces, cost
 * being sheet area, with a revised simplex method and column generation. Solve starts from one
 * single-type pattern per row, then repeats ComputeDuals and PriceAndPivot, and asks the
 * RestValueTable for new patterns only when no known one improves. basis_, values_ and inverse_
 * describe the same basis and change together in Pivot. basis_ holds indexes into patterns_, so a
 * pattern may be removed only behind those in use. Solution and Objective read what the last Solve
 * left.
 */
#include "search/optimizer/CuttingStockLp.h"

#include <algorithm>
#include <cmath>

#include "search/optimizer/PlannedTreeWalk.h"
#include "search/optimizer/SawRuleCheck.h"

namespace {

// Duals, relative reduced costs and sheet counts within this distance of 0 are taken as rounding
// noise.
constexpr double kTolerance = 1e-9;

// The table's best tree of a sheet's usable area as records, with the pieces it uses counted per
// type. Under saw rules each rest is looked up with its stage and every split is checked; answers
// whether the tree keeps the rules (the table leaves the least waste strip to this check).
bool TableTree(const RestValueTable& table, const PackingInstance& instance, std::int64_t width,
               std::int64_t height, PlannedCuts& cuts, std::vector<std::int32_t>& pieces) {
  SawRuleCheck check(instance.Rules(), instance.CutWidth());
  const bool ruled = check.Active();
  if (ruled) check.SetSheet(width, height);
  bool keeps = true;
  std::vector<PendingRest> pending;
  WalkPlannedTree(width, height, false, RestStage{}, pending,
                  [&](std::int64_t w, std::int64_t h, bool, const RestStage& stage, RestSplit& split) {
    const PlannedCut best = table.ChoiceOf(w, h, stage);
    cuts.push_back(best);
    if (best.Piece == PlannedCut::kNoPiece) return false;
    ++pieces[static_cast<std::size_t>(best.Piece)];
    const PieceType& piece = instance.Pieces()[static_cast<std::size_t>(best.Piece)];
    const std::int64_t placed_width = best.Rotated ? piece.Height : piece.Width;
    const std::int64_t placed_height = best.Rotated ? piece.Width : piece.Height;
    if (ruled) {
      // A table that does not follow the rules may put a piece beyond a trim cut past the last stage,
      // where the rules leave only waste; the split's own check does not look at the rest's stage.
      keeps = !stage.WasteOnly && keeps;
      // Split is called left of &&, so it still fills split for the walk after a rule was broken.
      keeps = check.Split(stage, w, h, placed_width, placed_height, best.VerticalFirst, split) && keeps;
    } else {
      split = SplitRestAround(w, h, placed_width, placed_height, best.VerticalFirst, instance.CutWidth());
    }
    return true;
  });
  return keeps;
}

}  // namespace

CuttingStockLp::CuttingStockLp(const PackingInstance& instance)
    : instance_(instance), duals_(instance.Pieces().size(), 0) {}

bool CuttingStockLp::AddPattern(std::int32_t stock, const RestValueTable& table, double& value) {
  const StockType& sheet = instance_.Stocks()[static_cast<std::size_t>(stock)];
  value = table.ValueOf(sheet.UsableWidth, sheet.UsableHeight);
  // No pattern is appended in this case, so a caller must not pop one.
  if (value <= 0) return false;
  Pattern pattern;
  pattern.Stock = stock;
  pattern.Cost = static_cast<double>(sheet.SheetArea);
  pattern.Pieces.assign(instance_.Pieces().size(), 0);
  pattern.KeepsRules =
      TableTree(table, instance_, sheet.UsableWidth, sheet.UsableHeight, pattern.Cuts, pattern.Pieces);
  patterns_.push_back(std::move(pattern));
  return true;
}

std::int64_t CuttingStockLp::KnownSingleType(std::size_t type, const std::vector<std::int32_t>& stocks) const {
  std::int64_t best = -1;
  double best_ratio = 0;
  for (std::size_t index = 0; index < known_.size(); ++index) {
    const Pattern& pattern = known_[index];
    if (pattern.Pieces[type] <= 0 || std::find(stocks.begin(), stocks.end(), pattern.Stock) == stocks.end()) continue;
    bool alone = true;
    for (std::size_t other = 0; other < pattern.Pieces.size() && alone; ++other) {
      alone = other == type || pattern.Pieces[other] == 0;
    }
    // Pieces per sheet area: 8 on a sheet of 40 give 0.2, 5 on one of 20 give 0.25 and win.
    const double ratio = pattern.Pieces[type] / pattern.Cost;
    if (alone && ratio > best_ratio) {
      best_ratio = ratio;
      best = static_cast<std::int64_t>(index);
    }
  }
  return best;
}

std::int64_t CuttingStockLp::SingleTypePattern(std::size_t type, const std::vector<std::int32_t>& stocks,
                                               bool follow_rules, const std::atomic<bool>* stop) {
  const auto& pieces = instance_.Pieces();
  std::vector<bool> usable(pieces.size(), false);
  usable[type] = true;
  // With each piece worth 1, the table's best value of a sheet is the number of pieces it holds.
  std::vector<double> ones(pieces.size(), 1.0);
  if (!table_.Build(instance_, ones, usable, follow_rules, stop)) return kNoTable;
  double best_ratio = 0;
  std::int64_t best_pattern = -1;
  for (const std::int32_t stock : stocks) {
    double count = 0;
    if (!AddPattern(stock, table_, count)) continue;
    const double ratio = count / patterns_.back().Cost;
    if (ratio > best_ratio) {
      // Losers are popped at once, so the former best sits just before the new pattern. With 4
      // older patterns the two are at 4 and 5; after the erase the new one is at 4, which is the
      // size minus one.
      if (best_pattern >= 0) patterns_.erase(patterns_.begin() + best_pattern);
      best_ratio = ratio;
      best_pattern = static_cast<std::int64_t>(patterns_.size()) - 1;
    } else {
      patterns_.pop_back();
    }
  }
  return best_pattern;
}

bool CuttingStockLp::Solve(const std::vector<std::int32_t>& stocks, std::int32_t max_rounds,
                           const std::atomic<bool>* stop, const CuttingStockLimits& limits) {
  const auto& pieces = instance_.Pieces();
  row_of_.assign(pieces.size(), -1);
  type_of_.clear();
  demand_.clear();
  patterns_.clear();
  basis_.clear();
  values_.clear();
  converged_ = false;

  const auto required = std::count_if(pieces.begin(), pieces.end(), [](const PieceType& piece) { return piece.Demand > 0; });
  if (required > kMaxRows) return false;
  const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };

  // The first basis: per required type the sheet of one stock filled with that type alone that
  // costs least per piece.
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    if (pieces[type].Demand <= 0) continue;
    if (stopped()) return false;
    // A known pattern of this type alone (an earlier relaxation's first basis) saves a table.
    std::int64_t best_pattern = KnownSingleType(type, stocks);
    if (best_pattern >= 0) {
      patterns_.push_back(known_[static_cast<std::size_t>(best_pattern)]);
      best_pattern = static_cast<std::int64_t>(patterns_.size()) - 1;
    } else {
      best_pattern = SingleTypePattern(type, stocks, limits.FollowRules, stop);
      if (best_pattern == kNoTable) return false;
    }
    // Such a type's dual stays 0, so later rounds build no pattern for it and its demand is not
    // part of the answer.
    if (best_pattern < 0) continue;  // fits no stock: no row
    row_of_[type] = static_cast<std::int32_t>(type_of_.size());
    type_of_.push_back(static_cast<std::int32_t>(type));
    demand_.push_back(pieces[type].Demand);
    basis_.push_back(best_pattern);
  }
  const std::size_t rows = type_of_.size();
  if (rows == 0) return false;
  for (const Pattern& pattern : known_) {
    if (std::find(stocks.begin(), stocks.end(), pattern.Stock) != stocks.end()) patterns_.push_back(pattern);
  }
  largest_cost_ = 1;
  for (const Pattern& pattern : patterns_) largest_cost_ = std::max(largest_cost_, pattern.Cost);
  inverse_.assign(rows * rows, 0);
  values_.assign(rows, 0);
  // Pattern r holds only its own row's type, so the basis matrix is diagonal and its inverse is 1
  // / count. A demand of 10 at 4 a sheet starts at 2.5 sheets; no start value is negative, as the
  // ratio test in Pivot needs.
  for (std::size_t r = 0; r < rows; ++r) {
    const double count = patterns_[static_cast<std::size_t>(basis_[r])].Pieces[static_cast<std::size_t>(type_of_[r])];
    inverse_[r * rows + r] = 1.0 / count;
    values_[r] = demand_[r] / count;
  }

  // Pivots that leave the cost unchanged could repeat without end, so their number is bounded.
  const std::int64_t pivot_limit = limits.PivotsPerRow * static_cast<std::int64_t>(rows) + 1000;
  std::int32_t generated = 0;
  std::int64_t work = 0;
  for (std::int64_t pivots = 0; pivots < pivot_limit; ++pivots) {
    // The basis covers the rows' demand from the start, so leaving the loop early still yields a
    // usable answer, with converged_ left false.
    if (stopped()) break;
    ComputeDuals();
    if (PriceAndPivot()) continue;
    // No known column improves: price new patterns with the duals.
    if (generated >= max_rounds || work > limits.Work) break;
    ++generated;
    std::vector<bool> usable(pieces.size(), false);
    // A type whose dual is not above 0 cannot raise a pattern's value, and if that holds for all
    // types, no pattern can be worth its cost.
    for (std::size_t type = 0; type < pieces.size(); ++type) usable[type] = duals_[type] > kTolerance;
    if (std::none_of(usable.begin(), usable.end(), [](bool u) { return u; })) {
      converged_ = true;
      break;
    }
    if (!table_.Build(instance_, duals_, usable, limits.FollowRules, stop)) break;
    work += table_.LastWork();
    bool added = false;
    for (const std::int32_t stock : stocks) {
      double value = 0;
      if (!AddPattern(stock, table_, value)) continue;
      // A pattern improves when the duals of its pieces add up to more than its sheet costs. The
      // margin is wider than kTolerance so that an accepted pattern also passes the test in
      // PriceAndPivot, or rounds could go by without progress: a cost of 6000000 needs a value
      // above 6000000.6.
      if (value > patterns_.back().Cost * (1 + 1e-7)) {
        added = true;
      } else {
        patterns_.pop_back();
      }
    }
    if (!added) {
      converged_ = true;  // optimal
      break;
    }
  }
  // The loop can end right after a pivot, which leaves the duals of the basis before it.
  ComputeDuals();
  return true;
}

void CuttingStockLp::ComputeDuals() {
  const std::size_t rows = type_of_.size();
  row_duals_.assign(rows, 0);
  for (std::size_t i = 0; i < rows; ++i) {
    const double cost = basis_[i] >= 0 ? patterns_[static_cast<std::size_t>(basis_[i])].Cost : 0.0;
    if (cost == 0) continue;
    for (std::size_t j = 0; j < rows; ++j) row_duals_[j] += cost * inverse_[i * rows + j];
  }
  std::fill(duals_.begin(), duals_.end(), 0.0);
  for (std::size_t r = 0; r < rows; ++r) duals_[static_cast<std::size_t>(type_of_[r])] = row_duals_[r];
}

bool CuttingStockLp::PriceAndPivot() {
  const std::size_t rows = type_of_.size();
  double best = -kTolerance;
  std::int64_t entering = -1;
  bool surplus = false;
  std::size_t surplus_row = 0;
  for (std::size_t p = 0; p < patterns_.size(); ++p) {
    const Pattern& pattern = patterns_[p];
    double reduced = pattern.Cost;
    for (std::size_t r = 0; r < rows; ++r) {
      reduced -= row_duals_[r] * pattern.Pieces[static_cast<std::size_t>(type_of_[r])];
    }
    // Relative to its sheet, a value of 110 at cost 100 gives -0.1 and beats 1050 at cost 1000
    // with -0.05, though its absolute gain is smaller.
    reduced /= pattern.Cost;
    if (reduced < best) {
      best = reduced;
      entering = static_cast<std::int64_t>(p);
    }
  }
  for (std::size_t r = 0; r < rows; ++r) {
    // A surplus column -e_r costs nothing; its reduced cost is the row's dual, taken relative to a
    // sheet's area like the patterns' reduced costs above.
    const double reduced = row_duals_[r] / largest_cost_;
    // A negative dual means that cutting beyond the demand would lower the cost. The surplus
    // competes with the best pattern, which is dropped if the surplus wins.
    if (reduced < best) {
      best = reduced;
      surplus = true;
      surplus_row = r;
      entering = -1;
    }
  }
  if (entering < 0 && !surplus) return false;
  // For a surplus, entering is -1 and is raised to 0 only for the cast; Pivot does not read it
  // then.
  return Pivot(static_cast<std::size_t>(std::max<std::int64_t>(entering, 0)), surplus, surplus_row);
}

bool CuttingStockLp::Pivot(std::size_t entering_column, bool surplus, std::size_t surplus_row) {
  const std::size_t rows = type_of_.size();
  // u = B^-1 a of the entering column.
  std::vector<double> direction(rows, 0);
  for (std::size_t i = 0; i < rows; ++i) {
    double sum = 0;
    if (surplus) {
      sum = -inverse_[i * rows + surplus_row];
    } else {
      const Pattern& pattern = patterns_[entering_column];
      for (std::size_t j = 0; j < rows; ++j) {
        sum += inverse_[i * rows + j] * pattern.Pieces[static_cast<std::size_t>(type_of_[j])];
      }
    }
    direction[i] = sum;
  }
  std::int64_t leaving = -1;
  double ratio = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    if (direction[i] <= 1e-12) continue;
    const double candidate = values_[i] / direction[i];
    // The row with the smallest ratio leaves, so no value turns negative. Values 2.5 and 3 with
    // directions 0.5 and 1 give 5 and 3; taking 5 would push the second value to -2.
    if (leaving < 0 || candidate < ratio - 1e-12) {
      leaving = static_cast<std::int64_t>(i);
      ratio = candidate;
    }
  }
  if (leaving < 0) return false;
  const auto r = static_cast<std::size_t>(leaving);
  const double pivot = direction[r];
  // Row r is scaled first, because the loop below subtracts multiples of the scaled row.
  for (std::size_t j = 0; j < rows; ++j) inverse_[r * rows + j] /= pivot;
  values_[r] /= pivot;
  for (std::size_t i = 0; i < rows; ++i) {
    if (i == r || direction[i] == 0) continue;
    const double factor = direction[i];
    for (std::size_t j = 0; j < rows; ++j) inverse_[i * rows + j] -= factor * inverse_[r * rows + j];
    values_[i] -= factor * values_[r];
    // Rounding residue below 0 would give the next ratio test a negative ratio.
    if (values_[i] < 0 && values_[i] > -1e-9) values_[i] = 0;
  }
  // Surplus row s is stored as -1 - s, so row 0 becomes -1 and row 3 becomes -4, apart from the
  // pattern indexes.
  basis_[r] = surplus ? -1 - static_cast<std::int64_t>(surplus_row) : static_cast<std::int64_t>(entering_column);
  return true;
}

std::vector<CuttingStockLp::Use> CuttingStockLp::Solution() const {
  std::vector<Use> uses;
  for (std::size_t r = 0; r < basis_.size(); ++r) {
    if (basis_[r] < 0 || values_[r] <= kTolerance) continue;
    // The pointer leads into patterns_ and holds only until the next Solve clears it.
    uses.push_back({&patterns_[static_cast<std::size_t>(basis_[r])], values_[r]});
  }
  return uses;
}

double CuttingStockLp::Objective() const {
  double total = 0;
  for (const Use& use : Solution()) total += use.Of->Cost * use.Sheets;
  return total;
}
