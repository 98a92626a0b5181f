// ResidualDive: completes a plan on the linear relaxation of what is still to cut. The relaxation
// (CuttingStockLp) is solved on the pieces left; the whole sheets of its solution are cut; when none
// of its patterns has a whole sheet, one sheet is cut to a pattern drawn by its share (more sheets,
// likelier), with the pieces no longer needed left out; then the relaxation is solved again on the
// rest. Each round cuts at least one sheet, and the relaxations of the rests grow small quickly, so
// the plan's tail (the last, poorly filled sheets of a greedy plan) is planned on what the pieces
// are really worth there.
//
// A pattern with pieces that are no longer needed loses them: such a piece's place becomes an empty
// place (the whole rest around it, with the pieces under it), which the packer then fills again
// from the pieces still needed. Every sheet stays a tree of the program's family.
//
// Not under saw rules: the relaxation's patterns know no stages.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/SheetPacker.h"

class ResidualDive {
 public:
  explicit ResidualDive(const PackingInstance& instance);

  // The relaxations give up once *stop is true; null for never.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  // Patterns every relaxation of a rest knows from the start (see CuttingStockLp::SetKnownPatterns).
  void SetKnownPatterns(std::vector<CuttingStockLp::Pattern> patterns) { known_ = std::move(patterns); }

  // Adds sheets to plan until remaining (pieces left per type) is all 0 or the relaxation finds no
  // pattern; takes their pieces from remaining and their sheets from stock_left. stocks: the stock
  // types it may cut. packer: configured by the caller, it fills the places of left-out pieces.
  // Answers false when a stop cut it short.
  bool Run(std::vector<std::int32_t>& remaining, std::vector<std::int32_t>& stock_left,
           const std::vector<std::int32_t>& stocks, SheetPacker& packer, std::mt19937_64& random, CuttingPlan& plan);

  // Makes the sheets of plan known patterns too (a good plan's sheets, trimmed and filled as they
  // are, are often better partners than the relaxation's columns).
  void LearnSheets(const CuttingPlan& plan);
  // The patterns the relaxations know: the job's relaxation's and those priced on rests since.
  const std::vector<CuttingStockLp::Pattern>& KnownPatterns() const { return known_; }
  // Cuts sheets sheets to pattern (fewer when the stock runs out), each leaving out the pieces that
  // remaining no longer needs (their places filled by packer from what it still needs); takes their
  // pieces from remaining and their sheets from stock_left. Answers false when a stop cut it short.
  bool CutPattern(const CuttingStockLp::Pattern& pattern, std::int32_t sheets, std::vector<std::int32_t>& remaining,
                  std::vector<std::int32_t>& stock_left, SheetPacker& packer, CuttingPlan& plan) const;

  // The records of cuts with every piece beyond wanted (per type) left out: its record and the
  // records under it become one empty place. Of the pieces of a type, those with the fewest pieces
  // under them go first, so that few needed pieces go with them. Counts the pieces kept into kept.
  static PlannedCuts LeaveOut(const PlannedCuts& cuts, const std::vector<std::int32_t>& wanted,
                              std::vector<std::int32_t>& kept);

 private:
  // The relaxation's rounds per rest: a rest's relaxation is small and starts from known patterns.
  static constexpr std::int32_t kPatternLimit = 30;
  // A rest whose relaxation needs at most this many of the largest sheets is near the end of the
  // plan: there every pattern that could get the next sheet is tried, the dive completed after
  // it, and the one whose completion cuts the least stock area wins. The last sheets decide how
  // much of the last sheet is wasted, which a draw by shares leaves to chance.
  static constexpr double kPilotSheets = 6.0;
  // The most patterns the dives keep knowing (the job's relaxation's, those priced on rests and the
  // best plans' sheets), and the most piece counts they may hold between them (a pattern holds one
  // per piece type), which bounds the memory on jobs of many types.
  static constexpr std::size_t kMostKnown = 3000;
  static constexpr std::size_t kMostKnownCounts = 2'000'000;
  // Stock area a completion is charged for pieces the relaxation could not place.
  static constexpr std::int64_t kUnplacedPenalty = std::int64_t{1} << 50;

  // What a dive has cut so far.
  struct State {
    std::vector<std::int32_t> Remaining;
    std::vector<std::int32_t> StockLeft;
    std::int64_t Area = 0;
    CuttingPlan* Plan = nullptr;  // null in a trial completion: only the area counts
  };
  // One relaxation of a rest, with the instance it reads.
  struct Relaxation;

  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }
  // Solves the relaxation of state's rest, which may price rounds new patterns (0: it knows only
  // the known ones); null when it has no solution.
  std::unique_ptr<Relaxation> Relax(const State& state, const std::vector<std::int32_t>& stocks,
                                    std::int32_t rounds) const;
  // Keeps the patterns that relaxation priced itself for the next dives.
  void Learn(const Relaxation& relaxation);
  // Keeps pattern unless a known one has the same stock and pieces or kMostKnown are known.
  void Keep(const CuttingStockLp::Pattern& pattern);
  // Cuts the whole sheets of the solution; answers whether it cut any.
  bool CutWholeSheets(const std::vector<CuttingStockLp::Use>& uses, State& state) const;
  // Cuts one sheet to pattern on stock, leaving out what the rest does not need; false when the
  // sheet would hold nothing.
  bool CutOneSheet(const CuttingStockLp::Pattern& pattern, State& state, SheetPacker& packer) const;
  // The stock area of state after a dive on the known patterns alone that always gives the next
  // sheet to the pattern with the largest share; kUnplacedPenalty more when pieces stay left.
  std::int64_t Complete(State state, const std::vector<std::int32_t>& stocks, SheetPacker& packer) const;

  const PackingInstance& instance_;
  const std::atomic<bool>* stop_ = nullptr;
  std::vector<CuttingStockLp::Pattern> known_;
  std::int64_t largest_sheet_area_ = 1;
  std::size_t most_known_ = kMostKnown;
};
