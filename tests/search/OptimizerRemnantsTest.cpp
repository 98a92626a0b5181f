// Remnants on the rack: the ranking puts full-sheet area first and used remnant area second in a
// job with remnants (and leaves other jobs as they were); the optimizer cuts from a remnant what
// fits it, never at the price of full-sheet area, and a remnant that fits nothing changes nothing.
#include <gtest/gtest.h>

#include <random>

#include "OptimizerTestSupport.h"
#include "engine/RemnantUse.h"
#include "search/optimizer/CutPlan.h"

namespace {

// Full-sheet area of a found scheme: its sheets whose stock is no remnant.
std::int64_t FullSheetArea(const OptimizerJob& job, const SchemeCounts& counts) {
  std::int64_t area = 0;
  for (std::size_t i = 0; i < job.Inputs.size(); ++i) {
    if (!job.Stock(i).Remnant) area += counts.Sheets[i] * static_cast<std::int64_t>(job.Stock(i).Rect.Area());
  }
  return area;
}

// A random small job on plenty of full sheets (so that everything is cut), with remnants when
// remnants is true; the same seed gives the same full sheets and pieces either way.
void MakeJobWithRemnants(OptimizerJob& job, std::uint32_t seed, bool remnants) {
  std::mt19937 random(seed);
  const auto between = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  job.CutWidth = between(0, 1) == 0 ? 0 : between(1, 5);
  const int stocks = between(1, 2);
  for (int s = 0; s < stocks; ++s) job.AddStock(between(500, 900), between(500, 900), 100, between(0, 8));
  const int pieces = between(1, 6);
  for (int p = 0; p < pieces; ++p)
    job.AddPiece(between(40, 350), between(40, 350), between(1, 6), between(0, 2) != 0);
  const int remnant_kinds = between(1, 3);
  for (int r = 0; r < remnant_kinds; ++r) {
    const int width = between(80, 500);
    const int height = between(80, 500);
    const int quantity = between(1, 3);
    if (remnants) job.AddStock(width, height, quantity, 0, true, true);
  }
}

}  // namespace

