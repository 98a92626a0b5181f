// The parts of the optimizer that its results rest on: the table of best trees against an
// exhaustive search of the same family (with and without a stage limit), the ranking board's
// independence from the order of reports, and the cutting-stock relaxation as a bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <tuple>

#include "engine/CutStages.h"
#include "engine/SawRules.h"
#include "search/optimizer/CuttingStockLp.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/PlannedTreeWalk.h"
#include "search/optimizer/ResultBoard.h"
#include "search/optimizer/RestValueTable.h"
#include "search/optimizer/SawRuleCheck.h"
#include "search/PlacementsByHand.h"
#include "search/StagedSplitByHand.h"

namespace {

PieceType Piece(std::int32_t width, std::int32_t height, std::int32_t demand, bool rotatable) {
  PieceType piece;
  piece.Width = width;
  piece.Height = height;
  piece.Demand = demand;
  piece.Maximum = demand;
  piece.Rotatable = rotatable;
  return piece;
}

StockType Stock(std::int32_t width, std::int32_t height, std::int32_t edge_trim = 0) {
  StockType stock;
  stock.UsableWidth = width - edge_trim;
  stock.UsableHeight = height - edge_trim;
  stock.SheetArea = static_cast<std::int64_t>(width) * height;
  stock.Available = 1000;
  return stock;
}

// The best value of a rest in the family, any number of each piece, by trying every placement
// and both cut orders on the exact sizes (no raster points).
class ExhaustiveValue {
 public:
  ExhaustiveValue(const PackingInstance& instance, const std::vector<double>& values)
      : instance_(instance), values_(values) {}

  double Of(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    const auto key = std::make_pair(width, height);
    if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
    double best = 0;
    ForEachPlacement(instance_, width, height,
                     [&](std::size_t type, std::int64_t w, std::int64_t h, bool vertical_first) {
                       const RestSplit split =
                           SplitRestAround(width, height, w, h, vertical_first, instance_.CutWidth());
                       best = std::max(best, values_[type] + Of(split.SideWidth, split.SideHeight) +
                                                 Of(split.LowerWidth, split.LowerHeight));
                     });
    memo_[key] = best;
    return best;
  }

 private:
  const PackingInstance& instance_;
  const std::vector<double>& values_;
  std::map<std::pair<std::int64_t, std::int64_t>, double> memo_;
};

// The best value of a rest of exact size under the stage rules of the instance (SplitByHand), any
// number of each piece; open_stage 0 for a sheet's usable area of that size.
class ExhaustiveStagedValue {
 public:
  ExhaustiveStagedValue(const PackingInstance& instance, const std::vector<double>& values)
      : instance_(instance), values_(values) {}

  double Of(std::int64_t width, std::int64_t height, std::int32_t open_stage, bool open_vertical) {
    if (width <= 0 || height <= 0) return 0;
    const auto key = std::make_tuple(width, height, open_stage, open_vertical);
    if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
    double best = 0;
    ForEachPlacement(instance_, width, height, [&](std::size_t type, std::int64_t w, std::int64_t h,
                                                   bool vertical_first) {
      const StagedSplitByHand stages =
          SplitByHand(instance_.Rules(), {open_stage, open_vertical}, width, height, w, h, vertical_first);
      if (!stages.Keeps) return;
      const RestSplit split = SplitRestAround(width, height, w, h, vertical_first, instance_.CutWidth());
      const double side =
          stages.SideWaste ? 0 : Of(split.SideWidth, split.SideHeight, stages.Side.Stage, stages.Side.Vertical);
      const double lower =
          stages.LowerWaste ? 0 : Of(split.LowerWidth, split.LowerHeight, stages.Lower.Stage, stages.Lower.Vertical);
      best = std::max(best, values_[type] + side + lower);
    });
    memo_[key] = best;
    return best;
  }

