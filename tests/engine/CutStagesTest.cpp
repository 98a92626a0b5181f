// The stages a saw needs for a sheet's cut tree (docs/cut-stages.md): hand-made trees of known
// counts, each also counted turned through the diagonal, where it must need the same stages with
// the first stage running the other way.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "HandMadeRecords.h"
#include "engine/CutStages.h"
#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"

// Failures print the count as "stages/stages with trims free/direction".
void PrintTo(const CutStages& count, std::ostream* out) {
  const char* names[] = {"none", "vertical", "horizontal"};
  *out << count.Stages << "/" << count.StagesTrimFree << "/" << names[static_cast<int>(count.FirstStage)];
}

namespace {

// Builds a tree on usable from records in preorder with empty places, as a stored sheet is read
// back (PaperRest::ReadCuts with the current cut width). Each piece gets a format of its own.
std::unique_ptr<PaperRest> ReadTree(FormatSet& set, const FormatRectangle& usable, const std::vector<Record>& records) {
  const OneCutDescriptions cuts = CutsOf(set, records);
  auto root = std::make_unique<PaperRest>(usable, 0, 0, nullptr, true);
  std::size_t cursor = 0;
  root->ReadCuts(cuts, cursor);
  return root;
}

// The same tree turned through the diagonal: every piece turned, every cut order exchanged, so that
// the side and lower rests change places. Remainders the tree has no rest for stay as rests without
// a piece, as a tree being edited keeps them. The pieces are borrowed from tree.
std::unique_ptr<PaperRest> Transposed(const PaperRest& tree) {
  auto root = std::make_unique<PaperRest>(tree.Size.Rotated(), 0, 0, nullptr, true);
  std::vector<std::pair<const PaperRest*, PaperRest*>> pending{{&tree, root.get()}};
  while (!pending.empty()) {
    const auto [original, turned] = pending.back();
    pending.pop_back();
    if (original->Piece == nullptr) continue;
    turned->Piece = original->Piece;
    turned->Rotated = !original->Rotated;
    turned->VerticalFirst = original->VerticalFirst != 0 ? 0 : 1;
    turned->SplitRest();
    if (original->SideRest) pending.emplace_back(original->SideRest.get(), turned->LowerRest.get());
    if (original->LowerRest) pending.emplace_back(original->LowerRest.get(), turned->SideRest.get());
  }
  return root;
}

StageDirection Turned(StageDirection direction) {
  if (direction == StageDirection::Vertical) return StageDirection::Horizontal;
  if (direction == StageDirection::Horizontal) return StageDirection::Vertical;
  return StageDirection::None;
}

struct Case {
  const char* name;
  InFormat sheet;
  std::int32_t kerf;
  std::vector<Record> records;
  CutStages expected;  // stages, stages with trim cuts free, first stage
};

const auto kV = StageDirection::Vertical;
const auto kH = StageDirection::Horizontal;
const auto kNone = StageDirection::None;

TEST(CutStagesTest, HandMadeTreesNeedTheirStagesTurnedOrNot) {
  const InFormat sheet = MakeIn(1000, 500, 1);
  const Case cases[] = {
      // Strips 300, 300 and 400 wide, each cross cut: a 300 x 250 over b 300 x 250, c 300 x 200
      // over d 300 x 300, e the whole last strip. The tree nests the strips; they are one pass.
      {"strips then cross cuts", sheet, 0, {V(300, 250), V(300, 200), V(400, 500), E, E, V(300, 300), E, E,
                                            V(300, 250), E, E}, {2, 2, kV}},
      // b is 50 narrower than its strip: the cut beside it is a third pass, waste beyond it.
      {"a piece narrower than its strip is trimmed", sheet, 0,
       {V(300, 250), V(300, 200), V(400, 500), E, E, V(300, 300), E, E, V(250, 250), E, E}, {3, 2, kV}},
      // The part below a holds p and q side by side: a third pass splits them.
      {"strips, cross cuts, a third-stage split", sheet, 0,
       {V(300, 250), V(700, 500), E, E, V(150, 250), V(150, 250), E, E, E}, {3, 3, kV}},
      // a in the corner, f the rest of the sheet's width; below a, b with g beside it and h below:
      // the cuts run vertical, horizontal, vertical, horizontal.
      {"a corner tree needs four stages", sheet, 0,
       {V(400, 200), V(600, 500), E, E, V(200, 100), V(200, 300), E, E, V(200, 200), E, E}, {4, 4, kV}},
      // Without h the fourth-stage cut only takes b off the waste below it.
      {"the last cut of a corner tree is a trim", sheet, 0,
       {V(400, 200), V(600, 500), E, E, V(200, 100), V(200, 300), E, E, E}, {4, 3, kV}},
      {"a piece filling the sheet needs no cut", sheet, 0, {V(1000, 500), E, E}, {0, 0, kNone}},
      // The edge trim is taken off before the first stage; the piece fills the usable area.
      {"the edge trim is no stage", MakeIn(1010, 510, 1, 10), 0, {V(1000, 500), E, E}, {0, 0, kNone}},
      // One piece in the corner: two cuts across each other, both with waste beyond.
      {"one piece in the corner, vertical first", sheet, 0, {V(300, 200), E, E}, {2, 1, kV}},
      {"one piece in the corner, horizontal first", sheet, 0, {H(300, 200), E, E}, {2, 1, kH}},
      // Vertical first, but the piece is as wide as the sheet: the only cut is horizontal.
      {"a cut that is not made sets no direction", sheet, 0, {V(1000, 300), E, E}, {1, 0, kH}},
      // Three full-height strips, whichever cut order the rests name: one pass.
      {"successive strips are one stage", sheet, 0, {V(300, 500), V(300, 500), V(400, 500), E, E, E, E}, {1, 1, kV}},
      {"successive strips in either cut order", sheet, 0, {H(300, 500), H(300, 500), H(400, 500), E, E, E, E},
       {1, 1, kV}},
      // The waste after the last strip is cut off in the first pass, with the strips.
      {"waste after the last strip", sheet, 0, {V(300, 500), V(300, 500), E, E, E}, {1, 1, kV}},
      // Below a, b 250 x 100 over c 250 x 150 in a strip 300 wide. Horizontal first, b is cut off
      // across the strip and both are trimmed beside: two passes and a trim...
      {"the cut order counts: across the strip first", sheet, 0,
       {V(300, 250), V(700, 500), E, E, H(250, 100), E, V(250, 150), E, E}, {3, 2, kV}},
      // ...vertical first, the strip is trimmed first and b is then cut off c across a narrower
      // column: the printed cuts need four passes.
      {"the cut order counts: beside the piece first", sheet, 0,
       {V(300, 250), V(700, 500), E, E, V(250, 100), E, V(250, 150), E, E}, {4, 4, kV}},
      // With a kerf of 4 the strips and cross cuts lie 4 apart.
      {"strips and cross cuts with a kerf", sheet, 4, {V(300, 248), V(696, 500), E, E, V(300, 248), E, E},
       {2, 2, kV}},
      // A remainder narrower than the kerf is still cut off (the saw turns it to dust).
      {"a sliver narrower than the kerf is a trim cut", sheet, 4, {V(998, 500), E, E}, {1, 0, kV}},
      {"a kerf-wide gap between two strips", sheet, 4, {V(496, 500), V(500, 500), E, E, E}, {1, 1, kV}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCutWidth kerf(c.kerf);
    FormatSet set;
    const std::unique_ptr<PaperRest> tree = ReadTree(set, c.sheet.UsableRect(), c.records);
    EXPECT_EQ(CountCutStages(tree.get()), c.expected);
    SCOPED_TRACE("turned through the diagonal");
    const std::unique_ptr<PaperRest> turned = Transposed(*tree);
    EXPECT_EQ(CountCutStages(turned.get()),
              (CutStages{c.expected.Stages, c.expected.StagesTrimFree, Turned(c.expected.FirstStage)}));
  }
}

TEST(CutStagesTest, RandomSheetsNeedTheSameStagesTurned) {
  // Filled sheets of every shape, with and without a kerf: a trim saves at most the last stage, a
  // sheet with a cut has a first direction, and turning the tree turns only that direction.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    ScopedCutWidth kerf(random.Between(0, 1) * random.Between(1, 6));
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(random.Between(200, 1200), random.Between(200, 1200), 1, random.Between(0, 10)));
    for (int format = 0; format < 4; ++format) {
      set.AddOut(MakeOut(random.Between(20, 400), random.Between(20, 400), random.Between(1, 30), random.Next(2) == 0));
    }
    Paper paper;
    if (paper.Generate(random, sheet, set.outputs, SheetGenerationParams{}) != Paper::kGenerated) continue;
    const CutStages count = CountCutStages(paper.Root.get());
    EXPECT_GE(count.StagesTrimFree, count.Stages - 1);
    EXPECT_LE(count.StagesTrimFree, count.Stages);
    EXPECT_EQ(count.FirstStage == StageDirection::None, count.Stages == 0);
    const std::unique_ptr<PaperRest> turned = Transposed(*paper.Root);
    EXPECT_EQ(CountCutStages(turned.get()), (CutStages{count.Stages, count.StagesTrimFree, Turned(count.FirstStage)}));
  }
}

