// Filling one sheet at random: which pieces may go where, the order of the random draws, the
// threshold, and that the quantities are unchanged afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "EngineTestSupport.h"

namespace {

SheetGenerationParams Params(long double min_fill_ratio = 0, bool use_nonselected = false) {
  SheetGenerationParams params;
  params.MinFillRatio = min_fill_ratio;
  params.UseNonselectedOutputs = use_nonselected;
  return params;
}

ObjectReference Ref(const GeneralFormat* format) { return ReferenceTo(format->Source); }

TEST(SheetFillTest, DrawsCutOrderThenPieceThenSideSubtreeBeforeLowerSubtree) {
  // 100 x 100, cut width 0, A 50 x 50 and B 50 x 30 (neither may turn):
  //
  //   +----+----+     root B (vertical first), side rest A (horizontal first) with A below it,
  //   | B  | A  |     lower rest B (vertical first) with B below it; the 50 x 10 strip left
  //   +----+    |     at the bottom takes nothing.
  //   | B  +----+
  //   +----+ A  |
  //   | B  |    |
  //   +----+----+
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(100, 100, 1));
  OutFormat* a = set.AddOut(MakeOut(50, 50, 4, false));
  OutFormat* b = set.AddOut(MakeOut(50, 30, 4, false));
  ScriptedRandom random({1, 1, /*side*/ 0, 0, /*side's lower*/ 0, 0, /*lower*/ 1, 1, /*lower's lower*/ 0, 0});
  Paper paper;
  EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params()), Paper::kGenerated);
  EXPECT_TRUE(random.Exhausted());
  // The last rest (50 x 40) fits only B: a pick among one.
  EXPECT_EQ(random.requests, (std::vector<std::int32_t>{2, 2, 2, 2, 2, 2, 2, 2, 2, 1}));
  const OneCutDescriptions expected = {{Ref(b), false, true}, {Ref(a), false, false}, {}, {Ref(a), false, false},
                                       {}, {}, {Ref(b), false, true}, {}, {Ref(b), false, false}, {}, {}};
  EXPECT_EQ(paper.Describe().Cuts(), expected);
  EXPECT_EQ(paper.UsedArea, 2 * 2500.0L + 3 * 1500.0L);
  EXPECT_EQ(paper.Count, 0);
  EXPECT_EQ(a->Quantity, 4);
  EXPECT_EQ(b->Quantity, 4);
}

TEST(SheetFillTest, OrientationIsDrawnOnlyForRotatableOblongPieces) {
  struct Case {
    const char* name;
    OutFormat piece;
    std::int32_t orientation_draw;  // scripted answer of the orientation draw, -1 when none is made
    std::vector<std::int32_t> requests;
    bool rotated;
  } cases[] = {
      {"square piece: never turned, no draw", MakeOut(60, 60, 1), -1, {2, 1}, false},
      {"fixed piece: never turned, no draw", MakeOut(60, 40, 1, false), -1, {2, 1}, false},
      {"both ways fit, first way", MakeOut(60, 40, 1), 0, {2, 1, 2}, false},
      {"both ways fit, turned", MakeOut(60, 40, 1), 1, {2, 1, 2}, true},
      // 120 x 40 fits the 100 x 150 sheet only as 40 x 120: a draw among one, then turned.
      {"fits only turned", MakeOut(120, 40, 1), 0, {2, 1, 1}, true},
      {"fits only unturned", MakeOut(40, 120, 1), 0, {2, 1, 1}, false},
  };
  ScopedCutWidth kerf(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(100, 150, 1));
    set.AddOut(c.piece);
    std::deque<std::int32_t> script = {0, 0};
    if (c.orientation_draw >= 0) script.push_back(c.orientation_draw);
    ScriptedRandom random(script);
    Paper paper;
    EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params()), Paper::kGenerated);
    EXPECT_EQ(random.requests, c.requests);
    ASSERT_NE(paper.Root, nullptr);
    EXPECT_EQ(paper.Root->Rotated, c.rotated);
  }
}

