// The reworks of the best plan: leaving out the pieces a pattern has beyond need keeps a valid tree
// of the program's family, the cover search finds the cheapest cover within the stock, and long
// runs, most of whose plans are reworks, hand out valid plans that cut exactly the quantities and
// repeat themselves given the same seed.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "OptimizerTestSupport.h"
#include "search/optimizer/PatternRecombiner.h"
#include "search/optimizer/ResidualDive.h"

namespace {

constexpr std::int32_t A = 0;
constexpr std::int32_t B = 1;
const PlannedCut kEmpty{};
PlannedCut Cut(std::int32_t piece) { return PlannedCut{piece, false, false}; }

StockType SquareStock(std::int32_t side, std::int32_t available) {
  StockType stock;
  stock.UsableWidth = side;
  stock.UsableHeight = side;
  stock.SheetArea = static_cast<std::int64_t>(side) * side;
  stock.Available = available;
  return stock;
}

PieceType SquarePiece(std::int32_t side, std::int32_t demand) {
  PieceType piece;
  piece.Width = side;
  piece.Height = side;
  piece.Demand = demand;
  return piece;
}

CuttingStockLp::Pattern PatternOf(std::vector<std::int32_t> pieces) {
  CuttingStockLp::Pattern pattern;
  pattern.Pieces = std::move(pieces);
  pattern.Cost = 100;
  return pattern;
}

}  // namespace

TEST(PlanReworkTest, LeavingOutPiecesKeepsATreeAndTakesTheLeastWithThem) {
  // Root A; in its side rest another A (a leaf), in its lower rest a B (a leaf).
  const PlannedCuts sheet = {Cut(A), Cut(A), kEmpty, kEmpty, Cut(B), kEmpty, kEmpty};
  struct Case {
    const char* name;
    std::vector<std::int32_t> wanted;
    PlannedCuts expected;
    std::vector<std::int32_t> kept;
  };
  const std::vector<Case> cases = {
      {"all needed", {2, 1}, sheet, {2, 1}},
      {"the leaf goes, not the root", {1, 1}, {Cut(A), kEmpty, Cut(B), kEmpty, kEmpty}, {1, 1}},
      {"two leaves of two types", {1, 0}, {Cut(A), kEmpty, kEmpty}, {1, 0}},
      {"the root takes what is under it", {0, 1}, {kEmpty}, {0, 0}},
      // Records missing at the end are empty places: the tree stays whole without them.
      {"a short record run", {1, 1}, {Cut(A), kEmpty, Cut(B)}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlannedCuts cuts = sheet;
    if (std::string(c.name) == "a short record run") cuts.resize(5);
    std::vector<std::int32_t> kept;
    EXPECT_EQ(ResidualDive::LeaveOut(cuts, c.wanted, kept), c.expected);
    EXPECT_EQ(kept, c.kept);
    // The result is one whole tree: it measures on a sheet to the pieces it counts.
    const PackingInstance instance({SquarePiece(40, 2), SquarePiece(40, 1)}, {SquareStock(100, 1)}, 0);
    SheetPlan planned{0, 1, ResidualDive::LeaveOut(cuts, c.wanted, kept)};
    MeasureSheet(instance, planned);
    EXPECT_EQ(planned.UsedArea, 1600 * std::accumulate(c.kept.begin(), c.kept.end(), std::int64_t{0}));
  }
}

TEST(PlanReworkTest, TheCoverSearchFindsTheCheapestCoverWithinTheStock) {
  const PackingInstance instance({SquarePiece(5, 1), SquarePiece(5, 1)}, {SquareStock(10, 100)}, 0);
  // Sheets of 100: two As, two Bs, or one of each; every piece worth 50.
  const std::vector<CuttingStockLp::Pattern> patterns = {PatternOf({2, 0}), PatternOf({0, 2}), PatternOf({1, 1})};
  PatternRecombiner recombiner(instance, patterns, {50, 50});
  struct Case {
    const char* name;
    std::vector<std::int32_t> needed;
    std::int32_t sheets_on_hand;
    std::int64_t budget;
    std::vector<std::pair<std::size_t, std::int32_t>> expected;  // pattern, sheets
  };
  const std::vector<Case> cases = {
      {"one of each on one sheet", {1, 1}, 10, 1000, {{2, 1}}},
      {"three As and a B on two sheets", {3, 1}, 10, 1000, {{0, 1}, {2, 1}}},
      {"more than the stock on hand", {3, 1}, 1, 1000, {}},
      {"nothing cheaper than the budget", {1, 1}, 10, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PatternRecombiner::Take> cover = recombiner.Cover(c.needed, {c.sheets_on_hand}, c.budget, 10000);
    std::vector<std::pair<std::size_t, std::int32_t>> found;
    for (const PatternRecombiner::Take& take : cover) found.emplace_back(take.Pattern, take.Sheets);
    EXPECT_EQ(found, c.expected);
  }
}

// A job with several piece types of many copies each on two stock sizes, run long enough that most
// plans rework the best one by every way there is (covers, dives, the packer).
TEST(PlanReworkTest, LongRunsKeepValidPlansThatCutExactlyTheQuantities) {
  OptimizerJob job;
  MakeManyCopiesOnTwoStockSizes(job);
  const OptimizerRunSettings settings{.Seed = 5, .Threads = 2, .Iterations = 240, .Results = 3};
  const auto first = RunOptimizer(job, settings);
  ASSERT_FALSE(first.empty());
  for (const auto& item : first) {
    const SchemeCounts counts = CheckScheme(job, item.SchemeDescription);
    for (std::size_t p = 0; p < job.Outputs.size(); ++p) EXPECT_EQ(counts.Pieces[p], job.Piece(p).Quantity) << "piece " << p;
  }
  const auto second = RunOptimizer(job, settings);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].Value, second[i].Value);
    ASSERT_EQ(first[i].SchemeDescription.size(), second[i].SchemeDescription.size());
    for (std::size_t s = 0; s < first[i].SchemeDescription.size(); ++s) {
      EXPECT_EQ(first[i].SchemeDescription[s].Count, second[i].SchemeDescription[s].Count);
      EXPECT_EQ(static_cast<const OneCutDescriptions&>(first[i].SchemeDescription[s]),
                static_cast<const OneCutDescriptions&>(second[i].SchemeDescription[s]));
    }
  }
}
