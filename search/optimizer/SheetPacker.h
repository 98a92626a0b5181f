// SheetPacker: fills one rest of a sheet (the whole usable area, or a gap left in a planned sheet)
// with a cut tree of the program's family: a piece in the top-left corner of every rest, the rest
// split around it into a side rest and a lower rest, vertical or horizontal cut first.
//
// Two ways of choosing the piece of a rest:
// - greedy: the most valuable piece that fits, turned the way that hugs the rest's shorter side,
//   with the cut order that leaves the larger remainder whole;
// - pilot: every candidate (piece, turn, cut order) among the most valuable that fit is tried, the
//   rest of that rest is completed greedily, and the candidate with the best completed value wins.
// The packer does its own geometry with the instance's cut width, takes pieces from counts it holds
// (Remaining) and allocates nothing in its inner loops once warmed up. One packer per thread.
//
// Under the saw rules of the instance (when they ask for anything) every rest carries its open stage
// (SawRuleCheck), only placements whose cuts keep the rules are chosen, the greedy choice prefers
// the cut order that keeps the remainders that can still take a piece at the lowest stage, and only
// a table built under the same rules is followed (its tree of a rest is looked up with the rest's
// stage, and taken only when every split of it passes the check). Under default rules the packer
// plans exactly as without them.
#pragma once

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/PlannedTreeWalk.h"
#include "search/optimizer/RestValueTable.h"
#include "search/optimizer/SawRuleCheck.h"

class SheetPacker {
 public:
  struct Settings {
    // Value of each piece type (area times a correction); higher is placed first.
    std::vector<double> Values;
    // Pilot candidates per rest: this many most valuable piece types that fit; 0 = greedy only.
    std::int32_t Candidates = 8;
    // Relative noise on each pilot comparison, for diversity (0 = none).
    double Noise = 0;
    // A table of the best trees for these values (built by the caller, outliving the fills):
    // wherever the pieces left suffice for its tree of a rest, that tree is taken. Null for none;
    // under saw rules used only when it follows them (RestValueTable::FollowsRules).
    const RestValueTable* Table = nullptr;
  };

  explicit SheetPacker(const PackingInstance& instance);

  // Settings of the next fills; builds the value order. REQUIRES: one value per piece type.
  void Configure(const Settings& settings);
  // Pieces of each type that may still be placed; fills take from them.
  std::vector<std::int32_t>& Remaining() { return remaining_; }
  // The randomness of the pilot's noise.
  void Seed(std::uint64_t seed) { random_.seed(seed); }
  // Fills are abandoned (Aborted() becomes true) once *stop is true; null for never.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  bool Aborted() const { return aborted_; }

  // Appends the records of a tree on a rest of width x height to cuts and takes its pieces from
  // Remaining. root: the rest is a sheet's whole usable area (only selected pieces may stand there).
  // Answers the summed value of the placed pieces. An empty rest appends one empty record.
  double Fill(std::int32_t width, std::int32_t height, bool root, PlannedCuts& cuts);
  // A copy of cuts (a sheet's records on a usable area of width x height) in which every empty place
  // of a rest big enough for a piece is filled (greedy) from Remaining.
  PlannedCuts FillGaps(const PlannedCuts& cuts, std::int32_t width, std::int32_t height);

 private:
  struct Choice {
    std::int32_t Piece = PlannedCut::kNoPiece;
    bool Rotated = false;
    bool VerticalFirst = false;
  };
  // How a piece type on offer goes into a rest: upright, turned, both or neither.
  struct Fit {
    bool Upright = false;
    bool Turned = false;
    bool Any() const { return Upright || Turned; }
  };

  // The tree walks below never recurse (see PlannedTreeWalk); each has its own work space, since one
  // runs inside another (a fill inside the gap copy, a rollout and the table's tree inside a fill).

