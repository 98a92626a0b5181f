/*
 * Adds up, scores, compares and converts sheet plans whose cut trees are stored as flat preorder
 * records. MeasureSheet replays one sheet's records to fill in its used area and largest leftover;
 * Add gathers sheets into patterns, and Score turns the counts and stored measures into a
 * PlanScore that BetterThan can rank. Score measures nothing itself, so a sheet has to carry its
 * measures before its plan is scored.
 */
#include "search/optimizer/CutPlan.h"

#include <algorithm>
#include <utility>

#include "search/optimizer/PlannedTreeWalk.h"

long double PlanScore::FillRatio() const {
  return SheetArea == 0 ? 0 : static_cast<long double>(UsedArea) / static_cast<long double>(SheetArea);
}

bool PlanScore::BetterThan(const PlanScore& other) const {
  // Each step decides only when the two scores differ there, so equal scores answer false both
  // ways, as a strict order needs.
  if (Shortfall != other.Shortfall) return Shortfall < other.Shortfall;
  if (RemnantsFirst || other.RemnantsFirst) {
    if (FullSheetArea() != other.FullSheetArea()) return FullSheetArea() < other.FullSheetArea();
    if (RemnantArea != other.RemnantArea) return RemnantArea > other.RemnantArea;
  }
  // used / sheet compared exactly by cross multiplication.
  const __int128 mine = static_cast<__int128>(UsedArea) * other.SheetArea;
  const __int128 theirs = static_cast<__int128>(other.UsedArea) * SheetArea;
  if (mine != theirs) return mine > theirs;
  if (Sheets != other.Sheets) return Sheets < other.Sheets;
  if (Patterns != other.Patterns) return Patterns < other.Patterns;
  return LargestLeftover > other.LargestLeftover;
}

void CuttingPlan::Add(SheetPlan sheet) {
  for (SheetPlan& kept : Sheets) {
    // The measures are per sheet, so merging changes only the count. Score relies on the merging
    // when it takes the number of entries as the number of patterns.
    if (kept.Stock == sheet.Stock && kept.Cuts == sheet.Cuts) {
      kept.Count += sheet.Count;
      return;
    }
  }
  Sheets.push_back(std::move(sheet));
}

std::vector<std::int64_t> CuttingPlan::PiecesCut(const PackingInstance& instance) const {
  std::vector<std::int64_t> cut(instance.Pieces().size(), 0);
  for (const SheetPlan& sheet : Sheets) {
    for (const PlannedCut& record : sheet.Cuts) {
      if (record.Piece != PlannedCut::kNoPiece) cut[static_cast<std::size_t>(record.Piece)] += sheet.Count;
    }
  }
  return cut;
}

std::vector<std::int64_t> CuttingPlan::SheetsUsed(const PackingInstance& instance) const {
  std::vector<std::int64_t> used(instance.Stocks().size(), 0);
  for (const SheetPlan& sheet : Sheets) used[static_cast<std::size_t>(sheet.Stock)] += sheet.Count;
  return used;
}

PlanScore CuttingPlan::Score(const PackingInstance& instance) const {
  PlanScore score;
  const std::vector<std::int64_t> cut = PiecesCut(instance);
  for (std::size_t type = 0; type < cut.size(); ++type) {
    const PieceType& piece = instance.Pieces()[type];
    // Clamped per type, so surplus pieces of one type cannot hide a lack of another: demand 10
    // with 12 cut adds 0, demand 5 with 3 cut at area 200 adds 400.
    score.Shortfall += std::max<std::int64_t>(0, piece.Demand - cut[type]) * piece.Area;
  }
  score.RemnantsFirst = instance.HasRemnants();
  for (const SheetPlan& sheet : Sheets) {
    const StockType& stock = instance.Stocks()[static_cast<std::size_t>(sheet.Stock)];
    score.UsedArea += sheet.UsedArea * sheet.Count;
    score.SheetArea += stock.SheetArea * sheet.Count;
    if (stock.Remnant) score.RemnantArea += stock.SheetArea * sheet.Count;
    score.Sheets += sheet.Count;
    score.LargestLeftover = std::max(score.LargestLeftover, sheet.LargestLeftover);
  }
  score.Patterns = static_cast<std::int32_t>(Sheets.size());
  return score;
}

ShortSchemeDescription CuttingPlan::Describe(const PackingInstance& instance) const {
  ShortSchemeDescription scheme;
  for (const SheetPlan& sheet : Sheets) {
    ShortPaperDescription paper;
    paper.Count = sheet.Count;
    paper.Format = instance.Stocks()[static_cast<std::size_t>(sheet.Stock)].Source;
    paper.reserve(sheet.Cuts.size());
    for (const PlannedCut& cut : sheet.Cuts) {
      if (cut.Piece == PlannedCut::kNoPiece) {
        // An empty place is written too, since dropping a record would shift the later ones onto
        // other rests of the tree.
        paper.emplace_back();
      } else {
        paper.emplace_back(instance.Pieces()[static_cast<std::size_t>(cut.Piece)].Source, cut.Rotated,
                           cut.VerticalFirst);
      }
    }
    scheme.push_back(std::move(paper));
  }
  return scheme;
}

// Patterns are compared by position, so the same sheets in another order count as different; the
// measures are left out.
bool CuttingPlan::operator==(const CuttingPlan& other) const {
  if (Sheets.size() != other.Sheets.size()) return false;
  for (std::size_t index = 0; index < Sheets.size(); ++index) {
    const SheetPlan& mine = Sheets[index];
    const SheetPlan& theirs = other.Sheets[index];
    if (mine.Stock != theirs.Stock || mine.Count != theirs.Count || mine.Cuts != theirs.Cuts) return false;
  }
  return true;
}

void MeasureSheet(const PackingInstance& instance, SheetPlan& sheet) {
  sheet.UsedArea = 0;
  sheet.LargestLeftover = 0;
  const StockType& stock = instance.Stocks()[static_cast<std::size_t>(sheet.Stock)];
  std::size_t cursor = 0;
  std::vector<PendingRest> pending;
  WalkPlannedTree(stock.UsableWidth, stock.UsableHeight, true, RestStage{}, pending,
                  [&](std::int64_t width, std::int64_t height, bool, const RestStage&, RestSplit& split) {
                    // Records that run out read as empty places, so a shortened list still closes
                    // the open rests.
                    const PlannedCut cut = cursor < sheet.Cuts.size() ? sheet.Cuts[cursor] : PlannedCut();
                    ++cursor;
                    if (cut.Piece == PlannedCut::kNoPiece) {
                      // Splits can give sizes of 0 or below; without this test two negative sides
                      // would multiply to a positive area.
                      if (width > 0 && height > 0) {
                        sheet.LargestLeftover = std::max(sheet.LargestLeftover, width * height);
                      }
                      return false;
                    }
                    const PieceType& piece = instance.Pieces()[static_cast<std::size_t>(cut.Piece)];
                    sheet.UsedArea += piece.Area;
                    const std::int64_t placed_width = cut.Rotated ? piece.Height : piece.Width;
                    const std::int64_t placed_height = cut.Rotated ? piece.Width : piece.Height;
                    split = SplitRestAround(width, height, placed_width, placed_height, cut.VerticalFirst,
                                            instance.CutWidth());
                    return true;
                  });
}
