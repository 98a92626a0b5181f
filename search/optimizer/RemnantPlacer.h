// RemnantPlacer: moves a plan built on full sheets onto the remnants on the rack (off-cuts of
// earlier jobs put back as stock), so that pieces are cut from remnants first. It never adds
// full-sheet area: it cuts required pieces that the full sheets left uncut from remnants, lets
// remnants take the place of whole full sheets, and then moves pieces off full sheets onto the
// remnants still on hand wherever the rest of such a sheet still fits on a sheet of its size; last,
// larger remnants still on hand take over the pieces of smaller ones.
// Each worker has its own placer; it is deterministic (no noise), so the same plan is always laid
// out the same way.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/SheetPacker.h"

class RemnantPlacer {
 public:
  // instance must outlive the placer.
  explicit RemnantPlacer(const PackingInstance& instance);

  // Placing is abandoned once *stop is true; null for never.
  void SetStop(const std::atomic<bool>* stop) { packer_.SetStop(stop); }
  // Lays what it can of plan onto the remnants of the instance that plan leaves on hand. Answers
  // false when a stop cut it short (plan is then no plan of the job). The full-sheet area of plan
  // never grows, and neither does the area it leaves uncut.
  bool Place(CuttingPlan& plan);

 private:
  using Counts = std::vector<std::int32_t>;

  // Remnant stock types with sheets on hand that plan may still cut: selected ones, and the
  // nonselected ones only once no selected sheet is left (as for full sheets).
  std::vector<std::int32_t> AllowedRemnants(const CuttingPlan& plan) const;
  bool CutShortfall(CuttingPlan& plan);
  bool ReplaceWholeSheets(CuttingPlan& plan, const std::vector<std::size_t>& full_patterns);
  bool MovePieces(CuttingPlan& plan, const std::vector<std::size_t>& full_patterns);
  // Remnants still on hand take the place of smaller used ones whose pieces they hold: among plans
  // on the same full sheets, the one that uses up more remnant area is the better.
  bool UseLargerRemnants(CuttingPlan& plan);
  // Lays pieces (taken from it) onto the remnants plan leaves allowed, appending one sheet per
  // remnant cut to sheets. best_fit: first the smallest single remnant that takes them all; then,
  // or else, the largest remnants first, each taking what it can. Answers false on a stop.
  bool LayOnRemnants(const CuttingPlan& plan, Counts& pieces, bool best_fit, std::vector<SheetPlan>& sheets);
  // One sheet of stock filled from pieces (taken from it) into sheet, measured. Answers whether a
  // piece went on it.
  bool FillSheet(std::int32_t stock, Counts& pieces, SheetPlan& sheet);
  // Pieces per type of one sheet of pattern.
  Counts PiecesOf(const SheetPlan& pattern) const;

  const PackingInstance& instance_;
  SheetPacker packer_;
};