TEST(CutStagesTest, NothingPlacedNeedsNoStage) {
  EXPECT_EQ(CountCutStages(nullptr), CutStages{});
  PaperRest empty({1000, 500}, 0, 0, nullptr, true);
  EXPECT_EQ(CountCutStages(&empty), CutStages{});
}

TEST(CutStagesTest, AStripAsDeepAsItHasPiecesIsOneStage) {
  // 100000 pieces 1 x 1 side by side on a 100000 x 1 sheet nest 100000 rests deep.
  constexpr std::int32_t kPieces = 100000;
  ScopedCutWidth kerf(0);
  FormatSet set;
  std::vector<Record> records(kPieces, V(1, 1));
  records.resize(2 * kPieces + 1, E);
  const std::unique_ptr<PaperRest> tree = ReadTree(set, {kPieces, 1}, records);
  EXPECT_EQ(CountCutStages(tree.get()), (CutStages{1, 1, kV}));
}

// The counter fed place by place, as a planner that keeps its trees as cut records would feed it.
TEST(CutStagesTest, TheCounterTakesPlacesInRecordOrder) {
  CutStageCounter counter;
  // One piece in the corner; its two places never fed count as empty.
  counter.PieceRest(1000, 500, 300, 200, true);
  EXPECT_EQ(counter.Result(), (CutStages{2, 1, kV}));
  // Places fed after the tree is complete change nothing.
  counter.EmptyPlace();
  counter.EmptyPlace();
  counter.PieceRest(700, 500, 100, 100, false);
  EXPECT_EQ(counter.Result(), (CutStages{2, 1, kV}));

  // A rest of no area (a rebuilt tree whose pieces overhang) is not cut, nor anything below it.
  counter.Reset();
  counter.PieceRest(0, 500, 300, 200, true);
  counter.PieceRest(100, 100, 50, 50, true);
  EXPECT_EQ(counter.Result(), CutStages{});

  // A piece larger than its rest reaches past no edge: no cut is made around it.
  counter.Reset();
  counter.PieceRest(1000, 500, 1200, 600, true);
  EXPECT_EQ(counter.Result(), CutStages{});
}

TEST(CutStagesTest, CutsRunAlongTheSheetsLengthOrWidth) {
  struct SideCase {
    const char* name;
    StageDirection direction;
    FormatRectangle sheet;
    SheetSide expected;
  };
  const SideCase cases[] = {
      {"vertical on a wide sheet", kV, {2800, 2070}, SheetSide::Width},
      {"horizontal on a wide sheet", kH, {2800, 2070}, SheetSide::Length},
      {"vertical on a tall sheet", kV, {2070, 2800}, SheetSide::Length},
      {"horizontal on a tall sheet", kH, {2070, 2800}, SheetSide::Width},
      {"a square sheet", kV, {1000, 1000}, SheetSide::Both},
      {"no cut", kNone, {2800, 2070}, SheetSide::None},
  };
  for (const SideCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutsAlong(c.direction, c.sheet), c.expected);
  }
}

}  // namespace
