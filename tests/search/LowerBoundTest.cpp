// The proven lower bound beside the optimizer's plans: never above the optimum of small jobs solved
// by an exhaustive search of the family, equal to it on jobs that tile a sheet, exact where doubles
// would round the bound up, and given only where it means something.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "search/optimizer/CutPlan.h"
#include "search/optimizer/LowerBound.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/RestValueTable.h"
#include "search/PlacementsByHand.h"
#include "search/StagedSplitByHand.h"

namespace {

constexpr std::chrono::milliseconds kTimeCap{5000};

PieceType Piece(std::int32_t width, std::int32_t height, std::int32_t demand, bool rotatable,
                std::int32_t maximum = 0) {
  PieceType piece;
  piece.Width = width;
  piece.Height = height;
  piece.Demand = demand;
  piece.Maximum = std::max(maximum, demand);
  piece.Rotatable = rotatable;
  return piece;
}

StockType Stock(std::int32_t width, std::int32_t height, std::int32_t edge_trim = 0, bool remnant = false) {
  StockType stock;
  stock.UsableWidth = width - edge_trim;
  stock.UsableHeight = height - edge_trim;
  stock.SheetArea = static_cast<std::int64_t>(width) * height;
  stock.Available = 1000;
  stock.Remnant = remnant;
  return stock;
}

using Counts = std::vector<std::int32_t>;  // per piece type, capped at its demand

// The least stock area (and sheets) of a complete plan, by an exhaustive search: every set of piece
// counts one sheet of each stock can hold in the family (a piece in the corner of a rest, the two
// remainders beside and below it in either cut order) under the instance's stage rules
// (SplitByHand; none by default), then the cheapest cover of the demand.
class ExhaustiveOptimum {
 public:
  explicit ExhaustiveOptimum(const PackingInstance& instance) : instance_(instance) {
    for (const PieceType& piece : instance.Pieces()) demand_.push_back(piece.Demand);
  }

  // The least stock area and, with it, the fewest sheets of a plan cutting every required piece.
  std::pair<std::int64_t, std::int64_t> Of() {
    for (const StockType& stock : instance_.Stocks())
      sheet_counts_.push_back(CountsOf(stock.UsableWidth, stock.UsableHeight, OpenStageByHand{}));
    return Cover(demand_);
  }

 private:
  Counts Capped(Counts counts) const {
    for (std::size_t t = 0; t < counts.size(); ++t) counts[t] = std::min(counts[t], demand_[t]);
    return counts;
  }

  const std::set<Counts>& CountsOf(std::int64_t width, std::int64_t height, OpenStageByHand open) {
    // Without a stage limit only a sheet's first cut is special.
    if (instance_.Rules().Stages == SawRules::kUnlimitedStages && open.Stage > 0) open = {1, false};
    const auto key = std::make_tuple(width, height, open.Stage, open.Vertical);
    if (const auto known = memo_.find(key); known != memo_.end()) return known->second;
    std::set<Counts> result{Counts(demand_.size(), 0)};
    if (width > 0 && height > 0) {
      ForEachPlacement(instance_, width, height, [&](std::size_t type, std::int64_t w, std::int64_t h,
                                                     bool vertical_first) {
        const StagedSplitByHand stages = SplitByHand(instance_.Rules(), open, width, height, w, h, vertical_first);
        if (!stages.Keeps) return;
        const RestSplit split = SplitRestAround(width, height, w, h, vertical_first, instance_.CutWidth());
        const std::set<Counts> nothing{Counts(demand_.size(), 0)};
        const std::set<Counts> side =
            stages.SideWaste ? nothing : CountsOf(split.SideWidth, split.SideHeight, stages.Side);
        const std::set<Counts> lower =
            stages.LowerWaste ? nothing : CountsOf(split.LowerWidth, split.LowerHeight, stages.Lower);
        for (const Counts& a : side) {
          for (const Counts& b : lower) {
            Counts sum(demand_.size());
            for (std::size_t t = 0; t < sum.size(); ++t) sum[t] = a[t] + b[t] + (t == type ? 1 : 0);
            result.insert(Capped(sum));
          }
        }
      });
    }
    return memo_[key] = result;
  }

