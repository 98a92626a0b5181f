/*
 * Covers the pieces still needed by solving a relaxation of the rest, cutting sheets from its
 * solution and solving again on what is left. Run drives the loop: Relax builds and solves the
 * rest's instance, CutWholeSheets takes the whole part of the solution, and CutOneSheet takes one
 * trimmed sheet when there is no whole part. Both cutting steps change one State (pieces, stock,
 * area) and write to a plan only if the State has one, so Complete can reuse them for trials
 * judged by area alone. The patterns in known_ carry over from one relaxation to the next; Learn
 * and LearnSheets add to them through Keep.
 */
#include "search/optimizer/ResidualDive.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool AnyLeft(const std::vector<std::int32_t>& remaining) {
  return std::any_of(remaining.begin(), remaining.end(), [](std::int32_t left) { return left > 0; });
}

}  // namespace

struct ResidualDive::Relaxation {
  Relaxation(std::vector<PieceType> pieces, std::vector<StockType> stocks, const PackingInstance& job)
      : Rest(std::move(pieces), std::move(stocks), job.CutWidth(), job.Rules()), Lp(Rest) {}
  // Must stay declared before Lp: members are initialized in declaration order, and Lp is
  // constructed from Rest.
  PackingInstance Rest;
  CuttingStockLp Lp;
  std::vector<CuttingStockLp::Use> Uses;
};

ResidualDive::ResidualDive(const PackingInstance& instance) : instance_(instance) {
  for (const StockType& stock : instance.Stocks()) largest_sheet_area_ = std::max(largest_sheet_area_, stock.SheetArea);
  // With 1,000 piece types the limit is 2,000,000 / 1,000 = 2,000 patterns; with 500 it would be
  // 4,000, so kMostKnown caps it at 3,000. The inner max avoids a division by zero on a job
  // without pieces.
  most_known_ = std::min(kMostKnown, kMostKnownCounts / std::max<std::size_t>(instance.Pieces().size(), 1));
}

PlannedCuts ResidualDive::LeaveOut(const PlannedCuts& cuts, const std::vector<std::int32_t>& wanted,
                                   std::vector<std::int32_t>& kept) {
  // Pieces per type on the sheet; per record the end of its subtree and the pieces under it, in one
  // pass from the back (a subtree's records follow its own: the side rest's subtree, then the lower
  // rest's). Records missing at the end are empty places.
  kept.assign(wanted.size(), 0);
  const std::size_t count = cuts.size();
  std::vector<std::size_t> end(count);
  std::vector<std::int32_t> below(count, 0);
  struct Subtree {
    std::size_t End;
    std::int32_t Pieces;
  };
  std::vector<Subtree> after;  // the subtrees that follow, nearest on top
  // Pops the subtree that starts right after the current record. Once the stack is empty the
  // records have run out, so it answers an empty subtree ending at count.
  const auto next = [&after, count] {
    if (after.empty()) return Subtree{count, 0};
    const Subtree top = after.back();
    after.pop_back();
    return top;
  };
  for (std::size_t index = count; index-- > 0;) {
    if (cuts[index].Piece == PlannedCut::kNoPiece) {
      after.push_back({index + 1, 0});
      continue;
    }
    ++kept[static_cast<std::size_t>(cuts[index].Piece)];
    // The side rest must be popped first, because its records come directly after the piece's own.
    // Example: for A, B, empty, C, record B takes the empty place as its side and C as its lower
    // rest, so end is 4 and below is 1.
    const Subtree side = next();
    const Subtree lower = next();
    end[index] = lower.End;
    below[index] = side.Pieces + lower.Pieces;
    after.push_back({lower.End, 1 + below[index]});
  }
  // Each piece beyond need goes, the one with the fewest pieces under it first, so that few
  // needed pieces go with it; a piece under one that went is gone already.
  std::vector<bool> dropped(count, false);
  std::vector<bool> gone(count, false);
  std::vector<std::size_t> candidates;
  for (std::size_t type = 0; type < wanted.size(); ++type) {
    if (kept[type] <= wanted[type]) continue;
    candidates.clear();
    for (std::size_t index = 0; index < count; ++index) {
      if (cuts[index].Piece == static_cast<std::int32_t>(type)) candidates.push_back(index);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&below](std::size_t a, std::size_t b) { return below[a] < below[b]; });
    for (const std::size_t choice : candidates) {
      if (kept[type] <= wanted[type]) break;
      // An earlier choice of the same type may have taken this one along and already lowered kept,
      // so dropping it again would leave a second empty place.
      if (gone[choice]) continue;
      dropped[choice] = true;
      for (std::size_t inner = choice; inner < end[choice]; ++inner) {
        if (inner != choice) dropped[inner] = false;  // its empty place goes with this one's
        // Records already gone were subtracted from kept before; counting them twice would make
        // the caller believe that fewer pieces stay on the sheet.
        if (gone[inner]) continue;
        gone[inner] = true;
        if (cuts[inner].Piece != PlannedCut::kNoPiece) --kept[static_cast<std::size_t>(cuts[inner].Piece)];
      }
    }
  }
  PlannedCuts out;
  out.reserve(cuts.size());
  for (std::size_t index = 0; index < cuts.size(); ++index) {
    // A dropped record is marked gone as well, so dropped has to be tested first, or its empty
    // place would be lost and the records after it would move to the wrong rests.
    if (dropped[index]) {
      out.emplace_back();
    } else if (!gone[index]) {
      out.push_back(cuts[index]);
    }
  }
  return out;
}

