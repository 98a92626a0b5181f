// The integer search over known patterns: the cheapest cover in whole sheets, within the stock on
// hand and the stock types allowed, strictly cheaper than the budget, or none.
#include <gtest/gtest.h>

#include <atomic>

#include "search/optimizer/PatternProgram.h"

namespace {

StockType Stock(std::int32_t width, std::int32_t height) {
  StockType stock;
  stock.UsableWidth = width;
  stock.UsableHeight = height;
  stock.SheetArea = static_cast<std::int64_t>(width) * height;
  stock.Available = 100;
  return stock;
}

PieceType Piece(std::int32_t demand) {
  PieceType piece;
  piece.Width = 5;
  piece.Height = 5;
  piece.Demand = demand;
  return piece;
}

CuttingStockLp::Pattern PatternOf(std::int32_t stock, std::vector<std::int32_t> pieces) {
  CuttingStockLp::Pattern pattern;
  pattern.Stock = stock;
  pattern.Pieces = std::move(pieces);
  return pattern;
}

}  // namespace

TEST(PatternProgramTest, FindsTheCheapestCoverWithinTheStockAndTheBudget) {
  // Two piece types A and B; a 10×10 sheet (area 100) holds four pieces, a 6×10 sheet (area 60)
  // two, so the large sheets are cheaper per piece and the small ones cheaper for the last two.
  const PackingInstance instance({Piece(1), Piece(1)}, {Stock(10, 10), Stock(6, 10)}, 0);
  const std::vector<CuttingStockLp::Pattern> patterns = {
      PatternOf(0, {4, 0}), PatternOf(0, {0, 4}), PatternOf(0, {2, 2}),
      PatternOf(1, {2, 0}), PatternOf(1, {0, 2}), PatternOf(1, {1, 1})};
  struct Case {
    const char* name;
    std::vector<std::int32_t> needed;
    std::vector<std::int32_t> stock_left;
    std::vector<std::int32_t> stocks;
    std::int64_t budget;
    std::int64_t expected_area;  // 0: no cover
  };
  const std::vector<Case> cases = {
      {"a large sheet and a small one", {5, 1}, {100, 100}, {0, 1}, 10000, 160},
      {"one large sheet on hand", {4, 4}, {1, 100}, {0, 1}, 10000, 220},
      {"large sheets only allowed", {5, 1}, {100, 100}, {0}, 10000, 200},
      {"nothing cheaper than the budget", {5, 1}, {100, 100}, {0, 1}, 160, 0},
      {"just cheaper than the budget", {5, 1}, {100, 100}, {0, 1}, 161, 160},
      {"not enough stock", {9, 0}, {1, 2}, {0, 1}, 10000, 0},
      {"nothing needed", {0, 0}, {100, 100}, {0, 1}, 10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PatternProgram program(instance, patterns);
    const std::vector<PatternRecombiner::Take> cover = program.Cover(c.needed, c.stock_left, c.stocks, c.budget, 10000);
    std::int64_t area = 0;
    std::vector<std::int32_t> cut(2, 0);
    std::vector<std::int32_t> sheets(2, 0);
    for (const PatternRecombiner::Take& take : cover) {
      const CuttingStockLp::Pattern& pattern = patterns[take.Pattern];
      EXPECT_GT(take.Sheets, 0);
      area += instance.Stocks()[static_cast<std::size_t>(pattern.Stock)].SheetArea * take.Sheets;
      sheets[static_cast<std::size_t>(pattern.Stock)] += take.Sheets;
      for (std::size_t type = 0; type < cut.size(); ++type) cut[type] += pattern.Pieces[type] * take.Sheets;
    }
    EXPECT_EQ(area, c.expected_area);
    if (cover.empty()) continue;
    for (std::size_t type = 0; type < cut.size(); ++type) EXPECT_GE(cut[type], c.needed[type]) << "type " << type;
    for (std::size_t stock = 0; stock < sheets.size(); ++stock) {
      EXPECT_LE(sheets[stock], c.stock_left[stock]) << "stock " << stock;
      const bool allowed = std::find(c.stocks.begin(), c.stocks.end(), static_cast<std::int32_t>(stock)) != c.stocks.end();
      if (!allowed) {
        EXPECT_EQ(sheets[stock], 0) << "stock " << stock;
      }
    }
  }
}