TEST(SheetFillTest, RestsThatFitNothingAreDropped) {
  // 100 x 100 with one 60 x 60 piece: neither remainder (40 x 100, 60 x 40) fits another.
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(100, 100, 1));
  set.AddOut(MakeOut(60, 60, 5));
  ZeroRandom random;
  Paper paper;
  EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params()), Paper::kGenerated);
  EXPECT_EQ(paper.Root->SideRest, nullptr);
  EXPECT_EQ(paper.Root->LowerRest, nullptr);
  EXPECT_EQ(random.requests, (std::vector<std::int32_t>{2, 1}));  // the empty rests draw nothing
}

TEST(SheetFillTest, AnswersTwoWhenTheRootHasNoAcceptablePiece) {
  struct Case {
    const char* name;
    InFormat sheet;
    std::vector<OutFormat> pieces;
    SheetGenerationParams params;
  } cases[] = {
      {"nothing fits", MakeIn(50, 50, 1), {MakeOut(60, 10, 5), MakeOut(10, 60, 5, false)}, Params()},
      {"only used-up formats fit", MakeIn(100, 100, 1), {MakeOut(60, 60, 0), MakeOut(200, 10, 5)}, Params()},
      // Nonselected formats may fill other rests, never the root.
      {"only nonselected formats fit", MakeIn(100, 100, 1), {MakeOut(60, 60, 5, true, false), MakeOut(200, 10, 5)},
       Params(0, true)},
      {"edge trim eats the sheet", MakeIn(100, 100, 1, 100), {MakeOut(1, 1, 5)}, Params()},
  };
  ScopedCutWidth kerf(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    InFormat* sheet = set.AddIn(c.sheet);
    for (const OutFormat& piece : c.pieces) set.AddOut(piece);
    const std::vector<Quantities> before = SnapshotQuantities(set);
    ZeroRandom random;
    Paper paper;
    EXPECT_EQ(paper.Generate(random, sheet, set.outputs, c.params), Paper::kNothingFits);
    EXPECT_TRUE(random.requests.empty());
    EXPECT_EQ(paper.Root, nullptr);
    EXPECT_EQ(paper.FillRatio(), 0.0L);
    EXPECT_EQ(paper.Format, sheet);
    EXPECT_EQ(SnapshotQuantities(set), before);
  }
}

TEST(SheetFillTest, NonselectedFormatsFillOtherRestsOnlyWhenAllowed) {
  // 100 x 50: selected A 50 x 50 (one left) in the root; the 50 x 50 beside it fits only the
  // nonselected B.
  ScopedCutWidth kerf(0);
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(100, 50, 1));
    OutFormat* a = set.AddOut(MakeOut(50, 50, 1));
    OutFormat* b = set.AddOut(MakeOut(40, 40, 5, true, false));
    ZeroRandom random;
    Paper paper;
    EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params(0, allowed)), Paper::kGenerated);
    EXPECT_EQ(paper.Root->Piece, a);
    ASSERT_EQ(paper.Root->SideRest != nullptr, allowed);
    if (allowed) {
      EXPECT_EQ(paper.Root->SideRest->Piece, b);
    }
  }
}

TEST(SheetFillTest, TheThresholdAcceptsEqualityAndRejectsAnythingAbove) {
  // 100 x 100 with one fixed 50 x 100 piece of quantity 1: fill ratio exactly 0.5.
  struct Case {
    long double threshold;
    std::int32_t answer;
  } cases[] = {{0.5L, Paper::kGenerated},
               {std::nextafter(0.5L, 1.0L), Paper::kBelowThreshold},
               {0.0L, Paper::kGenerated}};
  ScopedCutWidth kerf(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.threshold));
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(100, 100, 1));
    OutFormat* piece = set.AddOut(MakeOut(50, 100, 1, false));
    ZeroRandom random;
    Paper paper;
    EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params(c.threshold)), c.answer);
    if (c.answer == Paper::kGenerated) {
      EXPECT_EQ(paper.FillRatio(), 0.5L);
    } else {
      EXPECT_EQ(paper.Root, nullptr);
      EXPECT_EQ(paper.UsedArea, 0.0L);
      EXPECT_EQ(paper.FillRatio(), 0.0L);
    }
    EXPECT_EQ(piece->Quantity, 1);
  }
}