std::unique_ptr<ResidualDive::Relaxation> ResidualDive::Relax(const State& state,
                                                             const std::vector<std::int32_t>& stocks,
                                                             std::int32_t rounds) const {
  std::vector<PieceType> pieces = instance_.Pieces();
  // Types with nothing left stay in the list with a count of 0, so that the piece indexes in
  // patterns mean the same types in every rest and known_ can be reused.
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    pieces[type].Demand = state.Remaining[type];
    pieces[type].Maximum = state.Remaining[type];
  }
  std::vector<StockType> stock_types = instance_.Stocks();
  for (std::size_t stock = 0; stock < stock_types.size(); ++stock) stock_types[stock].Available = state.StockLeft[stock];
  auto relaxation = std::make_unique<Relaxation>(std::move(pieces), std::move(stock_types), instance_);
  relaxation->Lp.SetKnownPatterns(known_);
  // Null stands for a failed solve as well as for an empty solution. Callers that must tell a stop
  // from a rest without patterns check Stopped() themselves.
  if (!relaxation->Lp.Solve(stocks, rounds, stop_)) return nullptr;
  relaxation->Uses = relaxation->Lp.Solution();
  if (relaxation->Uses.empty()) return nullptr;
  return relaxation;
}

bool ResidualDive::CutWholeSheets(const std::vector<CuttingStockLp::Use>& uses, State& state) const {
  bool cut = false;
  for (const CuttingStockLp::Use& use : uses) {
    const auto stock = static_cast<std::size_t>(use.Of->Stock);
    // The small tolerance makes a share such as 2.9999999999 count as 3 sheets. The limits below
    // use the current state, since earlier uses in this loop have already taken pieces and stock:
    // a share of 3.4 gives 3, but with 7 pieces left at 3 per sheet only 2 are cut.
    auto sheets = static_cast<std::int32_t>(std::floor(use.Sheets + 1e-9));
    sheets = std::min(sheets, state.StockLeft[stock]);
    for (std::size_t type = 0; type < state.Remaining.size(); ++type) {
      if (use.Of->Pieces[type] > 0) sheets = std::min(sheets, state.Remaining[type] / use.Of->Pieces[type]);
    }
    if (sheets <= 0) continue;
    for (std::size_t type = 0; type < state.Remaining.size(); ++type) state.Remaining[type] -= use.Of->Pieces[type] * sheets;
    state.StockLeft[stock] -= sheets;
    state.Area += instance_.Stocks()[stock].SheetArea * sheets;
    if (state.Plan != nullptr) {
      SheetPlan sheet;
      sheet.Stock = use.Of->Stock;
      sheet.Count = sheets;
      sheet.Cuts = use.Of->Cuts;
      MeasureSheet(instance_, sheet);
      state.Plan->Add(std::move(sheet));
    }
    cut = true;
  }
  return cut;
}