 private:
  const PackingInstance& instance_;
  const std::vector<double>& values_;
  std::map<std::tuple<std::int64_t, std::int64_t, std::int32_t, bool>, double> memo_;
};

// The stages of a tree on a sheet's usable area of width x height whose rest of each size and open
// stage holds choose(width, height, stage), counted by the engine's counter; adds to refused the
// splits the packer's check refused.
template <typename Choose>
CutStages StagesOfTree(const PackingInstance& instance, std::int64_t width, std::int64_t height, Choose&& choose,
                       std::int32_t& refused) {
  SawRuleCheck check(instance.Rules(), instance.CutWidth());
  check.SetSheet(width, height);
  CutStageCounter counter;
  std::vector<PendingRest> pending;
  WalkPlannedTree(width, height, true, RestStage{}, pending,
                  [&](std::int64_t w, std::int64_t h, bool, const RestStage& stage, RestSplit& split) {
                    const PlannedCut best = choose(w, h, stage);
                    if (best.Piece == PlannedCut::kNoPiece) {
                      counter.EmptyPlace();
                      return false;
                    }
                    const PieceType& piece = instance.Pieces()[static_cast<std::size_t>(best.Piece)];
                    const std::int64_t placed_width = best.Rotated ? piece.Height : piece.Width;
                    const std::int64_t placed_height = best.Rotated ? piece.Width : piece.Height;
                    counter.PieceRest(w, h, placed_width, placed_height, best.VerticalFirst);
                    if (!check.Split(stage, w, h, placed_width, placed_height, best.VerticalFirst, split)) ++refused;
                    return true;
                  });
  return counter.Result();
}

// The stages of the table's best tree of a sheet's usable area (adds to refused as StagesOfTree).
CutStages StagesOfTableTree(const RestValueTable& table, const PackingInstance& instance, std::int64_t width,
                            std::int64_t height, std::int32_t& refused) {
  const auto choose = [&table](std::int64_t w, std::int64_t h, const RestStage& stage) { return table.ChoiceOf(w, h, stage); };
  return StagesOfTree(instance, width, height, choose, refused);
}

// The stages of a sheet's records on its usable area of width x height.
CutStages StagesOfRecords(const PlannedCuts& cuts, const PackingInstance& instance, std::int64_t width,
                          std::int64_t height) {
  std::size_t cursor = 0;
  const auto next = [&cuts, &cursor](std::int64_t, std::int64_t, const RestStage&) {
    return cursor < cuts.size() ? cuts[cursor++] : PlannedCut();
  };
  std::int32_t refused = 0;
  return StagesOfTree(instance, width, height, next, refused);
}

}  // namespace

TEST(RestValueTableTest, MatchesAnExhaustiveSearchOfTheFamily) {
  for (std::uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<PieceType> pieces;
    const int types = between(1, 5);
    for (int t = 0; t < types; ++t) pieces.push_back(Piece(between(3, 30), between(3, 30), 5, between(0, 1) == 1));
    const PackingInstance instance(pieces, {Stock(between(20, 60), between(20, 60), between(0, 3))}, between(0, 3));
    std::vector<double> values;
    for (const PieceType& piece : instance.Pieces()) values.push_back(static_cast<double>(piece.Area) * between(80, 120) / 100.0);
    RestValueTable table;
    ExhaustiveValue exhaustive(instance, values);
    const StockType& stock = instance.Stocks().front();
    if (!table.Build(instance, values, std::vector<bool>(values.size(), true))) {
      // Only when no piece fits the stock at all.
      EXPECT_EQ(exhaustive.Of(stock.UsableWidth, stock.UsableHeight), 0);
      continue;
    }
    for (std::int64_t width = 1; width <= stock.UsableWidth; width += 3) {
      for (std::int64_t height = 1; height <= stock.UsableHeight; height += 4) {
        ASSERT_NEAR(table.ValueOf(width, height), exhaustive.Of(width, height), 1e-6) << width << " x " << height;
      }
    }
  }
}

