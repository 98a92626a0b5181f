/*
 * Rewrites a finished plan in place through four passes that share one packer: uncut pieces first,
 * then whole full sheets, then parts of full sheets, then swaps among the remnants themselves.
 * Each pass works out the remnants on hand from the plan as it stands, so a sheet added by one
 * step is gone from stock in the next. Trials run on copies of the piece counts, and the plan
 * changes only once a trial has succeeded. A stop ends the passes early with false.
 */
#include "search/optimizer/RemnantPlacer.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Pilot candidates per rest: remnants are few and small, so their fills may take some care.
constexpr std::int32_t kRemnantCandidates = 8;

bool NoneLeft(const std::vector<std::int32_t>& counts) {
  return std::all_of(counts.begin(), counts.end(), [](std::int32_t left) { return left <= 0; });
}

}  // namespace

RemnantPlacer::RemnantPlacer(const PackingInstance& instance) : instance_(instance), packer_(instance) {
  SheetPacker::Settings settings;
  settings.Candidates = kRemnantCandidates;
  settings.Noise = 0;
  settings.Values.reserve(instance.Pieces().size());
  for (const PieceType& piece : instance.Pieces()) settings.Values.push_back(static_cast<double>(piece.Area));
  // Configured once for all fills: with each piece valued at its area and no noise, a fill depends
  // only on the sheet and the pieces offered.
  packer_.Configure(settings);
}

bool RemnantPlacer::Place(CuttingPlan& plan) {
  if (!instance_.HasRemnants()) return true;
  // Runs before the full patterns are listed, so the pieces nobody has cut yet get first call on
  // the remnants.
  if (!CutShortfall(plan)) return false;
  // The full sheets that give way first are those with the least on them.
  std::vector<std::size_t> full_patterns;
  for (std::size_t index = 0; index < plan.Sheets.size(); ++index) {
    if (!instance_.Stocks()[static_cast<std::size_t>(plan.Sheets[index].Stock)].Remnant)
      full_patterns.push_back(index);
  }
  std::stable_sort(full_patterns.begin(), full_patterns.end(), [&plan](std::size_t a, std::size_t b) {
    return plan.Sheets[a].UsedArea < plan.Sheets[b].UsedArea;
  });
  const bool placed =
      ReplaceWholeSheets(plan, full_patterns) && MovePieces(plan, full_patterns) && UseLargerRemnants(plan);
  // Patterns emptied by the passes are dropped only here, because the passes address patterns by
  // index and an earlier erase would shift them.
  std::erase_if(plan.Sheets, [](const SheetPlan& sheet) { return sheet.Count <= 0; });
  return placed;
}

std::vector<std::int32_t> RemnantPlacer::AllowedRemnants(const CuttingPlan& plan) const {
  const auto& stocks = instance_.Stocks();
  const std::vector<std::int64_t> used = plan.SheetsUsed(instance_);
  std::vector<std::int32_t> selected, nonselected;
  bool selected_left = false;
  for (std::size_t stock = 0; stock < stocks.size(); ++stock) {
    if (used[stock] >= stocks[stock].Available) continue;
    // Checked before the remnant filter, so a selected full sheet still on hand also holds back
    // the nonselected remnants; the answer is then empty when no selected remnant is left.
    if (stocks[stock].Selected) selected_left = true;
    if (!stocks[stock].Remnant) continue;
    (stocks[stock].Selected ? selected : nonselected).push_back(static_cast<std::int32_t>(stock));
  }
  return selected_left ? selected : nonselected;
}

RemnantPlacer::Counts RemnantPlacer::PiecesOf(const SheetPlan& pattern) const {
  // Counts are for a single sheet, not multiplied by the pattern's Count, since the passes move
  // one sheet at a time.
  Counts pieces(instance_.Pieces().size(), 0);
  for (const PlannedCut& record : pattern.Cuts) {
    if (record.Piece != PlannedCut::kNoPiece) ++pieces[static_cast<std::size_t>(record.Piece)];
  }
  return pieces;
}

bool RemnantPlacer::FillSheet(std::int32_t stock, Counts& pieces, SheetPlan& sheet) {
  const StockType& type = instance_.Stocks()[static_cast<std::size_t>(stock)];
  // The packer takes pieces from its own copy, so the caller's counts stay as they were when the
  // fill fails.
  packer_.Remaining() = pieces;
  sheet.Stock = stock;
  sheet.Count = 1;
  sheet.Cuts.clear();
  packer_.Fill(type.UsableWidth, type.UsableHeight, true, sheet.Cuts);
  // False means either a stop or that no piece went on the sheet, so callers ask Aborted() to tell
  // the two apart. A first record without a piece means the whole sheet was left alone.
  if (packer_.Aborted() || sheet.Cuts.empty() || sheet.Cuts.front().Piece == PlannedCut::kNoPiece)
    return false;
  pieces = packer_.Remaining();
  MeasureSheet(instance_, sheet);
  return true;
}

