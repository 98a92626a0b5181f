// The cut tree of a sheet: positions and sizes of the rests, counts and quantities, descriptions
// and rebuilding, drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/CutWidth.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "EngineTestSupport.h"

namespace {

// Places piece in rest by hand and splits it with the current cut width. The children are left in
// place; PruneEmpty drops those that get no piece, as filling does.
void Place(PaperRest& rest, OutFormat* piece, bool rotated, bool vertical_first) {
  rest.Piece = piece;
  rest.Rotated = rotated;
  rest.VerticalFirst = vertical_first ? 1 : 0;
  rest.SplitRest();
}

void PruneEmpty(PaperRest& rest) {
  if (rest.SideRest && rest.SideRest->Piece == nullptr) rest.SideRest.reset();
  if (rest.LowerRest && rest.LowerRest->Piece == nullptr) rest.LowerRest.reset();
  if (rest.SideRest) PruneEmpty(*rest.SideRest);
  if (rest.LowerRest) PruneEmpty(*rest.LowerRest);
}

void StartTree(Paper& paper, InFormat* format) {
  paper.Format = format;
  paper.Root = std::make_unique<PaperRest>(format->UsableRect(), 0, 0, &paper, true);
}

struct RestGeometry {
  std::int32_t left, top, width, height;
};

void ExpectRest(const PaperRest* rest, RestGeometry expected) {
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->Left, expected.left);
  EXPECT_EQ(rest->Top, expected.top);
  EXPECT_EQ(rest->Size, FormatRectangle(expected.width, expected.height));
  EXPECT_FALSE(rest->IsRoot);
}

TEST(CutTreeTest, SplitPlacesTheRemaindersBesideAndBelowThePieceWithTheKerf) {
  // 1000 x 500 sheet, piece 300 x 200 in the corner, cut width 4:
  //
  //   0    300 304                    1000
  //   +-----+--+-----------------------+ 0
  //   |piece|  |  side rest 696 x 500  |     vertical first: the side rest takes the full height
  //   +-----+  |                       | 200
  //   |     |  |                       | 204
  //   |lower|  |                       |
  //   +-----+--+-----------------------+ 500
  struct Case {
    const char* name;
    bool rotated;
    bool vertical_first;
    RestGeometry side, lower;
  } cases[] = {
      {"vertical first", false, true, {304, 0, 696, 500}, {0, 204, 300, 296}},
      {"horizontal first", false, false, {304, 0, 696, 200}, {0, 204, 1000, 296}},
      // Turned, the piece lies 200 x 300: the kerf follows the placed size.
      {"turned, vertical first", true, true, {204, 0, 796, 500}, {0, 304, 200, 196}},
  };
  ScopedCutWidth kerf(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(1000, 500, 1));
    OutFormat* piece = set.AddOut(MakeOut(300, 200, 1));
    Paper paper;
    StartTree(paper, sheet);
    EXPECT_EQ(paper.Root->Size, FormatRectangle(1000, 500));
    Place(*paper.Root, piece, c.rotated, c.vertical_first);
    ExpectRest(paper.Root->SideRest.get(), c.side);
    ExpectRest(paper.Root->LowerRest.get(), c.lower);
    PruneEmpty(*paper.Root);
    paper.Recompute();
    EXPECT_EQ(paper.UsedArea, 60000.0L);
    EXPECT_EQ(paper.SheetArea, 500000.0L);
    EXPECT_EQ(paper.FillRatio(), 60000.0L / 500000.0L);
  }
}

TEST(CutTreeTest, EveryLevelOfTheTreeIsPlacedRelativeToItsParent) {
  // A second level below the side rest: its own children sit at its position plus the piece and kerf.
  ScopedCutWidth kerf(5);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1010, 510, 1, 10));
  OutFormat* a = set.AddOut(MakeOut(300, 200, 5));
  Paper paper;
  StartTree(paper, sheet);
  EXPECT_EQ(paper.Root->Size, FormatRectangle(1000, 500));
  Place(*paper.Root, a, false, true);
  Place(*paper.Root->SideRest, a, true, false);  // 695 x 500 at 305,0; the piece lies 200 x 300
  ExpectRest(paper.Root->SideRest->SideRest.get(), {510, 0, 490, 300});
  ExpectRest(paper.Root->SideRest->LowerRest.get(), {305, 305, 695, 195});
  // The new kerf is read at the moment of the split.
  ScopedCutWidth wider(20);
  Place(*paper.Root->LowerRest, a, false, true);  // 300 x 295 at 0,205
  ExpectRest(paper.Root->LowerRest->SideRest.get(), {320, 205, -20, 295});
  ExpectRest(paper.Root->LowerRest->LowerRest.get(), {0, 425, 300, 75});
}