bool ResidualDive::CutOneSheet(const CuttingStockLp::Pattern& pattern, State& state, SheetPacker& packer) const {
  const auto stock = static_cast<std::size_t>(pattern.Stock);
  if (state.StockLeft[stock] <= 0) return false;
  std::vector<std::int32_t> kept;
  const PlannedCuts trimmed = LeaveOut(pattern.Cuts, state.Remaining, kept);
  // If the first record became an empty place, the whole tree went with it and the sheet would be
  // blank. Refusing it here guarantees that a successful call uses up at least one needed piece,
  // which the loops rely on to end.
  if (trimmed.empty() || trimmed.front().Piece == PlannedCut::kNoPiece) return false;
  const StockType& stock_type = instance_.Stocks()[stock];
  // The packer's own counts are overwritten on each call, so trial dives and the real one can
  // share a packer. LeaveOut keeps no more than is needed, so no count goes negative.
  std::vector<std::int32_t>& free = packer.Remaining();
  for (std::size_t type = 0; type < state.Remaining.size(); ++type) free[type] = state.Remaining[type] - kept[type];
  // If nothing was left out, the pattern is cut as it stands and the packer is not run.
  PlannedCuts cuts = trimmed == pattern.Cuts ? trimmed : packer.FillGaps(trimmed, stock_type.UsableWidth, stock_type.UsableHeight);
  // Nothing in state has changed up to here, so an aborted fill leaves the pieces, the stock and
  // the plan as they were.
  if (packer.Aborted()) return false;
  // What the packer placed in the gaps has come off free too. Example: with 5 needed and 2 kept,
  // free starts at 3; if the filling places 1 more, 2 remain.
  state.Remaining = free;
  --state.StockLeft[stock];
  state.Area += stock_type.SheetArea;
  if (state.Plan != nullptr) {
    SheetPlan sheet;
    sheet.Stock = pattern.Stock;
    sheet.Count = 1;
    sheet.Cuts = std::move(cuts);
    MeasureSheet(instance_, sheet);
    state.Plan->Add(std::move(sheet));
  }
  return true;
}

bool ResidualDive::CutPattern(const CuttingStockLp::Pattern& pattern, std::int32_t sheets,
                              std::vector<std::int32_t>& remaining, std::vector<std::int32_t>& stock_left,
                              SheetPacker& packer, CuttingPlan& plan) const {
  State state{remaining, stock_left, 0, &plan};
  // Whole copies while every piece of the pattern is still needed, then one trimmed sheet at a time.
  std::int32_t whole = std::min(sheets, state.StockLeft[static_cast<std::size_t>(pattern.Stock)]);
  for (std::size_t type = 0; type < remaining.size(); ++type) {
    if (pattern.Pieces[type] > 0) whole = std::min(whole, state.Remaining[type] / pattern.Pieces[type]);
  }
  // The count is passed as the share of a one-entry solution. Example: 5 sheets asked, 7 pieces
  // left and 2 per sheet give 3 whole copies, and the loop below tries up to 2 trimmed ones.
  if (whole > 0) CutWholeSheets({{&pattern, static_cast<double>(whole)}}, state);
  for (std::int32_t sheet = whole; sheet < sheets && AnyLeft(state.Remaining); ++sheet) {
    // A refused sheet leaves the state unchanged, so a further try with the same pattern would
    // gain nothing.
    if (!CutOneSheet(pattern, state, packer)) break;
  }
  remaining = state.Remaining;
  stock_left = state.StockLeft;
  return !packer.Aborted();
}

// Takes its State by value and clears Plan, so the dive leaves the caller's counts and plan
// untouched. Each round cuts something or returns, so the loop ends.
std::int64_t ResidualDive::Complete(State state, const std::vector<std::int32_t>& stocks, SheetPacker& packer) const {
  state.Plan = nullptr;
  while (AnyLeft(state.Remaining)) {
    if (Stopped()) return state.Area + kUnplacedPenalty;
    const std::unique_ptr<Relaxation> relaxation = Relax(state, stocks, 0);
    if (!relaxation) return state.Area + kUnplacedPenalty;
    if (CutWholeSheets(relaxation->Uses, state)) continue;
    std::vector<CuttingStockLp::Use> uses = relaxation->Uses;
    std::stable_sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.Sheets > b.Sheets; });
    bool cut = false;
    for (const CuttingStockLp::Use& use : uses) {
      if (CutOneSheet(*use.Of, state, packer)) {
        cut = true;
        break;
      }
    }
    if (!cut) return state.Area + kUnplacedPenalty;
  }
  return state.Area;
}

// Two patterns with the same stock and piece counts are duplicates even if their cuts differ; the
// first one stays. Once the limit is reached new patterns are ignored and none is replaced.
void ResidualDive::Keep(const CuttingStockLp::Pattern& pattern) {
  if (known_.size() >= most_known_) return;
  const bool seen = std::any_of(known_.begin(), known_.end(), [&](const CuttingStockLp::Pattern& kept) {
    return kept.Stock == pattern.Stock && kept.Pieces == pattern.Pieces;
  });
  if (seen) return;
  known_.push_back(pattern);
  // Sets the cost afresh from the stock, because LearnSheets passes patterns without setting one.
  known_.back().Cost = static_cast<double>(instance_.Stocks()[static_cast<std::size_t>(pattern.Stock)].SheetArea);
}