bool RemnantPlacer::CutShortfall(CuttingPlan& plan) {
  const auto& types = instance_.Pieces();
  const std::vector<std::int64_t> cut = plan.PiecesCut(instance_);
  Counts uncut(types.size(), 0);
  for (std::size_t type = 0; type < types.size(); ++type) {
    uncut[type] = static_cast<std::int32_t>(std::max<std::int64_t>(0, types[type].Demand - cut[type]));
  }
  // Remnant after remnant, the one that takes the most of the uncut area.
  while (!NoneLeft(uncut)) {
    // Each round tries one sheet of every allowed remnant on the same uncut pieces and keeps only
    // the best. If one remnant takes an area of 600 and another 900, the second is added and the
    // next round starts from what it left. On a tie the earlier stock type stays.
    SheetPlan best;
    Counts best_left;
    for (const std::int32_t stock : AllowedRemnants(plan)) {
      Counts left = uncut;
      SheetPlan sheet;
      const bool placed = FillSheet(stock, left, sheet);
      if (packer_.Aborted()) return false;
      if (placed && (best_left.empty() || sheet.UsedArea > best.UsedArea)) {
        best = std::move(sheet);
        best_left = std::move(left);
      }
    }
    // An empty best_left means no remnant took a piece, as a successful trial always leaves one
    // count per piece type. Otherwise a round uses up a sheet and places a piece, so the loop
    // ends.
    if (best_left.empty()) break;
    uncut = std::move(best_left);
    plan.Add(std::move(best));
  }
  return true;
}

bool RemnantPlacer::LayOnRemnants(const CuttingPlan& plan, Counts& pieces, bool best_fit,
                                  std::vector<SheetPlan>& sheets) {
  const auto& stocks = instance_.Stocks();
  std::vector<std::int32_t> remnants = AllowedRemnants(plan);
  if (remnants.empty()) return true;
  // The plan is not changed here, so sheets laid during this call are counted down in left
  // instead.
  std::vector<std::int64_t> left(stocks.size(), 0);
  const std::vector<std::int64_t> used = plan.SheetsUsed(instance_);
  std::int64_t room = 0;
  for (const std::int32_t stock : remnants) {
    const auto index = static_cast<std::size_t>(stock);
    left[index] = stocks[index].Available - used[index];
    room += left[index] * stocks[index].UsableWidth * stocks[index].UsableHeight;
  }
  std::int64_t area = 0;
  for (std::size_t type = 0; type < pieces.size(); ++type)
    area += pieces[type] * instance_.Pieces()[type].Area;
  // Pieces that would not fit the remnants' whole area are not tried at all.
  if (best_fit && area > room) return true;

  const auto by_area = [&stocks](std::int32_t a, std::int32_t b) {
    return stocks[static_cast<std::size_t>(a)].SheetArea < stocks[static_cast<std::size_t>(b)].SheetArea;
  };
  std::stable_sort(remnants.begin(), remnants.end(), by_area);
  if (best_fit) {
    for (const std::int32_t stock : remnants) {
      Counts rest = pieces;
      SheetPlan sheet;
      const bool placed = FillSheet(stock, rest, sheet);
      if (packer_.Aborted()) return false;
      if (placed && NoneLeft(rest)) {
        pieces = std::move(rest);
        sheets.push_back(std::move(sheet));
        return true;
      }
    }
  }
  // The list is sorted by ascending area, so walking it backwards gives the largest first.
  // Whatever does not fit stays in pieces for the caller to judge.
  for (auto stock = remnants.rbegin(); stock != remnants.rend() && !NoneLeft(pieces); ++stock) {
    const auto index = static_cast<std::size_t>(*stock);
    while (left[index] > 0 && !NoneLeft(pieces)) {
      SheetPlan sheet;
      const bool placed = FillSheet(*stock, pieces, sheet);
      if (packer_.Aborted()) return false;
      // A smaller remnant may still take what this one could not: a 300 x 300 piece does not fit
      // 3000 x 100 but does fit 400 x 400.
      if (!placed) break;
      --left[index];
      sheets.push_back(std::move(sheet));
    }
  }
  return true;
}

