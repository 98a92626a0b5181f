// RestValueTable: the best value of every rest size in the program's family of cut trees when any
// number of each piece type may be used: V(W, H) = the best over the pieces p that fit and both cut
// orders of value(p) + V(side rest) + V(lower rest). Sizes are normalised to raster points (the
// widths and heights that sums of pieces and cut widths can reach), since a rest is worth no more
// than the largest raster size inside it. The packer follows the table's best tree wherever the
// pieces left suffice, which makes every such sheet the best one for the current piece values.
//
// Under the saw rules of the instance the table knows them (FollowsRules): the best value of a rest
// then depends on the stage open on its material (RestStage, as SawRuleCheck gives it), and a
// sheet's usable area (the rest whose stage is RestStage{}) may begin only with a first cut along
// the side the rules ask for. With a stage limit every rest size is tabulated once per open stage
// and direction below the limit, and once more for sizes that lie above their raster point: a piece
// as wide as the raster size needs no cut beside it only when the rest is exactly that wide, and a
// cut made or not made changes the stages. The stages of every split are SawRuleCheck's own, so a
// tree of the table keeps the stage limit, the trim cut rule and the first cut side exactly. The
// least waste strip is left to the packer's check (the table ignores it): its values are those of
// the rules without it, at least the values of the trees that keep it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/SawRuleCheck.h"

class RestValueTable {
 public:
  // At most this many rest sizes are tabulated, and at most kMaxWork placements tried over all of
  // them; a larger job gets no table (building it would take longer than many plans).
  static constexpr std::int64_t kMaxStates = 1 << 18;
  static constexpr std::int64_t kMaxWork = 20'000'000;
  // Under a stage limit: at most this many cells (rest sizes, each with and without slack above its
  // raster point, times the open stages) and placements tried over them. About 12 bytes a cell.
  static constexpr std::int64_t kMaxStagedStates = 1 << 21;
  static constexpr std::int64_t kMaxStagedWork = 4 * kMaxWork;

  // Tabulates rests up to the largest usable stock area for the piece types with usable[t] set,
  // worth values[t] each; under the instance's saw rules when follow_rules is set and it has any.
  // Answers whether a table was built (false when it would be too large, or when *stop was set
  // while a table under a stage limit, which takes long, was built).
  bool Build(const PackingInstance& instance, const std::vector<double>& values, const std::vector<bool>& usable,
             bool follow_rules = true, const std::atomic<bool>* stop = nullptr);
  // The placements a Build for these piece types would try (what LastWork would say); -1 when it
  // would build no table. Cheap: no cell is computed.
  static std::int64_t WorkOf(const PackingInstance& instance, const std::vector<bool>& usable, bool follow_rules);
  bool Ready() const { return ready_; }
  // Whether the table was built under saw rules: its values and trees depend on the rests' stages.
  bool FollowsRules() const { return follows_rules_; }
  // Placements tried by the last Build (cells times placements): what it cost.
  std::int64_t LastWork() const { return last_work_; }
  void Clear() { ready_ = false; }

  // The best value of a rest whose material has the open stage stage, and its piece
  // (PlannedCut::kNoPiece when none fits). RestStage{} is a sheet's usable area before its first
  // cut; a table built without rules takes every stage alike. REQUIRES: Ready().
  double ValueOf(std::int64_t width, std::int64_t height, const RestStage& stage = RestStage{}) const;
  PlannedCut ChoiceOf(std::int64_t width, std::int64_t height, const RestStage& stage = RestStage{}) const;

 private:
  struct Cell {
    double Value = 0;
    PlannedCut Choice;
  };
  struct Placement {
    std::int32_t Type;
    bool Rotated;
    std::int32_t Width, Height;  // placed size
    std::int32_t WidthIndex, HeightIndex;
    double Value;
  };
  // What a split does to the stages (SawRuleCheck::Split) for one open stage, cut order and the
  // cuts made: whether it keeps the rules, and the layers of its remainders (layers_, the slot
  // that holds 0, for one that must stay waste).
  struct StageStep {
    bool Keeps = false;
    std::int32_t SideLayer = -1;
    std::int32_t LowerLayer = -1;
  };
  // The rules, raster points and size of the table of Build; false when it would be too large.
  bool Measure(const PackingInstance& instance, const std::vector<bool>& usable, bool follow_rules);
  bool BuildStaged(const std::vector<Placement>& placements, std::int32_t cut_width, const std::atomic<bool>* stop);
  void PrepareStageSteps(std::int32_t cut_width);
  const StageStep& StepOf(std::int32_t layer, bool vertical_first, bool first_made, bool second_made) const;
  // The layer of an open stage below the limit; -1 for a rest that must stay waste.
  std::int32_t LayerOf(const RestStage& stage) const;
  // Index of a size among the staged sizes: twice its raster point's, plus 1 when it lies above it.
  // inexact: the size stands for a rest somewhat larger than it.
  static std::int32_t StagedIndexOf(const std::vector<std::int32_t>& points,
                                    const std::vector<std::int32_t>& index_of, std::int64_t size, bool inexact);
  // The best tree of a sheet's usable area under the rules, found from the cells below it.
  Cell SheetCell(std::int64_t width, std::int64_t height) const;
  Cell CellOf(std::int64_t width, std::int64_t height, const RestStage& stage) const;
  static std::vector<std::int32_t> RasterPoints(const std::vector<std::int32_t>& sizes, std::int32_t limit,
                                                std::int32_t cut_width, std::vector<std::int32_t>& index_of);
  // Index of the largest raster point <= size, or -1.
  static std::int32_t IndexOf(const std::vector<std::int32_t>& index_of, std::int64_t size);
  const Cell* CellOf(std::int64_t width, std::int64_t height) const;

  bool ready_ = false;
  std::int64_t last_work_ = 0;
  std::vector<std::int32_t> widths_, heights_;             // raster points
  std::vector<std::int32_t> width_index_, height_index_;  // size -> index of raster point below
  std::vector<Cell> cells_;                                // widths_ x heights_, row by width

  std::int32_t max_width_ = 0, max_height_ = 0;  // the largest usable stock sizes

  // Under saw rules (all but the least waste strip, which the table leaves to the packer).
  SawRules table_rules_;
  bool follows_rules_ = false;
  // The sheet's usable area is found from its remainders (the first cut's side, its stages).
  bool sheet_rules_ = false;
  // A stage limit: the cells below are used instead of cells_.
  bool staged_ = false;
  std::int32_t stage_limit_ = 0;
  std::int32_t layers_ = 0;  // open stages 1 to the limit, times the two directions
  SawRuleCheck rule_check_{SawRules{}, 0};
  std::vector<StageStep> stage_steps_;
  std::vector<Placement> placements_;
  // (2 widths_) x (2 heights_) x (layers_ + 1), the value and the choice (type x 4 + turned x 2 +
  // vertical first; -1 for none) of each; the last slot of a cell is 0, the value of waste.
  std::vector<double> staged_values_;
  std::vector<std::int32_t> staged_choices_;
};