// Offers all of the relaxation's patterns, including those it was given; Keep drops the ones
// already known.
void ResidualDive::Learn(const Relaxation& relaxation) {
  for (const CuttingStockLp::Pattern& pattern : relaxation.Lp.Patterns()) Keep(pattern);
}

void ResidualDive::LearnSheets(const CuttingPlan& plan) {
  for (const SheetPlan& sheet : plan.Sheets) {
    CuttingStockLp::Pattern pattern;
    pattern.Stock = sheet.Stock;
    pattern.Cuts = sheet.Cuts;
    // The counts are rebuilt from the cuts: pieces 0, 0 and 2 in a job of three types give {2, 0,
    // 1}. The sheet's Count plays no part, so a sheet repeated 40 times is still one pattern.
    pattern.Pieces.assign(instance_.Pieces().size(), 0);
    for (const PlannedCut& cut : sheet.Cuts) {
      if (cut.Piece != PlannedCut::kNoPiece) ++pattern.Pieces[static_cast<std::size_t>(cut.Piece)];
    }
    Keep(pattern);
  }
}

bool ResidualDive::Run(std::vector<std::int32_t>& remaining, std::vector<std::int32_t>& stock_left,
                       const std::vector<std::int32_t>& stocks, SheetPacker& packer, std::mt19937_64& random,
                       CuttingPlan& plan) {
  State state{remaining, stock_left, 0, &plan};
  // Hands the working counts back to the caller. The early returns on a stop bypass it, so
  // remaining and stock_left then keep the values they had on entry.
  const auto finish = [&] {
    remaining = state.Remaining;
    stock_left = state.StockLeft;
    return !Stopped();
  };
  double last_objective = 0;
  while (AnyLeft(state.Remaining)) {
    if (Stopped()) return false;
    const std::unique_ptr<Relaxation> relaxation = Relax(state, stocks, kPatternLimit);
    if (!relaxation) return finish();  // the packer takes the rest
    last_objective = relaxation->Lp.Objective();
    // Has to come before the trials below, since Complete solves with 0 rounds and can only use
    // patterns that are already in known_.
    Learn(*relaxation);
    const std::vector<CuttingStockLp::Use>& uses = relaxation->Uses;
    if (CutWholeSheets(uses, state)) continue;

    // No whole sheet: near the end the pattern whose completion cuts least, else one drawn by its
    // share of the solution.
    std::vector<std::size_t> order(uses.size());
    for (std::size_t index = 0; index < uses.size(); ++index) order[index] = index;
    if (last_objective <= kPilotSheets * static_cast<double>(largest_sheet_area_)) {
      // A pattern that cannot cut a sheet keeps twice the penalty and so ranks behind one whose
      // completion merely left pieces over, which is charged the penalty once.
      std::vector<std::int64_t> completed(uses.size(), kUnplacedPenalty * 2);
      for (std::size_t index = 0; index < uses.size(); ++index) {
        State trial = state;
        trial.Plan = nullptr;
        if (CutOneSheet(*uses[index].Of, trial, packer)) completed[index] = Complete(std::move(trial), stocks, packer);
        if (Stopped()) return false;
      }
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return completed[a] != completed[b] ? completed[a] < completed[b] : uses[a].Sheets > uses[b].Sheets;
      });
    } else {
      double total = 0;
      for (const CuttingStockLp::Use& use : uses) total += use.Sheets;
      // Example: shares 0.5, 0.3 and 0.2 with a draw of 0.6 leave 0.1 after the first and -0.2
      // after the second, so index 1 is chosen. Should rounding keep the draw above 0 to the end,
      // first stays 0.
      double draw = std::uniform_real_distribution<double>(0, total)(random);
      std::size_t first = 0;
      for (std::size_t index = 0; index < uses.size(); ++index) {
        draw -= uses[index].Sheets;
        if (draw <= 0) {
          first = index;
          break;
        }
      }
      // The drawn pattern goes to the front and the others follow in a circle as fallbacks: with
      // three uses and first = 1 the order is 1, 2, 0.
      std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
    }
    bool cut = false;
    for (const std::size_t index : order) {
      if (CutOneSheet(*uses[index].Of, state, packer)) {
        cut = true;
        break;
      }
      // CutOneSheet answers false for an abort as well as for a sheet it refuses; only a refusal
      // should lead on to the next pattern.
      if (packer.Aborted()) return false;
    }
    // Without a cut the state is unchanged, and going round again could solve the same rest
    // without end.
    if (!cut) return finish();  // the packer takes the rest
  }
  return finish();
}
