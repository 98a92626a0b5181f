/*
 * Plans a sheet as a tree of rests: a piece is chosen for a rest, the split around it gives two
 * remainders, and the walk goes on with those until nothing more is placed. A rest takes the value
 * table's whole tree where the pieces left suffice; otherwise candidates are tried and completed
 * greedily, or the greedy choice stands alone. Everything draws on remaining_: trials log their
 * pieces in taken_ and give them back, while final choices lower the counts for good. The counts
 * must therefore be set before Fill or FillGaps, which first derive the smallest sizes from them.
 */
#include "search/optimizer/SheetPacker.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>

#include "search/optimizer/PlannedTreeWalk.h"

namespace {

// The pilot completes every candidate greedily; above this many pieces of the smallest kind per
// rest, times the piece types, a rest is decided greedily so that one fill stays short.
constexpr std::int64_t kPilotWork = 30000;

std::int64_t AreaOf(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

SheetPacker::SheetPacker(const PackingInstance& instance)
    : instance_(instance),
      pieces_(instance.Pieces()),
      cut_width_(instance.CutWidth()),
      rules_(instance.Rules(), instance.CutWidth()),
      ruled_(rules_.Active()),
      values_(instance.Pieces().size(), 1.0),
      order_(instance.Pieces().size()),
      remaining_(instance.Pieces().size(), 0) {
  std::iota(order_.begin(), order_.end(), 0);
  taken_.reserve(1024);
  candidates_.reserve(64);
}

void SheetPacker::Configure(const Settings& settings) {
  assert(settings.Values.size() == pieces_.size());
  values_ = settings.Values;
  candidate_limit_ = settings.Candidates;
  noise_ = settings.Noise;
  // Under saw rules only a table that knows them is followed.
  table_ = settings.Table != nullptr && settings.Table->Ready() && settings.Table->FollowsRules() == ruled_
               ? settings.Table
               : nullptr;
  // A stable sort keeps equal types as it finds them, so sorting on from the order of the last
  // Configure would let earlier values settle the ties.
  std::iota(order_.begin(), order_.end(), 0);
  // Ties go to the larger piece, then to the lower type number, so the order is repeatable.
  std::stable_sort(order_.begin(), order_.end(), [this](std::int32_t a, std::int32_t b) {
    if (values_[a] != values_[b]) return values_[a] > values_[b];
    return pieces_[a].Area > pieces_[b].Area;
  });
}

// The bounds are taken once per Fill or FillGaps and not renewed as pieces are used up. They can
// then only be too low, so TooSmall may let a hopeless rest through but turns down none that could
// take a piece. With no pieces left both stay at the largest number and every rest is too small.
void SheetPacker::RefreshSmallest() {
  smallest_side_ = std::numeric_limits<std::int64_t>::max();
  smallest_area_ = std::numeric_limits<std::int64_t>::max();
  for (std::size_t type = 0; type < pieces_.size(); ++type) {
    if (remaining_[type] <= 0) continue;
    smallest_side_ = std::min<std::int64_t>(smallest_side_, std::min(pieces_[type].Width, pieces_[type].Height));
    smallest_area_ = std::min(smallest_area_, pieces_[type].Area);
  }
}

// The side and the area may come from different pieces, so passing is no promise of a fit. Pieces
// of 100 x 500 and 200 x 200 give the bounds 100 and 40000; a rest of 150 x 300 passes with 45000,
// though neither piece fits it.
bool SheetPacker::TooSmall(std::int64_t width, std::int64_t height) const {
  return width < smallest_side_ || height < smallest_side_ || width * height < smallest_area_;
}

void SheetPacker::Take(std::int32_t piece) {
  --remaining_[piece];
  taken_.push_back(piece);
}

void SheetPacker::UndoTo(std::size_t mark) {
  while (taken_.size() > mark) {
    ++remaining_[taken_.back()];
    taken_.pop_back();
  }
}

double SheetPacker::Fill(std::int32_t width, std::int32_t height, bool root, PlannedCuts& cuts) {
  aborted_ = false;
  RefreshSmallest();
  if (ruled_ && root) rules_.SetSheet(width, height);
  return PlanRest(width, height, root, RestStage{}, cuts);
}

// Answers false when a cut breaks the saw rules, but fills split even then. Callers that search
// must look at the answer; callers that replay a choice already checked use split alone.
bool SheetPacker::PlaceFrom(const Choice& choice, std::int64_t width, std::int64_t height, const RestStage& stage,
                            RestSplit& split) const {
  if (!ruled_) {
    FreeSplit(choice, width, height, split);
    return true;
  }
  const PieceType& piece = pieces_[choice.Piece];
  const std::int64_t placed_width = choice.Rotated ? piece.Height : piece.Width;
  const std::int64_t placed_height = choice.Rotated ? piece.Width : piece.Height;
  return rules_.Split(stage, width, height, placed_width, placed_height, choice.VerticalFirst, split);
}

void SheetPacker::FreeSplit(const Choice& choice, std::int64_t width, std::int64_t height, RestSplit& split) const {
  const PieceType& piece = pieces_[choice.Piece];
  const std::int64_t placed_width = choice.Rotated ? piece.Height : piece.Width;
  const std::int64_t placed_height = choice.Rotated ? piece.Width : piece.Height;
  split = SplitRestAround(width, height, placed_width, placed_height, choice.VerticalFirst, cut_width_);
}

// At the root a type must be Selected to fit, so no other piece can open a sheet; the rests inside
// it take any type still left.
SheetPacker::Fit SheetPacker::FitOf(std::int32_t type, std::int64_t width, std::int64_t height, bool root) const {
  const PieceType& piece = pieces_[type];
  if (remaining_[type] <= 0 || (root && !piece.Selected)) return {};
  return {piece.Width <= width && piece.Height <= height,
          piece.Rotatable && piece.Height <= width && piece.Width <= height};
}

SheetPacker::Choice SheetPacker::GreedyChoice(std::int64_t width, std::int64_t height, bool root,
                                              const RestStage& stage) const {
  return ruled_ ? RuledGreedyChoice(width, height, root, stage) : FreeGreedyChoice(width, height, root);
}

SheetPacker::Choice SheetPacker::FreeGreedyChoice(std::int64_t width, std::int64_t height, bool root) const {
  for (const std::int32_t type : order_) {
    const Fit fit = FitOf(type, width, height, root);
    if (!fit.Any()) continue;
    const PieceType& piece = pieces_[type];
    Choice choice;
    choice.Piece = type;
    if (fit.Upright && fit.Turned) {
      // The turn that leaves the thinner strip beside the piece along the rest's edge.
      const std::int64_t upright_gap = std::min(width - piece.Width, height - piece.Height);
      const std::int64_t turned_gap = std::min(width - piece.Height, height - piece.Width);
      // In a rest of 100 x 50 a piece of 40 x 30 has the upright gap min(60, 20) = 20 and the
      // turned gap min(70, 10) = 10, so it is turned. Equal gaps leave it upright.
      choice.Rotated = turned_gap < upright_gap;
    } else {
      choice.Rotated = fit.Turned;
    }
    // The cut order that keeps the larger remainder in one piece.
    RestSplit split;
    choice.VerticalFirst = false;
    FreeSplit(choice, width, height, split);
    const std::int64_t across = std::max(AreaOf(split.SideWidth, split.SideHeight),
                                          AreaOf(split.LowerWidth, split.LowerHeight));
    choice.VerticalFirst = true;
    FreeSplit(choice, width, height, split);
    const std::int64_t down = std::max(AreaOf(split.SideWidth, split.SideHeight),
                                       AreaOf(split.LowerWidth, split.LowerHeight));
    // The smaller remainder does not count: areas of 3500 and 300 beat 2800 and 1000, though both
    // add up to 3800. A tie leaves the horizontal cut first.
    choice.VerticalFirst = down > across;
    return choice;
  }
  return {};
}

// Takes the first type in order_ with a turn and cut order that keep the rules, so a valuable type
// whose splits all break them gives way to the next. The other turn is tried only when both cut
// orders of the preferred one fail, even if it would cost less.
SheetPacker::Choice SheetPacker::RuledGreedyChoice(std::int64_t width, std::int64_t height, bool root,
                                                   const RestStage& stage) const {
  for (const std::int32_t type : order_) {
    const Fit fit = FitOf(type, width, height, root);
    if (!fit.Any()) continue;
    const PieceType& piece = pieces_[type];
    // The turn the greedy choice prefers without rules first, then the other one.
    bool preferred = fit.Turned;
    if (fit.Upright && fit.Turned) {
      const std::int64_t upright_gap = std::min(width - piece.Width, height - piece.Height);
      const std::int64_t turned_gap = std::min(width - piece.Height, height - piece.Width);
      preferred = turned_gap < upright_gap;
    }
    for (const bool rotated : {preferred, !preferred}) {
      if (!(rotated ? fit.Turned : fit.Upright)) continue;
      Choice best;
      SplitCost best_cost;
      for (const bool vertical_first : {false, true}) {
        const Choice choice{type, rotated, vertical_first};
        RestSplit split;
        if (!PlaceFrom(choice, width, height, stage, split)) continue;
        const SplitCost cost = CostOf(split);
        if (best.Piece == PlannedCut::kNoPiece || cost < best_cost) {
          best = choice;
          best_cost = cost;
        }
      }
      if (best.Piece != PlannedCut::kNoPiece) return best;
    }
  }
  return {};
}

// Rates a split by the remainders that may still take a piece: the deepest stage open on them when
// stages are limited, and the larger area negated, so that less is better in both. Remainders of
// 60 x 50 and 40 x 20 give -3000. Waste and remainders too small add nothing, however deep their
// stage.
SheetPacker::SplitCost SheetPacker::CostOf(const RestSplit& split) const {
  SplitCost cost;
  const auto count = [this, &cost](std::int64_t width, std::int64_t height, const RestStage& stage) {
    if (stage.WasteOnly || TooSmall(width, height)) return;
    // A stage spent here is spent for everything this remainder still holds.
    if (rules_.LimitsStages()) cost.Stage = std::max<std::int32_t>(cost.Stage, stage.Open);
    cost.NegativeArea = std::min(cost.NegativeArea, -AreaOf(width, height));
  };
  count(split.SideWidth, split.SideHeight, split.SideStage);
  count(split.LowerWidth, split.LowerHeight, split.LowerStage);
  return cost;
}

// Completes a rest greedily and returns the sum of the values without recording a cut. The pieces
// stay taken, so the caller must note the length of taken_ before and call UndoTo after. It runs
// while PlanRest's walk is under way, hence rollout_open_ apart from plan_open_.
double SheetPacker::Rollout(std::int64_t width, std::int64_t height, bool root, const RestStage& stage) {
  // The rollouts are most of a fill's work: without rules they go the shortest way.
  if (!ruled_) {
    return SumPlannedTree(width, height, root, stage, rollout_open_,
                          [this](std::int64_t w, std::int64_t h, bool at_root, const RestStage&, double& value,
                                 RestSplit& split) {
                            if (TooSmall(w, h)) return false;
                            const Choice choice = FreeGreedyChoice(w, h, at_root);
                            if (choice.Piece == PlannedCut::kNoPiece) return false;
                            Take(choice.Piece);
                            FreeSplit(choice, w, h, split);
                            value = values_[choice.Piece];
                            return true;
                          });
  }
  return SumPlannedTree(
      width, height, root, stage, rollout_open_,
      [this](std::int64_t w, std::int64_t h, bool at_root, const RestStage& rest_stage, double& value,
             RestSplit& split) {
        if (rest_stage.WasteOnly || TooSmall(w, h)) return false;
        const Choice choice = GreedyChoice(w, h, at_root, rest_stage);
        if (choice.Piece == PlannedCut::kNoPiece) return false;
        Take(choice.Piece);
        PlaceFrom(choice, w, h, rest_stage, split);
        value = values_[choice.Piece];
        return true;
      });
}

double SheetPacker::ValueAfter(const Choice& choice, std::int64_t width, std::int64_t height,
                               const RestStage& stage) {
  const std::size_t mark = taken_.size();
  Take(choice.Piece);
  RestSplit split;
  PlaceFrom(choice, width, height, stage, split);
  // Both rollouts draw on remaining_, so the lower remainder gets what the side left. The
  // statement of its own fixes that order; within one expression C++ leaves open which call runs
  // first.
  const double side = Rollout(split.SideWidth, split.SideHeight, false, split.SideStage);
  const double value =
      values_[choice.Piece] + side + Rollout(split.LowerWidth, split.LowerHeight, false, split.LowerStage);
  UndoTo(mark);
  return value;
}

SheetPacker::Choice SheetPacker::PilotChoice(std::int64_t width, std::int64_t height, bool root,
                                             const RestStage& stage) {
  // The candidates are the placements of the most valuable types that fit (under saw rules, that
  // keep them), each turn with each cut order that leaves other remainders.
  candidates_.clear();
  std::int32_t types = 0;
  for (const std::int32_t type : order_) {
    if (types >= candidate_limit_) break;
    const Fit fit = FitOf(type, width, height, root);
    if (!fit.Any()) continue;
    const PieceType& piece = pieces_[type];
    const std::size_t before = candidates_.size();
    for (const bool rotated : {false, true}) {
      if (!(rotated ? fit.Turned : fit.Upright)) continue;
      const std::int64_t placed_width = rotated ? piece.Height : piece.Width;
      const std::int64_t placed_height = rotated ? piece.Width : piece.Height;
      // A piece as wide or as high as the rest leaves the same remainders and stages either way.
      const bool orders_differ = placed_width != width && placed_height != height;
      for (const bool vertical_first : {false, true}) {
        if (vertical_first && !orders_differ) break;
        const Choice candidate{type, rotated, vertical_first};
        RestSplit split;
        if (!ruled_ || PlaceFrom(candidate, width, height, stage, split)) candidates_.push_back(candidate);
      }
    }
    // A type whose splits all break the rules uses up none of the candidate_limit_ places, so the
    // next type gets a try.
    if (candidates_.size() > before) ++types;
  }
  Choice best;
  double best_value = -1;
  std::uniform_real_distribution<double> jitter(-1.0, 1.0);
  for (const Choice& candidate : candidates_) {
    double value = ValueAfter(candidate, width, height, stage);
    // With noise_ at 0.1 a value of 200 lands between 180 and 220, so close candidates can change
    // places while one worth far more still wins.
    if (noise_ > 0) value *= 1.0 + noise_ * jitter(random_);
    // On equal values the earlier candidate stays, whose type ranks at least as high in order_.
    // Starting from -1 lets a candidate worth 0 be chosen.
    if (value > best_value) {
      best_value = value;
      best = candidate;
    }
  }
  return best;
}

double SheetPacker::PlanRest(std::int64_t width, std::int64_t height, bool root, const RestStage& stage,
                             PlannedCuts& cuts) {
  return SumPlannedTree(width, height, root, stage, plan_open_,
                        [this, &cuts](std::int64_t w, std::int64_t h, bool at_root, const RestStage& rest_stage,
                                      double& value, RestSplit& split) {
                          return PlanOneRest(w, h, at_root, rest_stage, cuts, value, split);
                        });
}

bool SheetPacker::PlanOneRest(std::int64_t width, std::int64_t height, bool root, const RestStage& stage,
                              PlannedCuts& cuts, double& value, RestSplit& split) {
  // aborted_ stays set until the next Fill or FillGaps, so each rest reached here after a stop
  // gets an empty record and cuts remains a complete tree. The flag is read once per rest; a
  // choice already being searched is finished first.
  if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) aborted_ = true;
  if (aborted_ || stage.WasteOnly || TooSmall(width, height)) {
    cuts.emplace_back();
    return false;
  }
  if (table_ != nullptr) {
    const PlannedCut best = table_->ChoiceOf(width, height, stage);
    if (best.Piece != PlannedCut::kNoPiece && (!root || pieces_[best.Piece].Selected)) {
      const std::size_t mark = taken_.size();
      const bool fits = TableTreeFits(width, height, stage);
      // The trial's pieces go back even when the tree fits, since EmitTableTree takes them again
      // for good.
      UndoTo(mark);
      if (fits) {
        // The table's tree is the whole subtree of this rest.
        value = EmitTableTree(width, height, stage, cuts);
        return false;
      }
    }
  }
  // A rest of 2000 x 1000 with a smallest piece area of 10000 has a capacity of 200. With 20 types
  // the limit is 30000 / 20 = 1500 and the pilot runs; with 200 types it is 150 and the rest is
  // decided greedily.
  const std::int64_t capacity = width * height / smallest_area_;
  const auto types = static_cast<std::int64_t>(std::max<std::size_t>(order_.size(), 1));
  const bool pilot = candidate_limit_ > 0 && capacity <= kPilotWork / types;
  const Choice choice = pilot ? PilotChoice(width, height, root, stage) : GreedyChoice(width, height, root, stage);
  if (choice.Piece == PlannedCut::kNoPiece) {
    cuts.emplace_back();
    return false;
  }
  --remaining_[choice.Piece];
  cuts.push_back({choice.Piece, choice.Rotated, choice.VerticalFirst});
  PlaceFrom(choice, width, height, stage, split);
  value = values_[choice.Piece];
  return true;
}

// Takes the pieces of the table's tree as it walks, so repeated types are counted: a tree with
// three of a type of which two are left fails at the third. The pieces stay on taken_ for the
// caller to undo, on failure as well.
bool SheetPacker::TableTreeFits(std::int64_t width, std::int64_t height, const RestStage& open) {
  bool fits = true;
  WalkPlannedTree(width, height, false, open, fits_pending_,
                  [this, &fits](std::int64_t w, std::int64_t h, bool, const RestStage& stage, RestSplit& split) {
                    if (!fits) return false;  // the rests still pending are passed over
                    const PlannedCut best = table_->ChoiceOf(w, h, stage);
                    if (best.Piece == PlannedCut::kNoPiece) return false;
                    if (remaining_[best.Piece] <= 0) {
                      fits = false;
                      return false;
                    }
                    Take(best.Piece);
                    // Under saw rules every split is checked again (the table leaves the least
                    // waste strip to this check): a tree that breaks one is not taken.
                    if (!PlaceFrom({best.Piece, best.Rotated, best.VerticalFirst}, w, h, stage, split)) {
                      fits = false;
                      return false;
                    }
                    return true;
                  });
  return fits;
}

// Must follow a TableTreeFits that answered true for the same rest and stage, with its pieces
// given back: the table then yields the same tree, and neither counts nor rules are checked again.
// The sum uses the packer's values_, not those the table was built with.
double SheetPacker::EmitTableTree(std::int64_t width, std::int64_t height, const RestStage& open,
                                  PlannedCuts& cuts) {
  return SumPlannedTree(width, height, false, open, table_open_,
                        [this, &cuts](std::int64_t w, std::int64_t h, bool, const RestStage& stage, double& value,
                                      RestSplit& split) {
                          const PlannedCut best = table_->ChoiceOf(w, h, stage);
                          if (best.Piece == PlannedCut::kNoPiece) {
                            cuts.emplace_back();
                            return false;
                          }
                          --remaining_[best.Piece];
                          cuts.push_back(best);
                          PlaceFrom({best.Piece, best.Rotated, best.VerticalFirst}, w, h, stage, split);
                          value = values_[best.Piece];
                          return true;
                        });
}

// Copied cuts are not taken off remaining_, so on entry it must hold only the pieces left beside
// them; pieces put into gaps do lower it.
PlannedCuts SheetPacker::FillGaps(const PlannedCuts& cuts, std::int32_t width, std::int32_t height) {
  aborted_ = false;
  RefreshSmallest();
  if (ruled_) rules_.SetSheet(width, height);
  PlannedCuts out;
  out.reserve(cuts.size());
  CopyWithGaps(cuts, width, height, out);
  return out;
}

void SheetPacker::CopyWithGaps(const PlannedCuts& cuts, std::int64_t width, std::int64_t height,
                               PlannedCuts& out) {
  std::size_t cursor = 0;
  WalkPlannedTree(width, height, true, RestStage{}, gap_pending_,
                  [this, &cuts, &cursor, &out](std::int64_t w, std::int64_t h, bool root, const RestStage& stage,
                                               RestSplit& split) {
                    // The cursor moves once per visited place, as cuts holds one record for each
                    // in the order of the walk. A list that ends early reads as empty places from
                    // there on.
                    const PlannedCut cut = cursor < cuts.size() ? cuts[cursor] : PlannedCut();
                    ++cursor;
                    if (cut.Piece == PlannedCut::kNoPiece) {
                      // A sheet planned empty stays empty; an empty place inside it is filled.
                      if (root) {
                        out.emplace_back();
                      } else {
                        // PlanRest writes the whole subtree that replaces this one empty record,
                        // so out can grow longer than cuts while the cursor stays in step with
                        // cuts. Types that are not Selected may fill the gap too, since it is no
                        // root.
                        PlanRest(w, h, false, stage, out);
                      }
                      return false;
                    }
                    out.push_back(cut);
                    // The sheet's own records keep the rules; the split gives the stages of its places.
                    PlaceFrom({cut.Piece, cut.Rotated, cut.VerticalFirst}, w, h, stage, split);
                    return true;
                  });
}