  std::pair<std::int64_t, std::int64_t> Cover(const Counts& left) {
    if (std::all_of(left.begin(), left.end(), [](std::int32_t n) { return n == 0; })) return {0, 0};
    if (const auto known = covers_.find(left); known != covers_.end()) return known->second;
    std::pair<std::int64_t, std::int64_t> best{INT64_MAX, INT64_MAX};
    for (std::size_t s = 0; s < sheet_counts_.size(); ++s) {
      for (const Counts& counts : sheet_counts_[s]) {
        Counts rest(left.size());
        bool progress = false;
        for (std::size_t t = 0; t < rest.size(); ++t) {
          rest[t] = std::max(0, left[t] - counts[t]);
          progress = progress || rest[t] < left[t];
        }
        if (!progress) continue;
        const auto tail = Cover(rest);
        if (tail.first == INT64_MAX) continue;
        best = std::min(best, {tail.first + instance_.Stocks()[s].SheetArea, tail.second + 1});
      }
    }
    return covers_[left] = best;
  }

  const PackingInstance& instance_;
  Counts demand_;
  std::map<std::tuple<std::int64_t, std::int64_t, std::int32_t, bool>, std::set<Counts>> memo_;
  std::vector<std::set<Counts>> sheet_counts_;
  std::map<Counts, std::pair<std::int64_t, std::int64_t>> covers_;
};

}  // namespace

TEST(LowerBoundTest, NeverPassesTheOptimumOfSmallJobs) {
  std::int32_t proven = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<PieceType> pieces;
    const int types = between(1, 3);
    for (int t = 0; t < types; ++t)
      pieces.push_back(Piece(between(3, 14), between(3, 14), between(1, 4), between(0, 1) == 1));
    // Now and then a piece that is never required but may fill a gap (and shape a tree).
    if (between(0, 3) == 0) pieces.push_back(Piece(between(2, 6), between(2, 6), 0, true, 3));
    std::vector<StockType> stocks{Stock(between(15, 24), between(15, 24), between(0, 2))};
    if (between(0, 2) == 0) stocks.push_back(Stock(between(12, 28), between(12, 28), between(0, 2)));
    const PackingInstance instance(pieces, stocks, between(0, 2));

    const LowerBound bound = LowerBoundOf(instance, kTimeCap);
    ExhaustiveOptimum exhaustive(instance);
    const auto [area, sheets] = exhaustive.Of();
    if (area == INT64_MAX) {
      // Some required piece fits no stock.
      EXPECT_EQ(bound.Source, LowerBound::Kind::None);
      continue;
    }
    ASSERT_EQ(bound.Source, LowerBound::Kind::Relaxation);
    EXPECT_LE(bound.StockArea, area);
    if (stocks.size() == 1) {
      EXPECT_TRUE(bound.OneSize);
      EXPECT_LE(bound.Sheets, sheets);
      proven += bound.Sheets == sheets ? 1 : 0;
    }
    // The bound kept is the larger one: never below the area bound.
    const std::optional<ValueBound> area_only = AreaBoundOf(instance);
    ASSERT_TRUE(area_only.has_value());
    EXPECT_GE(bound.StockArea, area_only->StockArea);
  }
  // The bound is tight on most of these jobs; were it always 0 the cases above would prove little.
  EXPECT_GT(proven, 20);
}

// Under saw rules the bound follows them (its table ignores only the least waste strip): never above
// the optimum of the plans that keep the rules, never below the bound without them, and above it
// where the rules cost a sheet.
TEST(LowerBoundTest, UnderSawRulesNeverPassesTheOptimumOfThePlansThatKeepThem) {
  std::int32_t compared = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    SawRules rules;
    rules.Stages = between(0, 3) == 0 ? SawRules::kUnlimitedStages : between(2, 3);
    rules.TrimCutAllowed = between(0, 1) == 0;
    rules.FirstCut = static_cast<FirstCutSide>(between(0, 2));
    rules.MinWasteStrip = between(0, 2) == 0 ? between(1, 3) : 0;
    SCOPED_TRACE("seed " + std::to_string(seed) + ": stages " + std::to_string(rules.Stages) +
                 (rules.TrimCutAllowed ? ", trim cuts" : ", no trim cuts") + ", first cut " +
                 std::to_string(static_cast<int>(rules.FirstCut)));
    std::vector<PieceType> pieces;
    const int types = between(1, 3);
    for (int t = 0; t < types; ++t)
      pieces.push_back(Piece(between(3, 12), between(3, 12), between(1, 4), between(0, 1) == 1));
    std::vector<StockType> stocks{Stock(between(15, 22), between(12, 22), between(0, 2))};
    const std::int32_t cut_width = between(0, 2);
    const PackingInstance ruled(pieces, stocks, cut_width, rules);
    const PackingInstance free(pieces, stocks, cut_width);

    const LowerBound bound = LowerBoundOf(ruled, kTimeCap);
    ExhaustiveOptimum exhaustive(ruled);
    const auto [area, sheets] = exhaustive.Of();
    if (area == INT64_MAX) {
      // No tree that keeps the rules holds some required piece (or none fits at all).
      continue;
    }
    ASSERT_EQ(bound.Source, LowerBound::Kind::Relaxation);
    EXPECT_LE(bound.StockArea, area);
    EXPECT_LE(bound.Sheets, sheets);
    EXPECT_GE(bound.Sheets, LowerBoundOf(free, kTimeCap).Sheets);
    ++compared;
  }
  // Most jobs have a plan under their rules; were none compared the cases above would prove little.
  EXPECT_GT(compared, 30);

  // Five pieces that fill a sheet only in a tree of four stages (SawRulesTest): one sheet without
  // rules, two for a three-stage saw, with trim cuts or without.
  const std::vector<PieceType> turning = {Piece(40, 100, 1, false), Piece(60, 30, 1, false), Piece(25, 70, 1, false),
                                          Piece(35, 30, 1, false), Piece(35, 40, 1, false)};
  EXPECT_EQ(LowerBoundOf(PackingInstance(turning, {Stock(100, 100)}, 0), kTimeCap).Sheets, 1);
  for (const bool trim : {true, false}) {
    SawRules three_stages;
    three_stages.Stages = 3;
    three_stages.TrimCutAllowed = trim;
    const LowerBound bound = LowerBoundOf(PackingInstance(turning, {Stock(100, 100)}, 0, three_stages), kTimeCap);
    EXPECT_EQ(bound.Source, LowerBound::Kind::Relaxation);
    EXPECT_EQ(bound.Sheets, 2) << (trim ? "trim cuts" : "no trim cuts");
  }
}