  // Whether the pieces left suffice for the table's tree of the rest whose open stage is open, and
  // under saw rules whether it keeps them; takes its pieces (undo with UndoTo).
  bool TableTreeFits(std::int64_t width, std::int64_t height, const RestStage& open);
  // Appends the table's tree of the rest and takes its pieces; answers its value.
  double EmitTableTree(std::int64_t width, std::int64_t height, const RestStage& open, PlannedCuts& cuts);
  // Fills a rest whose open stage is stage, appending its records; answers the placed value.
  double PlanRest(std::int64_t width, std::int64_t height, bool root, const RestStage& stage, PlannedCuts& cuts);
  // One rest of PlanRest (see SumPlannedTree for value and split).
  bool PlanOneRest(std::int64_t width, std::int64_t height, bool root, const RestStage& stage, PlannedCuts& cuts,
                   double& value, RestSplit& split);
  // The value of a greedy fill of a rest; takes its pieces (undo with UndoTo).
  double Rollout(std::int64_t width, std::int64_t height, bool root, const RestStage& stage);
  // How type fits a rest of width x height; neither way while none of it remains, or at the root
  // when the type is not selected.
  Fit FitOf(std::int32_t type, std::int64_t width, std::int64_t height, bool root) const;
  Choice GreedyChoice(std::int64_t width, std::int64_t height, bool root, const RestStage& stage) const;
  // The candidate whose greedily completed rest is worth most; under saw rules only placements
  // that keep them.
  Choice PilotChoice(std::int64_t width, std::int64_t height, bool root, const RestStage& stage);
  // The greedy choice without saw rules.
  Choice FreeGreedyChoice(std::int64_t width, std::int64_t height, bool root) const;
  // The greedy choice under saw rules: only placements that keep them.
  Choice RuledGreedyChoice(std::int64_t width, std::int64_t height, bool root, const RestStage& stage) const;
  // How well a split under saw rules leaves its remainders for the greedy choice: smaller is better.
  struct SplitCost {
    std::int32_t Stage = 0;          // highest open stage of a remainder that can take a piece
    std::int64_t NegativeArea = 0;   // minus the area of the larger such remainder
    bool operator<(const SplitCost& other) const {
      return Stage != other.Stage ? Stage < other.Stage : NegativeArea < other.NegativeArea;
    }
  };
  SplitCost CostOf(const RestSplit& split) const;
  double ValueAfter(const Choice& choice, std::int64_t width, std::int64_t height, const RestStage& stage);
  // Splits the rest around the choice's piece; under saw rules the remainders get their stages and
  // the answer says whether the cuts keep the rules (always true without rules).
  bool PlaceFrom(const Choice& choice, std::int64_t width, std::int64_t height, const RestStage& stage,
                 RestSplit& split) const;
  // The split without saw rules (the remainders keep the default stage).
  void FreeSplit(const Choice& choice, std::int64_t width, std::int64_t height, RestSplit& split) const;
  bool TooSmall(std::int64_t width, std::int64_t height) const;
  void Take(std::int32_t piece);
  void UndoTo(std::size_t mark);
  void RefreshSmallest();
  // Appends cuts to out with every empty place below the root filled (PlanRest).
  void CopyWithGaps(const PlannedCuts& cuts, std::int64_t width, std::int64_t height, PlannedCuts& out);

  const PackingInstance& instance_;
  const std::vector<PieceType>& pieces_;
  std::int64_t cut_width_;
  SawRuleCheck rules_;
  // The instance's saw rules ask for something: stages are followed.
  bool ruled_;
  std::vector<double> values_;
  std::vector<std::int32_t> order_;  // piece types, most valuable first
  std::vector<std::int32_t> remaining_;
  std::vector<std::int32_t> taken_;  // undo log of rollouts
  std::vector<Choice> candidates_;
  // Work spaces of the tree walks, kept between fills.
  std::vector<SummedRest> plan_open_;
  std::vector<SummedRest> table_open_;
  std::vector<SummedRest> rollout_open_;
  std::vector<PendingRest> fits_pending_;
  std::vector<PendingRest> gap_pending_;
  std::int32_t candidate_limit_ = 8;
  double noise_ = 0;
  const RestValueTable* table_ = nullptr;
  std::int64_t smallest_side_ = 0;
  std::int64_t smallest_area_ = 1;
  std::mt19937_64 random_;
  const std::atomic<bool>* stop_ = nullptr;
  bool aborted_ = false;
};