bool RemnantPlacer::ReplaceWholeSheets(CuttingPlan& plan, const std::vector<std::size_t>& full_patterns) {
  for (const std::size_t pattern : full_patterns) {
    // Sheets of one pattern are alike: once one of them does not fit the remnants, none will.
    while (plan.Sheets[pattern].Count > 0) {
      Counts pieces = PiecesOf(plan.Sheets[pattern]);
      std::vector<SheetPlan> sheets;
      if (!LayOnRemnants(plan, pieces, true, sheets)) return false;
      // Only a complete move counts; sheets that hold just some of the pieces are dropped here and
      // the plan keeps its full sheet.
      if (!NoneLeft(pieces)) break;
      --plan.Sheets[pattern].Count;
      for (SheetPlan& sheet : sheets) plan.Add(std::move(sheet));
    }
  }
  return true;
}

bool RemnantPlacer::MovePieces(CuttingPlan& plan, const std::vector<std::size_t>& full_patterns) {
  for (const std::size_t pattern : full_patterns) {
    while (plan.Sheets[pattern].Count > 0) {
      // Once the remnants are used up no later pattern can gain, so the pass ends as a success,
      // not as a stop.
      if (AllowedRemnants(plan).empty()) return true;
      Counts pieces = PiecesOf(plan.Sheets[pattern]);
      std::vector<SheetPlan> sheets;
      if (!LayOnRemnants(plan, pieces, false, sheets)) return false;
      // Leaves only this pattern; the pieces of another may still fit the remnants on hand.
      if (sheets.empty()) break;
      // What stays must still go on one sheet of the same stock, so the full-sheet area stays.
      SheetPlan rest;
      if (!NoneLeft(pieces)) {
        if (!FillSheet(plan.Sheets[pattern].Stock, pieces, rest)) {
          if (packer_.Aborted()) return false;
          break;
        }
        // The refill may place some pieces and still leave others over. The move is then given up
        // before the plan is touched, so no piece is lost.
        if (!NoneLeft(pieces)) break;
      }
      // One full sheet goes out and at most one of the same stock comes back. When the remnants
      // took everything, rest has no cuts and a full sheet is saved.
      --plan.Sheets[pattern].Count;
      if (!rest.Cuts.empty()) plan.Add(std::move(rest));
      for (SheetPlan& sheet : sheets) plan.Add(std::move(sheet));
    }
  }
  return true;
}

bool RemnantPlacer::UseLargerRemnants(CuttingPlan& plan) {
  const auto& stocks = instance_.Stocks();
  const auto area_of = [&](std::int32_t stock) { return stocks[static_cast<std::size_t>(stock)].SheetArea; };
  std::vector<std::size_t> remnant_patterns;
  for (std::size_t index = 0; index < plan.Sheets.size(); ++index) {
    if (stocks[static_cast<std::size_t>(plan.Sheets[index].Stock)].Remnant) remnant_patterns.push_back(index);
  }
  std::stable_sort(remnant_patterns.begin(), remnant_patterns.end(), [&](std::size_t a, std::size_t b) {
    return area_of(plan.Sheets[a].Stock) < area_of(plan.Sheets[b].Stock);
  });
  for (const std::size_t pattern : remnant_patterns) {
    while (plan.Sheets[pattern].Count > 0) {
      std::vector<std::int32_t> larger = AllowedRemnants(plan);
      const std::int64_t area = area_of(plan.Sheets[pattern].Stock);
      // Only strictly larger remnants qualify, since a swap between equal areas would use up no
      // more remnant area.
      std::erase_if(larger, [&](std::int32_t stock) { return area_of(stock) <= area; });
      std::stable_sort(larger.begin(), larger.end(),
                       [&](std::int32_t a, std::int32_t b) { return area_of(a) > area_of(b); });
      // Say remnants of area 100 and 200 are cut and one of 300 is free. If the pieces of the
      // first fit the 300, they move there and the 100 is free again; the 200 then finds nothing
      // larger. Remnant area used goes from 300 to 500.
      const Counts pieces = PiecesOf(plan.Sheets[pattern]);
      bool moved = false;
      for (const std::int32_t stock : larger) {
        Counts rest = pieces;
        SheetPlan sheet;
        const bool placed = FillSheet(stock, rest, sheet);
        if (packer_.Aborted()) return false;
        // All pieces must fit the one larger sheet. Candidates come largest first, so the first
        // that holds them is also the largest that does.
        if (placed && NoneLeft(rest)) {
          --plan.Sheets[pattern].Count;
          plan.Add(std::move(sheet));
          moved = true;
          break;
        }
      }
      if (!moved) break;
    }
  }
  return true;
}