TEST(LowerBoundTest, MeetsThePlanOfJobsThatTileTheSheet) {
  struct Case {
    std::vector<PieceType> pieces;
    std::vector<StockType> stocks;
    std::int32_t cut_width;
    bool one_size;
    std::int64_t sheets, stock_area;
  };
  const std::vector<Case> cases = {
      // 8 quarters of a sheet: 2 sheets.
      {{Piece(50, 50, 8, false)}, {Stock(100, 100)}, 0, true, 2, 20000},
      // Halves and quarters with a kerf and an edge trim: 2 + 4 pieces on 2 sheets exactly.
      {{Piece(100, 49, 2, true), Piece(49, 49, 4, false)}, {Stock(102, 102, 2)}, 2, true, 2, 2 * 102 * 102},
      // Two sizes: 3 pieces of 30 x 20 fill the 90 x 20 sheet, and the 60 x 60 one cannot beat it.
      {{Piece(30, 20, 3, false)}, {Stock(90, 20), Stock(60, 60)}, 0, false, 0, 1800},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    const PackingInstance instance(c.pieces, c.stocks, c.cut_width);
    const LowerBound bound = LowerBoundOf(instance, kTimeCap);
    EXPECT_EQ(bound.Source, LowerBound::Kind::Relaxation);
    EXPECT_TRUE(bound.Converged);
    EXPECT_EQ(bound.OneSize, c.one_size);
    EXPECT_EQ(bound.Sheets, c.sheets);
    EXPECT_EQ(bound.StockArea, c.stock_area);
    const std::int64_t piece_area = instance.DemandArea();
    ASSERT_TRUE(bound.OffcutHundredths.has_value());
    EXPECT_EQ(*bound.OffcutHundredths, (c.stock_area - piece_area) * 10000 / c.stock_area);
  }
}

TEST(LowerBoundTest, IsExactWhereDoublesWouldRoundItUp) {
  // Ten 1 x 1 pieces fill a 10 x 1 sheet; 30 of them take 3 sheets. With every piece worth 0.1,
  // the sums in doubles make the demand's value 3.0000000000000013 and a sheet's 0.9999999999999999:
  // their quotient rounds up to 4 sheets, above the optimum.
  const PackingInstance instance({Piece(1, 1, 30, false)}, {Stock(10, 1)}, 0);
  double demand_value = 0;
  for (int i = 0; i < 30; ++i) demand_value += 0.1;
  double sheet_value = 0;
  for (int i = 0; i < 10; ++i) sheet_value += 0.1;
  ASSERT_EQ(std::ceil(demand_value / sheet_value), 4);  // the trap is real

  const std::optional<ValueBound> bound = RelaxationBoundOf(instance, {0.1});
  ASSERT_TRUE(bound.has_value());
  EXPECT_EQ(bound->Sheets, 3);
  EXPECT_EQ(bound->StockArea, 30);
}

