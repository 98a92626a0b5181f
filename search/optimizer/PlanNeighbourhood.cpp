/*
 * Draws sheets out of a copy of a plan one at a time, then counts afresh which pieces the smaller
 * plan leaves uncut and which stock it leaves free. The waste per pattern is worked out once and
 * indexed like the patterns, so emptied patterns stay in place until the last draw. Both counts
 * are taken from the sheets that remain, not adjusted draw by draw.
 */
#include "search/optimizer/PlanNeighbourhood.h"

#include <algorithm>

namespace {

double WorthOf(const SheetPlan& sheet, const std::vector<double>& piece_worth) {
  if (piece_worth.empty()) return static_cast<double>(sheet.UsedArea);
  double worth = 0;
  for (const PlannedCut& cut : sheet.Cuts) {
    if (cut.Piece != PlannedCut::kNoPiece) worth += piece_worth[static_cast<std::size_t>(cut.Piece)];
  }
  return worth;
}

}  // namespace

KeptPart KeepAllBut(const CuttingPlan& plan, const PackingInstance& instance, std::int32_t sheets,
                    const std::vector<double>& piece_worth, std::mt19937_64& random) {
  KeptPart kept;
  kept.Plan = plan;
  std::int64_t total = 0;
  for (const SheetPlan& sheet : plan.Sheets) total += sheet.Count;
  // A plan of 5 sheets asked to give up 8 loses 4; a plan of one sheet loses that one.
  const std::int64_t out = std::min<std::int64_t>(sheets, std::max<std::int64_t>(total - 1, 1));
  std::vector<SheetPlan>& patterns = kept.Plan.Sheets;
  std::vector<double> waste(patterns.size());
  for (std::size_t index = 0; index < patterns.size(); ++index) {
    const double area = static_cast<double>(instance.Stocks()[static_cast<std::size_t>(patterns[index].Stock)].SheetArea);
    // The floor of 1 keeps the squared weight positive when the pieces' worth reaches the sheet's
    // area.
    waste[index] = std::max(area - WorthOf(patterns[index], piece_worth), 1.0);
  }
  for (std::int64_t taken = 0; taken < out; ++taken) {
    std::vector<double> weights(patterns.size(), 0);
    const bool worst = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    for (std::size_t index = 0; index < patterns.size(); ++index) {
      if (patterns[index].Count <= 0) continue;
      // With waste 300 on 1 sheet and waste 100 on 3 sheets, the weights are 90000 to 30000 in a
      // worst draw and 1 to 3 in the other.
      weights[index] = worst ? waste[index] * waste[index] * patterns[index].Count : patterns[index].Count;
    }
    const std::size_t chosen = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
    --patterns[chosen].Count;
  }
  patterns.erase(std::remove_if(patterns.begin(), patterns.end(), [](const SheetPlan& sheet) { return sheet.Count <= 0; }),
                 patterns.end());

  const std::vector<std::int64_t> cut = kept.Plan.PiecesCut(instance);
  kept.Remaining.resize(instance.Pieces().size());
  for (std::size_t type = 0; type < cut.size(); ++type) {
    // Kept sheets may cut more than the demand: 4 wanted and 6 cut leaves 0, not -2.
    kept.Remaining[type] = static_cast<std::int32_t>(std::max<std::int64_t>(0, instance.Pieces()[type].Demand - cut[type]));
  }
  const std::vector<std::int64_t> used = kept.Plan.SheetsUsed(instance);
  kept.StockLeft.resize(instance.Stocks().size());
  for (std::size_t stock = 0; stock < used.size(); ++stock) {
    kept.StockLeft[stock] = static_cast<std::int32_t>(std::max<std::int64_t>(0, instance.Stocks()[stock].Available - used[stock]));
  }
  return kept;
}