// A five-rest tree on a 1000 x 500 sheet with cut width 0:
//
//   +-----+-----+------+
//   |  A  |  B  |  D   |      A 300x200 root, B 200x100 side of A, D 100x80 side of B
//   |     +-----+------+      (turned, 80x100), C 250x250 lower of A, E 100x50 lower of C.
//   +-----+
//   |  C  |
//   +---+-+
//   | E |
//   +---+
struct FiveRestTree {
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 9));
  OutFormat* a = set.AddOut(MakeOut(300, 200, 9));
  OutFormat* b = set.AddOut(MakeOut(200, 100, 9));
  OutFormat* c = set.AddOut(MakeOut(250, 250, 9));
  OutFormat* d = set.AddOut(MakeOut(100, 80, 9));
  OutFormat* e = set.AddOut(MakeOut(100, 50, 9));

  void Build(Paper& paper) {
    StartTree(paper, sheet);
    PaperRest& root = *paper.Root;
    Place(root, a, false, true);
    Place(*root.SideRest, b, false, false);
    Place(*root.SideRest->SideRest, d, true, true);
    Place(*root.LowerRest, c, false, true);
    Place(*root.LowerRest->LowerRest, e, false, false);
    PruneEmpty(root);
    paper.Recompute();
  }
};

TEST(CutTreeTest, MeasuresTheUsedSizeWithoutKerf) {
  ScopedCutWidth kerf(0);
  FiveRestTree tree;
  Paper paper;
  tree.Build(paper);
  // Beside A: B and D, 300 + 200 + 80; below A: C and E, 200 + 250 + 50.
  EXPECT_EQ(paper.UsedRect(), FormatRectangle(580, 500));
  EXPECT_EQ(paper.UsedArea, 60000.0L + 20000 + 62500 + 8000 + 5000);
  Paper empty;
  EXPECT_EQ(empty.UsedRect(), FormatRectangle(0, 0));
  EXPECT_EQ(empty.FillRatio(), 0.0L);
}

TEST(CutTreeTest, DescribeListsTheTreeInPreorderWithEmptyPlaces) {
  ScopedCutWidth kerf(0);
  FiveRestTree tree;
  Paper paper;
  tree.Build(paper);
  paper.Count = 0;
  const ShortPaperDescription description = paper.Describe();
  const auto ref = [](const OutFormat* f) { return ReferenceTo(f->Source); };
  const OneCutDescriptions expected = {
      {ref(tree.a), false, true}, {ref(tree.b), false, false}, {ref(tree.d), true, true}, {}, {}, {},
      {ref(tree.c), false, true}, {},                          {ref(tree.e), false, false}, {}, {}};
  EXPECT_EQ(description.Cuts(), expected);  // 5 rests give 2 x 5 + 1 records
  EXPECT_EQ(description.Format, ReferenceTo(tree.sheet->Source));

  Paper single;
  StartTree(single, tree.sheet);
  Place(*single.Root, tree.a, false, true);
  PruneEmpty(*single.Root);
  EXPECT_EQ(single.Describe().size(), 3u);
  Paper bare;
  EXPECT_EQ(bare.Describe().Cuts(), OneCutDescriptions(1));
}

