// The optimizer under the saw's rules: over many random jobs every sheet of every kept plan, rebuilt
// by the engine, needs no more stages than the limit (CountCutStages, trim cuts free when allowed),
// runs its first stage along the side asked for (CutsAlong) and, by a walk of its own, leaves no
// strip of waste narrower than the least one; and a job whose one-sheet plan needs four stages gets
// two sheets from a three-stage saw.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "engine/CutStages.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/SawRules.h"
#include "search/OptimizerTestSupport.h"

namespace {

std::string Describe(const SawRules& rules) {
  const char* sides[] = {"any", "length", "width"};
  return "stages " + std::to_string(rules.Stages) + (rules.TrimCutAllowed ? " trim" : " no trim") + ", first " +
         sides[static_cast<int>(rules.FirstCut)] + ", least waste " + std::to_string(rules.MinWasteStrip);
}

// The narrowest waste strip the tree below root leaves beyond a made cut, 0 excepted; none found
// answers a large number. A remainder is waste when the rebuilt tree has no rest with a piece there.
std::int64_t NarrowestWasteStrip(const PaperRest& root, std::int32_t cut_width) {
  std::int64_t narrowest = std::numeric_limits<std::int64_t>::max();
  WalkRests(root, [&narrowest, cut_width](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    const FormatRectangle placed = rest.PlacedRect();
    const auto waste = [](const std::unique_ptr<PaperRest>& child) { return !child || child->Piece == nullptr; };
    // Right of the piece and below it, whichever cut comes first: the strip across the cut.
    const std::int64_t beside = std::int64_t{rest.Size.Width} - placed.Width - cut_width;
    const std::int64_t below = std::int64_t{rest.Size.Height} - placed.Height - cut_width;
    if (rest.Size.Width > placed.Width && waste(rest.SideRest) && beside != 0) narrowest = std::min(narrowest, beside);
    if (rest.Size.Height > placed.Height && waste(rest.LowerRest) && below != 0) narrowest = std::min(narrowest, below);
    return true;
  });
  return narrowest;
}

// Every sheet of scheme rebuilt and held against rules; answers the sheets checked.
std::int64_t ExpectSheetsKeep(const OptimizerJob& job, const ShortSchemeDescription& scheme, const SawRules& rules) {
  ScopedCutWidth cut_width(job.CutWidth);
  std::int64_t sheets = 0;
  for (const ShortPaperDescription& description : scheme) {
    Paper paper;
    paper.Rebuild(description);
    ExpectValidSheet(paper, job.CutWidth);
    if (!paper.Root) continue;
    ++sheets;
    const CutStages stages = CountCutStages(paper.Root.get());
    if (rules.Stages != SawRules::kUnlimitedStages) {
      EXPECT_LE(rules.TrimCutAllowed ? stages.StagesTrimFree : stages.Stages, rules.Stages)
          << "stages " << stages.Stages << ", trims free " << stages.StagesTrimFree;
    }
    const SheetSide side = CutsAlong(stages.FirstStage, paper.Format->Rect);
    if (rules.FirstCut == FirstCutSide::Length) {
      EXPECT_TRUE(side == SheetSide::Length || side == SheetSide::Both || side == SheetSide::None)
          << "first stage not along the length of " << paper.Format->Rect.Text();
    } else if (rules.FirstCut == FirstCutSide::Width) {
      EXPECT_TRUE(side == SheetSide::Width || side == SheetSide::Both || side == SheetSide::None)
          << "first stage not along the width of " << paper.Format->Rect.Text();
    }
    if (rules.MinWasteStrip > 0) {
      EXPECT_GE(NarrowestWasteStrip(*paper.Root, job.CutWidth), rules.MinWasteStrip);
    }
  }
  return sheets;
}

}  // namespace