// Under a stage limit the table's value of every sheet size and open stage is the exhaustive best
// of the trees that keep the limit, the trim cut rule and the first cut side; and its best tree of
// the sheet passes the packer's check and needs no more stages than the limit as the engine counts.
TEST(RestValueTableTest, UnderAStageLimitMatchesAnExhaustiveSearchOfTheTreesThatKeepIt) {
  std::int32_t refused = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    SawRules rules;
    rules.Stages = between(SawRules::kFewestStages, SawRules::kMostStages);
    rules.TrimCutAllowed = between(0, 1) == 0;
    rules.FirstCut = static_cast<FirstCutSide>(between(0, 2));
    std::vector<PieceType> pieces;
    const int types = between(1, 4);
    for (int t = 0; t < types; ++t) pieces.push_back(Piece(between(3, 14), between(3, 14), 5, between(0, 1) == 1));
    const PackingInstance instance(pieces, {Stock(between(15, 40), between(15, 40), between(0, 2))}, between(0, 2),
                                   rules);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": stages " + std::to_string(rules.Stages) +
                 (rules.TrimCutAllowed ? ", trim cuts" : ", no trim cuts") + ", first cut " +
                 std::to_string(static_cast<int>(rules.FirstCut)));
    std::vector<double> values;
    for (const PieceType& piece : instance.Pieces()) values.push_back(static_cast<double>(piece.Area) * between(80, 120) / 100.0);
    RestValueTable table;
    ExhaustiveStagedValue exhaustive(instance, values);
    const StockType& stock = instance.Stocks().front();
    if (!table.Build(instance, values, std::vector<bool>(values.size(), true))) {
      EXPECT_EQ(exhaustive.Of(stock.UsableWidth, stock.UsableHeight, 0, false), 0);
      continue;
    }
    EXPECT_TRUE(table.FollowsRules());
    for (std::int64_t width = 1; width <= stock.UsableWidth; width += 2) {
      for (std::int64_t height = 1; height <= stock.UsableHeight; height += 3) {
        ASSERT_NEAR(table.ValueOf(width, height), exhaustive.Of(width, height, 0, false), 1e-6)
            << "sheet " << width << " x " << height;
        for (std::int32_t open = 1; open <= rules.Stages; ++open) {
          for (const bool vertical : {false, true}) {
            const RestStage stage{static_cast<std::int8_t>(open), vertical, false};
            ASSERT_NEAR(table.ValueOf(width, height, stage), exhaustive.Of(width, height, open, vertical), 1e-6)
                << width << " x " << height << " open stage " << open << (vertical ? " vertical" : " horizontal");
          }
        }
      }
    }
    const CutStages stages = StagesOfTableTree(table, instance, stock.UsableWidth, stock.UsableHeight, refused);
    const FormatRectangle sheet(stock.UsableWidth, stock.UsableHeight);
    EXPECT_TRUE(KeepsStageRules(rules, stages, sheet)) << "stages " << stages.Stages << ", trims free "
                                                        << stages.StagesTrimFree;
  }
  EXPECT_EQ(refused, 0);
}

TEST(ResultBoardTest, KeepsTheSamePlansWhateverTheOrderOfReports) {
  // Every plan cuts the one required piece: the fill ratio is the same, fewer sheets rank better.
  const PackingInstance instance({Piece(10, 10, 1, false)}, {Stock(20, 20)}, 0);
  // A plan is n sheets of one piece, cut vertical first or not: the two cut orders make distinct
  // plans of equal score; equal n and order make the same plan.
  struct Report {
    std::int32_t sheets;
    bool vertical_first;
    std::int32_t worker;
    std::int64_t iteration;
  };
  const std::vector<Report> reports = {{3, false, 0, 0}, {2, false, 1, 0}, {2, false, 0, 1}, {1, true, 1, 1},
                                       {4, false, 0, 2}, {1, false, 0, 3}, {1, true, 1, 2},  {1, false, 1, 3}};
  using Kept = std::tuple<std::int64_t, bool, std::int32_t, std::int64_t>;
  // Best first; among equal scores the earlier worker, then the earlier plan; of equal plans the
  // best ranked report.
  const std::vector<Kept> expected = {{1, false, 0, 3}, {1, true, 1, 1}, {2, false, 0, 1}};
  std::vector<std::size_t> order(reports.size());
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 random(3);
  for (int shuffle = 0; shuffle < 40; ++shuffle) {
    std::shuffle(order.begin(), order.end(), random);
    ResultBoard board(3);
    for (const std::size_t index : order) {
      const Report& report = reports[index];
      CuttingPlan plan;
      SheetPlan sheet;
      sheet.Count = report.sheets;
      sheet.Cuts = {{0, false, report.vertical_first}, {}, {}};
      MeasureSheet(instance, sheet);
      plan.Add(sheet);
      board.Offer(plan, plan.Score(instance), report.worker, report.iteration);
    }
    std::vector<Kept> kept;
    for (const auto& entry : board.Entries()) {
      kept.emplace_back(entry.Score.Sheets, entry.Plan.Sheets.front().Cuts.front().VerticalFirst, entry.Worker,
                        entry.Iteration);
    }
    EXPECT_EQ(kept, expected);
  }
}