TEST(CutTreeTest, RebuildGivesBackTheSameTreeWithOwnedCopies) {
  ScopedCutWidth kerf(3);
  FiveRestTree tree;
  Paper original;
  tree.Build(original);
  original.SetCount(2);
  const std::vector<Quantities> before = SnapshotQuantities(tree.set);
  ShortPaperDescription description = original.Describe();

  Paper rebuilt;
  rebuilt.Rebuild(description);
  EXPECT_TRUE(rebuilt.OwnsFormat);
  ASSERT_NE(rebuilt.Format, nullptr);
  EXPECT_NE(rebuilt.Format, tree.sheet);
  EXPECT_EQ(rebuilt.Format->Source, tree.sheet->Source);
  EXPECT_EQ(rebuilt.Count, 2);
  EXPECT_EQ(rebuilt.Describe().Cuts(), description.Cuts());
  EXPECT_EQ(rebuilt.UsedArea, original.UsedArea);
  EXPECT_EQ(rebuilt.SheetArea, original.SheetArea);
  ASSERT_NE(rebuilt.Root, nullptr);
  EXPECT_TRUE(rebuilt.Root->IsRoot && rebuilt.Root->OwnsPiece);
  EXPECT_NE(rebuilt.Root->Piece, tree.a);
  ExpectRest(rebuilt.Root->LowerRest->LowerRest.get(), {0, 456, 250, 44});
  // Assigning the count took nothing from the live formats.
  EXPECT_EQ(SnapshotQuantities(tree.set), before);

  // Rebuilding under another cut width keeps the records and moves the rests.
  ScopedCutWidth wider(10);
  Paper moved;
  moved.Rebuild(description);
  EXPECT_EQ(moved.Describe().Cuts(), description.Cuts());
  EXPECT_EQ(moved.Root->SideRest->Left, 310);
}