TEST(LowerBoundTest, IntegerBoundStaysBelowTheBoundInDoubles) {
  // Random piece values: the exact bound never passes what the same values give in doubles (up to
  // the doubles' roundings), so scaling to integers loses nothing that matters.
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<PieceType> pieces;
    for (int t = between(1, 4); t > 0; --t)
      pieces.push_back(Piece(between(3, 40), between(3, 40), between(1, 50), true));
    const PackingInstance instance(pieces, {Stock(between(60, 120), between(60, 120), between(0, 3))},
                                   between(0, 3));
    std::vector<double> values;
    double demand_value = 0;
    for (const PieceType& piece : instance.Pieces()) {
      values.push_back(static_cast<double>(piece.Area) * between(50, 150) / 97.0);
      demand_value += values.back() * piece.Demand;
    }
    RestValueTable table;
    ASSERT_TRUE(table.Build(instance, values, std::vector<bool>(values.size(), true)));
    const StockType& stock = instance.Stocks().front();
    const double sheets_in_doubles = demand_value / table.ValueOf(stock.UsableWidth, stock.UsableHeight);
    const std::optional<ValueBound> bound = RelaxationBoundOf(instance, values);
    ASSERT_TRUE(bound.has_value());
    EXPECT_LE(bound->Sheets, std::ceil(sheets_in_doubles * (1 + 1e-12)));
    EXPECT_GE(bound->Sheets, std::ceil(sheets_in_doubles * (1 - 1e-9)));
  }
}

TEST(LowerBoundTest, GivesOnlyTheBoundsThatHold) {
  SawRules three_stages;
  three_stages.Stages = 3;
  struct Case {
    const char* name;
    PackingInstance instance;
    LowerBound::Kind kind;
    bool offcuts;
  };
  const std::vector<Case> cases = {
      {"a required piece fits no stock",
       PackingInstance({Piece(10, 10, 1, false), Piece(30, 5, 1, false)}, {Stock(20, 20)}, 0),
       LowerBound::Kind::None, false},
      {"a turn lets it fit", PackingInstance({Piece(5, 30, 2, true)}, {Stock(40, 20)}, 0),
       LowerBound::Kind::Relaxation, true},
      {"remnants in the stock",
       PackingInstance({Piece(10, 10, 1, false)}, {Stock(20, 20), Stock(15, 15, 0, true)}, 0),
       LowerBound::Kind::None, false},
      {"nothing required", PackingInstance({Piece(10, 10, 0, false, 3)}, {Stock(20, 20)}, 0),
       LowerBound::Kind::None, false},
      {"saw rules: the relaxation follows them",
       PackingInstance({Piece(10, 10, 5, false)}, {Stock(20, 20)}, 0, three_stages), LowerBound::Kind::Relaxation,
       true},
      {"a sheet too large for the tables: the area bound alone",
       PackingInstance({Piece(10, 10, 5, false)}, {Stock(200000, 20)}, 0, three_stages), LowerBound::Kind::Area,
       true},
      {"extras may lower the off-cuts", PackingInstance({Piece(10, 10, 5, false, 8)}, {Stock(20, 20)}, 0),
       LowerBound::Kind::Relaxation, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LowerBound bound = LowerBoundOf(c.instance, kTimeCap);
    EXPECT_EQ(bound.Source, c.kind);
    EXPECT_EQ(bound.OffcutHundredths.has_value(), c.offcuts);
    if (c.kind == LowerBound::Kind::Area) {
      // 500 of piece area in one sheet.
      EXPECT_EQ(bound.Sheets, 1);
      EXPECT_EQ(bound.StockArea, 4'000'000);
    }
  }
}

TEST(LowerBoundTest, HoldsWhenTheRelaxationIsCutShort) {
  // No time at all for the relaxation: whatever it reached (nothing, or some duals), the bound is
  // labelled for what it is and stays at most the optimum: one 16 x 16 piece to a 30 x 30 sheet,
  // 3 sheets for 3 pieces, where their area alone asks for 1.
  const PackingInstance instance({Piece(16, 16, 3, false)}, {Stock(30, 30)}, 0);
  const LowerBound bound = LowerBoundOf(instance, std::chrono::milliseconds(0));
  EXPECT_NE(bound.Source, LowerBound::Kind::None);
  if (bound.Source == LowerBound::Kind::Area) {
    EXPECT_EQ(bound.Sheets, 1);
  }
  EXPECT_LE(bound.Sheets, 3);
  EXPECT_GE(bound.Sheets, 1);
  // Given the time, the relaxation proves the 3 sheets.
  EXPECT_EQ(LowerBoundOf(instance, kTimeCap).Sheets, 3);
}
