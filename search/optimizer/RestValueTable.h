// RestValueTable: the best value of every rest size in the program's family of cut trees when any
// number of each piece type may be used: V(W, H) = the best over the pieces p that fit and both cut
// orders of value(p) + V(side rest) + V(lower rest). Sizes are normalised to raster points (the
// widths and heights that sums of pieces and cut widths can reach), since a rest is worth no more
// than the largest raster size inside it. The packer follows the table's best tree wherever the
// pieces left suffice, which makes every such sheet the best one for the current piece values.
#pragma once

#include <cstdint>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"

class RestValueTable {
 public:
  // At most this many rest sizes are tabulated, and at most kMaxWork placements tried over all of
  // them; a larger job gets no table (building it would take longer than many plans).
  static constexpr std::int64_t kMaxStates = 1 << 18;
  static constexpr std::int64_t kMaxWork = 20'000'000;

  // Tabulates rests up to the largest usable stock area for the piece types with usable[t] set,
  // worth values[t] each. Answers whether a table was built (false when it would be too large).
  bool Build(const PackingInstance& instance, const std::vector<double>& values, const std::vector<bool>& usable);
  bool Ready() const { return ready_; }
  // Placements tried by the last Build (cells times placements): what it cost.
  std::int64_t LastWork() const { return last_work_; }
  void Clear() { ready_ = false; }

  // The best value of a rest, and its piece (PlannedCut::kNoPiece when none fits).
  // REQUIRES: Ready().
  double ValueOf(std::int64_t width, std::int64_t height) const;
  PlannedCut ChoiceOf(std::int64_t width, std::int64_t height) const;

 private:
  struct Cell {
    double Value = 0;
    PlannedCut Choice;
  };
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
};