TEST(CutTreeTest, RebuildCopesWithRecordsThatDoNotMakeATree) {
  ScopedCutWidth kerf(0);
  FiveRestTree tree;
  const ObjectReference in = ReferenceTo(tree.sheet->Source);
  const auto ref = [](const OutFormat* f) { return ReferenceTo(f->Source); };
  struct Case {
    const char* name;
    ObjectReference format;
    OneCutDescriptions cuts;
    bool has_format;
    OneCutDescriptions described;  // what the rebuilt paper describes
  } cases[] = {
      {"no input format", 0, {{ref(tree.a), false, true}, {}, {}}, false, {{}}},
      {"empty first record", in, {{}, {ref(tree.a), false, true}}, true, {{}}},
      {"no records", in, {}, true, {{}}},
      // Missing records count as empty.
      {"records run out", in, {{ref(tree.a), false, true}, {ref(tree.b), false, true}}, true,
       {{ref(tree.a), false, true}, {ref(tree.b), false, true}, {}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortPaperDescription description;
    description.Format = c.format;
    description.Count = 1;
    description.assign(c.cuts.begin(), c.cuts.end());
    Paper paper;
    paper.Rebuild(description);
    EXPECT_EQ(paper.Format != nullptr, c.has_format);
    EXPECT_EQ(paper.Describe().Cuts(), c.described);
  }
}

TEST(CutTreeTest, RebuildDropsASubtreeWhoseSourceIsGoneAndKeepsTheRecordsAligned) {
  ScopedCutWidth kerf(0);
  FiveRestTree tree;
  Paper paper;
  tree.Build(paper);
  const ShortPaperDescription description = paper.Describe();
  // B goes away: B and its side rest D vanish, C and E still meet their own records.
  tree.set.SourceOf(tree.b).SetGone();
  Paper rebuilt;
  rebuilt.Rebuild(description);
  const auto ref = [](const OutFormat* f) { return ReferenceTo(f->Source); };
  const OneCutDescriptions expected = {{ref(tree.a), false, true}, {}, {ref(tree.c), false, true}, {},
                                       {ref(tree.e), false, false}, {}, {}};
  EXPECT_EQ(rebuilt.Describe().Cuts(), expected);

  // An input source that is gone leaves a paper without format or tree.
  tree.set.SourceOf(tree.sheet).SetGone();
  Paper without;
  without.Rebuild(description);
  EXPECT_EQ(without.Format, nullptr);
  EXPECT_EQ(without.Root, nullptr);
}

TEST(CutTreeTest, RebuildKeepsEveryRestOfAVeryDeepTree) {
  // A chain of side rests as deep as a strip of 1 x 1 pieces on a 100000 x 1 sheet: every record is
  // rebuilt (none is cut off at some depth), and describing, measuring, drawing and destroying the
  // tree walk it without running out of stack.
  constexpr std::int32_t kDepth = 100000;
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(kDepth, 1, 1));
  OutFormat* piece = set.AddOut(MakeOut(1, 1, kDepth));
  ShortPaperDescription description;
  description.Format = ReferenceTo(sheet->Source);
  description.assign(kDepth, OneCutDescription(ReferenceTo(piece->Source), false, true));
  description.Count = 1;
  auto paper = std::make_unique<Paper>();
  paper->Rebuild(description);
  std::int32_t depth = 0;
  for (const PaperRest* rest = paper->Root.get(); rest != nullptr; rest = rest->SideRest.get()) ++depth;
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(paper->UsedArea, kDepth);
  EXPECT_EQ(paper->UsedRect(), FormatRectangle(kDepth, 1));
  EXPECT_EQ(OffcutsPercentText(paper->FillRatio()), "0");

  // The tree writes the records it was read from, each missing child as one empty place.
  const ShortPaperDescription written = paper->Describe();
  ASSERT_EQ(written.size(), 2u * kDepth + 1);
  EXPECT_EQ(written.PieceCounts().at(ReferenceTo(piece->Source)), kDepth);
  EXPECT_TRUE(std::equal(description.begin(), description.end(), written.begin()));
  Paper again;
  again.Rebuild(written);
  EXPECT_EQ(again.Describe().Cuts(), written.Cuts());

  RecordingCanvas canvas;
  paper->Draw(canvas, 1000, 10, 0, 0);
  const auto rectangles = std::count_if(canvas.calls.begin(), canvas.calls.end(),
                                        [](const std::string& call) { return call.rfind("rect ", 0) == 0; });
  EXPECT_EQ(rectangles, kDepth + 1);  // the sheet and every piece
  paper.reset();
}

TEST(CutTreeTest, CountLimitsDivideWhatIsLeftByTheRestsOfEachFormat) {
  struct Case {
    const char* name;
    std::int32_t min, norm, max, sheets;
    PaperCountLimits expected;
  } cases[] = {
      {"three rests of A", 4, 10, 12, 5, {1, 3, 4}},
      {"the input quantity bounds all three", 4, 10, 12, 2, {1, 2, 2}},
      // -1 / 3 truncates toward zero to 0; -5 / 3 gives -1, which becomes 0.
      {"negative quantities count as none", -1, -5, 12, 5, {0, 0, 4}},
      {"no sheets left", 4, 10, 12, -2, {0, 0, 0}},
  };
  ScopedCutWidth kerf(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(1000, 500, c.sheets));
    OutFormat* a = set.AddOut(MakeOut(100, 100, c.norm, true, true, c.min, c.max));
    Paper paper;
    StartTree(paper, sheet);
    Place(*paper.Root, a, false, true);
    Place(*paper.Root->SideRest, a, false, true);
    Place(*paper.Root->LowerRest, a, false, true);
    PruneEmpty(*paper.Root);
    EXPECT_EQ(paper.CountLimits(), c.expected);
    // The paper's own share is given back while counting: the limits do not depend on the count.
    if (c.sheets > 0 && c.norm > 0) {
      paper.SetCount(1);
      EXPECT_EQ(paper.CountLimits(), c.expected);
      EXPECT_EQ(paper.Count, 1);
    }
  }
}

TEST(CutTreeTest, SetCountTakesAndGivesBackTheSheetsAndPieces) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 10));
  OutFormat* a = set.AddOut(MakeOut(100, 100, 20, true, true, 15, 25));
  OutFormat* b = set.AddOut(MakeOut(50, 50, 20));
  const std::vector<Quantities> before = SnapshotQuantities(set);
  {
    Paper paper;
    StartTree(paper, sheet);
    Place(*paper.Root, a, false, true);
    Place(*paper.Root->SideRest, a, false, true);
    Place(*paper.Root->LowerRest, b, false, true);
    PruneEmpty(*paper.Root);
    paper.SetCount(3);
    EXPECT_EQ(QuantitiesOf(a), (Quantities{9, 14, 19}));  // two rests of A, 3 sheets
    EXPECT_EQ(QuantitiesOf(b), (Quantities{17, 17, 17}));
    EXPECT_EQ(sheet->Quantity, 7);
    paper.SetCount(1);
    EXPECT_EQ(QuantitiesOf(a), (Quantities{13, 18, 23}));
    EXPECT_EQ(sheet->Quantity, 9);
    paper.SetCount(1);  // no change, nothing taken twice
    EXPECT_EQ(sheet->Quantity, 9);
  }
  EXPECT_EQ(SnapshotQuantities(set), before);
}