TEST(CuttingStockLpTest, TheRelaxationBoundsThePlansFromBelow) {
  struct Case {
    const char* name;
    std::vector<PieceType> pieces;
    std::vector<StockType> stocks;
    std::int32_t cut_width;
    double expected;  // the relaxation's area, or 0 when only bounds are known
  };
  const std::vector<Case> cases = {
      {"exact tiling", {Piece(50, 50, 8, false)}, {Stock(100, 100)}, 0, 20000},
      {"two sizes, the cheaper per piece", {Piece(40, 40, 10, true)}, {Stock(100, 100), Stock(80, 80)}, 0, 10 * 1600},
      {"mixed", {Piece(60, 40, 7, true), Piece(30, 25, 13, true), Piece(70, 15, 5, false)}, {Stock(100, 90, 2)}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PackingInstance instance(c.pieces, c.stocks, c.cut_width);
    CuttingStockLp lp(instance);
    std::vector<std::int32_t> stocks(instance.Stocks().size());
    std::iota(stocks.begin(), stocks.end(), 0);
    ASSERT_TRUE(lp.Solve(stocks, 200, nullptr));
    const double area = lp.Objective();
    EXPECT_GE(area + 1e-6, static_cast<double>(instance.DemandArea()));
    if (c.expected > 0) {
      EXPECT_NEAR(area, c.expected, 1e-6);
    }
    // The solution covers every demand.
    std::vector<double> covered(instance.Pieces().size(), 0);
    for (const auto& use : lp.Solution()) {
      for (std::size_t t = 0; t < covered.size(); ++t) covered[t] += use.Sheets * use.Of->Pieces[t];
    }
    for (std::size_t t = 0; t < covered.size(); ++t) EXPECT_GE(covered[t] + 1e-6, instance.Pieces()[t].Demand);
    // By duality the pieces' worth adds up to the relaxation's area.
    double worth = 0;
    for (std::size_t t = 0; t < covered.size(); ++t) worth += lp.Duals()[t] * instance.Pieces()[t].Demand;
    EXPECT_NEAR(worth, area, 1e-6 * area);
  }
}

// Where the rules' tables cost too much the relaxation is solved without the rules, and only its
// patterns found to keep them are cut: each of those, counted by the engine, keeps them. A table
// without rules fills the rest beyond a trim cut past the last stage too, which the rules leave to
// waste.
TEST(CuttingStockLpTest, PatternsOfTheRelaxationWithoutRulesThatAreCutKeepTheRules) {
  std::int64_t kept = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    SawRules rules;
    rules.Stages = between(SawRules::kFewestStages, 3);
    rules.TrimCutAllowed = between(0, 3) != 0;
    rules.FirstCut = static_cast<FirstCutSide>(between(0, 2));
    std::vector<PieceType> pieces;
    const int types = between(2, 6);
    for (int t = 0; t < types; ++t) pieces.push_back(Piece(between(5, 45), between(5, 45), between(2, 9), between(0, 1) == 1));
    const PackingInstance instance(pieces, {Stock(between(60, 120), between(60, 120)), Stock(between(60, 120), between(60, 120))},
                                   between(0, 3), rules);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": stages " + std::to_string(rules.Stages) +
                 (rules.TrimCutAllowed ? ", trim cuts" : ", no trim cuts") + ", first cut " +
                 std::to_string(static_cast<int>(rules.FirstCut)));
    CuttingStockLp lp(instance);
    CuttingStockLimits limits;
    limits.FollowRules = false;
    ASSERT_TRUE(lp.Solve({0, 1}, 200, nullptr, limits));
    for (const CuttingStockLp::Pattern& pattern : lp.Patterns()) {
      if (!pattern.KeepsRules) continue;
      ++kept;
      const StockType& stock = instance.Stocks()[static_cast<std::size_t>(pattern.Stock)];
      const CutStages stages = StagesOfRecords(pattern.Cuts, instance, stock.UsableWidth, stock.UsableHeight);
      EXPECT_TRUE(KeepsStageRules(rules, stages, FormatRectangle(stock.UsableWidth, stock.UsableHeight)))
          << "stages " << stages.Stages << ", trims free " << stages.StagesTrimFree;
    }
  }
  EXPECT_GT(kept, 30);
}