TEST(SheetFillTest, EdgeTrimCountsAsOffcut) {
  ScopedCutWidth kerf(10);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1010, 510, 1, 10));
  set.AddOut(MakeOut(1000, 500, 1));
  ZeroRandom random;
  Paper paper;
  EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params()), Paper::kGenerated);
  EXPECT_EQ(paper.Root->Size, FormatRectangle(1000, 500));
  EXPECT_EQ(paper.FillRatio(), (1000.0L * 500) / (1010.0L * 510));
  EXPECT_LT(paper.FillRatio(), 1.0L);
}

TEST(SheetFillTest, QuantitiesLimitTheSheetAndAreRestoredAfterEveryAnswer) {
  // Many random sheets: a format with quantity 1 appears at most once, one with quantity 3 at most
  // three times, and every quantity is back after each Generate, whatever it answers.
  ScopedCutWidth kerf(3);
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(random.Between(200, 1200), random.Between(200, 1200), 1, random.Between(0, 10)));
    OutFormat* once = set.AddOut(MakeOut(random.Between(20, 200), random.Between(20, 200), 1));
    OutFormat* thrice = set.AddOut(MakeOut(random.Between(20, 200), random.Between(20, 200), 3, true, true, 1, 7));
    set.AddOut(MakeOut(random.Between(20, 300), random.Between(20, 300), 50, random.Next(2) == 0));
    set.AddOut(MakeOut(random.Between(20, 300), random.Between(20, 300), 50, true, false));
    const std::vector<Quantities> before = SnapshotQuantities(set);
    Paper paper;
    const long double threshold = random.Next(3) * 0.3L;
    const std::int32_t answer = paper.Generate(random, sheet, set.outputs, Params(threshold, random.Next(2) == 0));
    EXPECT_EQ(SnapshotQuantities(set), before);
    EXPECT_EQ(paper.Count, 0);
    if (answer != Paper::kGenerated) {
      EXPECT_EQ(paper.Root, nullptr);
      continue;
    }
    EXPECT_GE(paper.FillRatio(), threshold);
    ObjectsCountMap pieces;
    paper.Root->CountPieces(pieces);
    EXPECT_LE(pieces[ReferenceTo(once)], 1);
    EXPECT_LE(pieces[ReferenceTo(thrice)], 3);
  }
}

TEST(SheetFillTest, AStopDuringTheFillDiscardsTheSheetAndGivesEverythingBack) {
  // A stop is asked before each rest that could take a piece; the first true answer ends the
  // fill whichever rest it comes at, and the half-filled sheet is not reported as a result.
  ScopedCutWidth kerf(0);
  for (std::int32_t stop_at = 1; stop_at <= 6; ++stop_at) {
    SCOPED_TRACE(stop_at);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(100, 100, 1));
    set.AddOut(MakeOut(10, 10, 100));
    const std::vector<Quantities> before = SnapshotQuantities(set);
    SeededRandom random(static_cast<std::uint64_t>(stop_at));
    std::int32_t asked = 0;
    Paper paper;
    EXPECT_EQ(paper.Generate(random, sheet, set.outputs, Params(), [&] { return ++asked >= stop_at; }),
              Paper::kStopped);
    EXPECT_EQ(paper.Root, nullptr);
    EXPECT_EQ(paper.UsedArea, 0);
    EXPECT_EQ(SnapshotQuantities(set), before);
  }
}

TEST(SheetFillTest, AStripOfOneHundredThousandPiecesIsFilledWhole) {
  // Every piece of a 100000 x 1 strip nests one rest deeper: the fill, the give-back and the
  // tree's walks must not take stack in proportion.
  constexpr std::int32_t kLength = 100000;
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(kLength, 1, 1));
  OutFormat* piece = set.AddOut(MakeOut(1, 1, kLength));
  SeededRandom random(1);
  Paper paper;
  ASSERT_EQ(paper.Generate(random, sheet, set.outputs, Params(1)), Paper::kGenerated);
  EXPECT_EQ(paper.UsedArea, kLength);
  EXPECT_EQ(paper.UsedRect(), FormatRectangle(kLength, 1));
  EXPECT_EQ(piece->Quantity, kLength);
  ObjectsCountMap pieces;
  paper.Root->CountPieces(pieces);
  EXPECT_EQ(pieces[ReferenceTo(piece)], kLength);
  EXPECT_EQ(paper.CountLimits(), (PaperCountLimits{1, 1, 1}));
}

}  // namespace