TEST(SawRulesTest, EveryPlannedSheetKeepsTheRules) {
  std::int64_t sheets_checked = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    OptimizerJob job;
    job.CutWidth = between(0, 1) == 0 ? 0 : between(1, 6);
    const std::int32_t edge_trim = between(0, 1) == 0 ? 0 : between(1, 10);
    // Landscape, portrait and square sheets, and now and then a remnant.
    const std::int32_t stock_types = between(1, 2);
    for (std::int32_t stock = 0; stock < stock_types; ++stock) {
      const std::int32_t width = between(4, 12) * 50;
      const std::int32_t height = between(0, 3) == 0 ? width : between(4, 12) * 50;
      job.AddStock(width, height, 40, edge_trim);
    }
    if (between(0, 3) == 0) job.AddStock(between(150, 300), between(150, 300), 2, 0, true, true);
    const bool rotation = between(0, 1) == 0;
    const std::int32_t piece_types = between(3, 7);
    for (std::int32_t piece = 0; piece < piece_types; ++piece) {
      const std::int32_t quantity = between(1, 6);
      job.AddPiece(between(20, 190), between(20, 190), quantity, rotation && between(0, 3) != 0, quantity + 2);
    }
    SawRules rules;
    rules.Stages = between(0, 3) == 0 ? SawRules::kUnlimitedStages : between(2, 4);
    rules.TrimCutAllowed = between(0, 1) == 0;
    rules.FirstCut = static_cast<FirstCutSide>(between(0, 2));
    rules.MinWasteStrip = between(0, 1) == 0 ? 0 : between(1, 25);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Describe(rules) + ", cut width " +
                 std::to_string(job.CutWidth) + (rotation ? ", rotation" : ""));
    OptimizerRunSettings settings;
    settings.Seed = seed;
    settings.Iterations = 6;
    settings.PostProcessing = between(0, 1) == 0;
    settings.Saw = rules;
    for (const SchemeOptimizer::OptimizedItem& item : RunOptimizer(job, settings)) {
      sheets_checked += ExpectSheetsKeep(job, item.SchemeDescription, rules);
    }
  }
  EXPECT_GT(sheets_checked, 30);
}

// The pieces fill a 100 x 100 sheet exactly only in a tree that turns four times:
//   +----------+------+
//   |    a     |      |   1: vertical right of a's column      stage 1
//   +----+--+--+  f   |   2: horizontal below a                stage 2
//   | b  |  g  |      |   3: vertical right of b               stage 3
//   +----+     |      |   4: horizontal between b and h        stage 4
//   | h  |     |      |
//   +----+-----+------+
// Without a limit one sheet takes them all; a three-stage saw needs two.
TEST(SawRulesTest, AStageLimitChangesThePlan) {
  OptimizerJob job;
  job.AddStock(100, 100, 5);
  job.AddPiece(40, 100, 1, false);  // f
  job.AddPiece(60, 30, 1, false);   // a
  job.AddPiece(25, 70, 1, false);   // g
  job.AddPiece(35, 30, 1, false);   // b
  job.AddPiece(35, 40, 1, false);   // h
  OptimizerRunSettings settings;
  settings.Iterations = 4;
  settings.Results = 1;

  const SchemeOptimizer::OptimizedItems free = RunOptimizer(job, settings);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0].SheetCount, 1);
  {
    ScopedCutWidth cut_width(0);
    Paper paper;
    paper.Rebuild(free[0].SchemeDescription.front());
    EXPECT_EQ(CountCutStages(paper.Root.get()).StagesTrimFree, 4);
  }

  for (const bool trim : {true, false}) {
    SCOPED_TRACE(trim ? "trim cuts allowed" : "no trim cuts");
    settings.Saw.Stages = 3;
    settings.Saw.TrimCutAllowed = trim;
    const SchemeOptimizer::OptimizedItems limited = RunOptimizer(job, settings);
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_EQ(limited[0].SheetCount, 2);
    EXPECT_EQ(limited[0].Result.NormShortfall, 0);
    ExpectSheetsKeep(job, limited[0].SchemeDescription, settings.Saw);
  }
}

// Long runs under rules: after the first plans the first worker also plans the whole job from the
// patterns it knows (the relaxation's that keep the rules and its best plans' sheets), trimmed where
// a pattern holds more than is needed; every sheet of every kept plan still keeps the rules.
TEST(SawRulesTest, LongRunsKeepTheRules) {
  OptimizerJob job;
  MakeManyCopiesOnTwoStockSizes(job);
  SawRules two_stages;
  two_stages.Stages = 2;
  SawRules strict;
  strict.Stages = 3;
  strict.TrimCutAllowed = false;
  strict.FirstCut = FirstCutSide::Length;
  strict.MinWasteStrip = 5;
  for (const SawRules& rules : {two_stages, strict}) {
    SCOPED_TRACE(Describe(rules));
    OptimizerRunSettings settings{.Seed = 3, .Threads = 1, .Iterations = 240, .Results = 3};
    settings.Saw = rules;
    const SchemeOptimizer::OptimizedItems items = RunOptimizer(job, settings);
    ASSERT_FALSE(items.empty());
    for (const SchemeOptimizer::OptimizedItem& item : items) {
      EXPECT_EQ(item.Result.NormShortfall, 0);
      ExpectSheetsKeep(job, item.SchemeDescription, rules);
    }
  }
}