TEST(CutTreeTest, DrawScalesTruncatesAndDoublesThePenForTheOutline) {
  ScopedCutWidth kerf(4);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 1));
  OutFormat* a = set.AddOut(MakeOut(300, 200, 2));
  Paper paper;
  StartTree(paper, sheet);
  Place(*paper.Root, a, false, true);
  Place(*paper.Root->SideRest, a, true, true);  // at 304,0 lying 200 x 300
  PruneEmpty(*paper.Root);
  paper.Recompute();
  RecordingCanvas canvas;
  canvas.SetPenWidth(3);
  canvas.calls.clear();
  // scale = min(200 / 1000, 200 / 500) = 0.2; 0.2 x 304 = 60.8 truncates to 60.
  paper.Draw(canvas, 200, 200, 10, 20);
  const std::vector<std::string> expected = {
      "pen 6", "rect 10 20 210 120", "pen 3", "rect 10 20 70 60", "text 15 25 300 X 200",
      "rect 70 20 110 80", "text 75 25 200 X 300"};
  EXPECT_EQ(canvas.calls, expected);
}

TEST(CutTreeTest, TextsNameTheCountTheFormatsAndTheOffcuts) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 5));
  OutFormat* a = set.AddOut(MakeOut(300, 200, 5));
  auto paper = std::make_unique<Paper>();
  paper->Format = sheet;
  EXPECT_EQ(paper->Text(), "Input format: 1000 X 500; Used format: 0 X 0; ");
  StartTree(*paper, sheet);
  Place(*paper->Root, a, false, true);
  PruneEmpty(*paper->Root);
  paper->Recompute();
  paper->SetCount(3);
  EXPECT_EQ(paper->Text(), "Quantity: 3; Input format: 1000 X 500; Used format: 300 X 200; Off-cuts: " +
                               OffcutsPercentText(0.12L) + "%;");

  Scheme scheme;
  scheme.Add(std::move(paper));
  scheme.Add(std::make_unique<Paper>());
  scheme.Recompute();
  // Two sheet patterns, three boards: the empty paper cuts none.
  EXPECT_EQ(scheme.Text(), "Quantity of Sheets: 2\nBoards to cut: 3\nOff-cuts: " + OffcutsPercentText(0.12L) + "%");
}

TEST(CutTreeTest, SchemeSumsItsPapersAndDescribesAndRebuildsThemInOrder) {
  ScopedCutWidth kerf(0);
  FiveRestTree tree;
  const std::vector<Quantities> before = SnapshotQuantities(tree.set);
  ShortSchemeDescription description;
  {
    Scheme scheme;
    EXPECT_EQ(scheme.FillRatio(), 0.0L);
    auto first = std::make_unique<Paper>();
    tree.Build(*first);
    first->SetCount(2);
    auto second = std::make_unique<Paper>();
    StartTree(*second, tree.sheet);
    Place(*second->Root, tree.c, false, true);
    PruneEmpty(*second->Root);
    second->Recompute();
    second->SetCount(1);
    const long double used = 2 * first->UsedArea + second->UsedArea;
    scheme.Add(std::move(first));
    scheme.Add(std::move(second));
    scheme.Recompute();
    EXPECT_EQ(scheme.SheetArea, 3 * 500000.0L);
    EXPECT_EQ(scheme.UsedArea, used);
    description = scheme.Describe();
    ASSERT_EQ(description.size(), 2u);
    EXPECT_EQ(description[0].Count, 2);
    EXPECT_EQ(description[1].size(), 3u);

    Scheme rebuilt;
    rebuilt.Rebuild(description);
    EXPECT_EQ(rebuilt.Papers.size(), 2u);
    EXPECT_EQ(rebuilt.FillRatio(), scheme.FillRatio());
    EXPECT_EQ(rebuilt.Describe()[0].Cuts(), description[0].Cuts());
  }
  // Destroying the scheme gave back what its papers took.
  EXPECT_EQ(SnapshotQuantities(tree.set), before);
}

}  // namespace