TEST(PlanScoreTest, RemnantsRankRightAfterTheUncutArea) {
  // Scores of one job: uncut, used, sheet area (remnants included), remnant area.
  const auto score = [](std::int64_t shortfall, std::int64_t used, std::int64_t sheet, std::int64_t remnant,
                        bool remnants_first) {
    PlanScore result;
    result.Shortfall = shortfall;
    result.UsedArea = used;
    result.SheetArea = sheet;
    result.RemnantArea = remnant;
    result.Sheets = 1;
    result.RemnantsFirst = remnants_first;
    return result;
  };
  struct Case {
    const char* name;
    PlanScore better, worse;
  };
  const std::vector<Case> cases = {
      // Without remnants the fill ratio still beats the sheet area (extra pieces on a further sheet).
      {"no remnants: the fill ratio decides", score(0, 90, 100, 0, false), score(0, 40, 50, 0, false)},
      // A remnant is never bought with full-sheet area, however well it fills.
      {"less full-sheet area beats a remnant", score(0, 40, 50, 0, true), score(0, 50, 90, 30, true)},
      // On the same full sheets, the plan that uses up more remnant area wins despite its off-cuts.
      {"same full sheets: more remnant area", score(0, 40, 80, 30, true), score(0, 40, 50, 0, true)},
      {"same full and remnant area: the fill ratio", score(0, 45, 80, 30, true), score(0, 40, 80, 30, true)},
      // Cutting what is asked stays first.
      {"the uncut area first", score(0, 50, 200, 0, true), score(10, 40, 50, 20, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.better.BetterThan(c.worse));
    EXPECT_FALSE(c.worse.BetterThan(c.better));
  }
}

TEST(OptimizerRemnantsTest, WhatFitsARemnantIsCutFromIt) {
  struct Case {
    const char* name;
    std::int32_t pieces;  // of 400 x 300
    std::int32_t remnant_width, remnant_height;
    std::vector<std::int64_t> sheets;  // full sheet, remnant
  };
  const std::vector<Case> cases = {
      // The remnant holds exactly the one piece: no full sheet is needed.
      {"one piece, a remnant of its size", 1, 400, 300, {0, 1}},
      {"one piece, a remnant that holds it turned", 1, 300, 400, {0, 1}},
      // The full sheet is needed anyway; the remnant still takes a piece off it.
      {"two pieces, a remnant for one", 2, 400, 300, {1, 1}},
      // A remnant that holds no piece is left on the rack.
      {"a remnant too small", 1, 399, 300, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptimizerJob job;
    job.AddStock(1000, 1000, 10);
    job.AddStock(c.remnant_width, c.remnant_height, 1, 0, true, true);
    job.AddPiece(400, 300, c.pieces);
    const auto items = RunOptimizer(job, {.Iterations = 4});
    ASSERT_FALSE(items.empty());
    const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
    EXPECT_EQ(counts.Sheets, c.sheets);
    EXPECT_EQ(counts.Pieces[0], c.pieces);
    EXPECT_EQ(items.front().RemnantSheetCount, c.sheets[1]);
    EXPECT_EQ(items.front().RemnantArea, c.sheets[1] * c.remnant_width * c.remnant_height);
    Scheme scheme;
    scheme.Rebuild(items.front().SchemeDescription);
    EXPECT_EQ(RemnantUseOf(scheme).Sheets, c.sheets[1]);
  }
}

TEST(OptimizerRemnantsTest, ARemnantNeverCostsFullSheetArea) {
  // Pieces that fill two full sheets exactly; the remnant holds one piece, so cutting from it
  // saves no full sheet: the plan still takes exactly two, and never a third.
  OptimizerJob job;
  job.AddStock(1000, 1000, 10);
  job.AddStock(600, 600, 1, 0, true, true);
  job.AddPiece(500, 500, 8, false);
  const auto items = RunOptimizer(job, {.Iterations = 6});
  ASSERT_FALSE(items.empty());
  const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
  EXPECT_EQ(counts.Pieces[0], 8);
  EXPECT_EQ(counts.Sheets, (std::vector<std::int64_t>{2, 1}));
}

TEST(OptimizerRemnantsTest, TheLargerOfTwoRemnantsIsUsedUp) {
  OptimizerJob job;
  job.AddStock(1000, 1000, 10);
  job.AddStock(450, 350, 1, 0, true, true);
  job.AddStock(700, 500, 1, 0, true, true);
  job.AddPiece(400, 300, 1);
  const auto items = RunOptimizer(job, {.Iterations = 4});
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(CheckScheme(job, items.front().SchemeDescription).Sheets, (std::vector<std::int64_t>{0, 0, 1}));
}

TEST(OptimizerRemnantsTest, RemnantsCutWhatTheFullSheetsCannot) {
  struct Case {
    const char* name;
    std::int32_t full_sheets;          // of 500 x 500
    std::int32_t remnants;             // of 520 x 510
    std::vector<std::int64_t> sheets;  // full sheet, remnant
  };
  const std::vector<Case> cases = {
      // One full sheet for two pieces of its size: the second comes from a remnant.
      {"too few full sheets", 1, 1, {1, 1}},
      // Remnants alone on the rack.
      {"no full sheet", 0, 2, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptimizerJob job;
    job.AddStock(500, 500, c.full_sheets);
    job.AddStock(520, 510, c.remnants, 0, true, true);
    job.AddPiece(500, 500, 2);
    const auto items = RunOptimizer(job, {.Iterations = 4});
    ASSERT_FALSE(items.empty());
    const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
    EXPECT_EQ(counts.Pieces[0], 2);
    EXPECT_EQ(counts.Sheets, c.sheets);
    EXPECT_EQ(items.front().Result.NormShortfall, 0);
  }
}

TEST(OptimizerRemnantsTest, RandomJobsNeverUseMoreFullSheetAreaThanWithoutRemnants) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("job seed " + std::to_string(seed));
    OptimizerJob with, without;
    MakeJobWithRemnants(with, seed, true);
    MakeJobWithRemnants(without, seed, false);
    const OptimizerRunSettings settings{.Seed = seed, .Threads = 2, .Iterations = 6};
    const auto with_items = RunOptimizer(with, settings);
    const auto without_items = RunOptimizer(without, settings);
    ASSERT_FALSE(with_items.empty());
    ASSERT_FALSE(without_items.empty());
    for (const auto& item : with_items) {
      const SchemeCounts counts = CheckScheme(with, item.SchemeDescription);
      for (std::size_t i = 0; i < with.Outputs.size(); ++i)
        EXPECT_EQ(counts.Pieces[i], with.Piece(i).Quantity);
    }
    const std::int64_t with_area =
        FullSheetArea(with, CheckScheme(with, with_items.front().SchemeDescription));
    const std::int64_t without_area =
        FullSheetArea(without, CheckScheme(without, without_items.front().SchemeDescription));
    EXPECT_LE(with_area, without_area);
  }
}

TEST(OptimizerRemnantsTest, ARemnantThatFitsNothingLeavesThePlansAsTheyWere) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("job seed " + std::to_string(seed));
    OptimizerJob job;
    MakeJobWithRemnants(job, seed, false);
    // Smaller than every piece; on hand in the second run only.
    InFormat* remnant = job.AddStock(30, 30, 0, 0, true, true);
    const OptimizerRunSettings settings{.Seed = seed, .Threads = 2, .Iterations = 8};
    const auto before = RunOptimizer(job, settings);
    remnant->Quantity = 1;
    const auto after = RunOptimizer(job, settings);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      // Record for record: the descriptions' own comparison looks at the totals only.
      const ShortSchemeDescription& was = before[i].SchemeDescription;
      const ShortSchemeDescription& is = after[i].SchemeDescription;
      ASSERT_EQ(was.size(), is.size());
      for (std::size_t sheet = 0; sheet < was.size(); ++sheet) {
        EXPECT_EQ(was[sheet].Format, is[sheet].Format);
        EXPECT_EQ(was[sheet].Count, is[sheet].Count);
        EXPECT_EQ(was[sheet].Cuts(), is[sheet].Cuts());
      }
      EXPECT_EQ(after[i].RemnantSheetCount, 0);
    }
  }
}
