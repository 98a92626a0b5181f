// The cut list of a sheet against small sheets worked out by hand, and the totals of a scheme
// over the sheet counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/EngineTestSupport.h"
#include "report/CutList.h"

namespace {

constexpr auto V = CutDirection::Vertical;
constexpr auto H = CutDirection::Horizontal;

SheetCut Trim(CutDirection direction, std::int32_t position, std::int32_t length) {
  return {direction, position, 0, length, true};
}

SheetCut Cut(CutDirection direction, std::int32_t position, std::int32_t start, std::int32_t length) {
  return {direction, position, start, length, false};
}

OneCutDescription Place(const TestSource& piece, bool vertical_first, bool rotated = false) {
  return {ReferenceTo<FormatSource>(&piece), rotated, vertical_first};
}

std::unique_ptr<Paper> Rebuilt(const TestSource& stock, std::int32_t count, OneCutDescriptions cuts) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&stock);
  sheet.Count = count;
  sheet.assign(cuts.begin(), cuts.end());
  auto paper = std::make_unique<Paper>();
  paper->Rebuild(sheet);
  return paper;
}

std::string Describe(const std::vector<SheetCut>& cuts) {
  std::string text;
  for (const SheetCut& cut : cuts) {
    text += (cut.Direction == V ? "V" : "H") + std::to_string(cut.Position) + "@" +
            std::to_string(cut.Start) + "+" + std::to_string(cut.Length) + (cut.EdgeTrim ? "t " : " ");
  }
  return text;
}

class CutListTest : public ::testing::Test {
 protected:
  ScopedCutWidth cut_width{4};
  TestSource trimmed_stock{std::make_unique<InFormat>(MakeIn(1000, 500, 9, 10))};
  TestSource plain_stock{std::make_unique<InFormat>(MakeIn(1000, 600, 9))};
  TestSource piece_600x300{std::make_unique<OutFormat>(MakeOut(600, 300, 9))};
  TestSource usable_size{std::make_unique<OutFormat>(MakeOut(990, 490, 9))};
  TestSource full_height{std::make_unique<OutFormat>(MakeOut(600, 600, 9))};
  TestSource whole_sheet{std::make_unique<OutFormat>(MakeOut(1000, 600, 9))};
  TestSource piece_a{std::make_unique<OutFormat>(MakeOut(400, 300, 9))};
  TestSource piece_b{std::make_unique<OutFormat>(MakeOut(300, 200, 9))};
  TestSource piece_c{std::make_unique<OutFormat>(MakeOut(400, 296, 9))};
};

// A single piece on a sheet with a trim of 10, every cut needed or not.
TEST_F(CutListTest, SinglePieceWithEdgeTrim) {
  struct Case {
    const char* name;
    const TestSource& stock;
    OneCutDescriptions records;
    std::vector<SheetCut> expected;
  };
  // 1000 x 500, trim 10: usable 990 x 490 at the top-left corner.
  //   +--------+-----+-+
  //   | 600x300|  4  | |     horizontal first: the cut below the piece runs the usable width,
  //   +--------+-----+ |     then the cut right of the piece runs the piece's height.
  //   |               t|
  //   +----------------+
  const std::vector<Case> cases = {
      {"horizontal first",
       trimmed_stock,
       {Place(piece_600x300, false), {}, {}},
       {Trim(V, 990, 500), Trim(H, 490, 990), Cut(H, 300, 0, 990), Cut(V, 600, 0, 300)}},
      {"vertical first",
       trimmed_stock,
       {Place(piece_600x300, true), {}, {}},
       {Trim(V, 990, 500), Trim(H, 490, 990), Cut(V, 600, 0, 490), Cut(H, 300, 0, 600)}},
      // Pins the rule that a piece ending at the usable edge needs no cut there: only the trims.
      {"piece fills the usable area",
       trimmed_stock,
       {Place(usable_size, false), {}, {}},
       {Trim(V, 990, 500), Trim(H, 490, 990)}},
      // No trim, piece as high as the sheet: the one cut right of it.
      {"no trim, full height", plain_stock, {Place(full_height, true), {}, {}}, {Cut(V, 600, 0, 600)}},
      {"no trim, the whole sheet", plain_stock, {Place(whole_sheet, false), {}, {}}, {}},
      // A sheet with nothing on it is not cut, trims included.
      {"nothing placed", trimmed_stock, {{}}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::unique_ptr<Paper> paper = Rebuilt(test.stock, 1, test.records);
    EXPECT_EQ(Describe(SheetCuts(*paper)), Describe(test.expected));
  }
}

// 1000 x 600, no trim, cut width 4. A vertical first; B in A's side rest, horizontal first; C
// fills A's lower rest exactly.
//   0       400 404    704 708        1000
//   +--------+--+--------+--+----------+ 0
//   |        |  |   B    |  |          |
//   |   A    |  +--------+--+----------+ 200
//   |        |  |                      | 204
//   +--------+  |                      | 300
//   +--------+  |                      | 304
//   |   C    |  |                      |
//   +--------+--+----------------------+ 600
TEST_F(CutListTest, TwoLevelTreeWithCutWidth) {
  const std::unique_ptr<Paper> paper = Rebuilt(
      plain_stock, 1, {Place(piece_a, true), Place(piece_b, false), {}, {}, Place(piece_c, false), {}, {}});
  const std::vector<SheetCut> expected = {
      Cut(V, 400, 0, 600),    // A's first cut: the whole height
      Cut(H, 300, 0, 400),    // below A, across A's column
      Cut(H, 200, 404, 596),  // B's rest starts after the 4 of the first cut
      Cut(V, 704, 0, 200),    // right of B, down B's height
  };                          // C fills 400 x 296 exactly: no cut
  EXPECT_EQ(Describe(SheetCuts(*paper)), Describe(expected));
  EXPECT_EQ(SheetCutTotals(*paper), (CutTotals{4, 1796}));
}

// Each piece is named by the cut after which it lies loose, the number the printed cut list gives
// that cut; the plan's cuts are the cut list itself.
TEST_F(CutListTest, EachPieceIsFreedByTheLastCutRoundItOrRoundItsRest) {
  struct Case {
    const char* name;
    const TestSource& stock;
    OneCutDescriptions records;
    std::vector<std::int32_t> freeing_cuts;  // in the order the tree is cut
  };
  const std::vector<Case> cases = {
      // The drawing above: A comes loose with the cut below it (2); B with the cut right of it (4),
      // after the cut under it (3); C fills A's lower rest, so A's cut below frees it too.
      {"two levels",
       plain_stock,
       {Place(piece_a, true), Place(piece_b, false), {}, {}, Place(piece_c, false), {}, {}},
       {2, 4, 2}},
      // Pins the root: a piece filling the usable area comes loose with the last trim cut.
      {"piece fills the usable area", trimmed_stock, {Place(usable_size, false), {}, {}}, {2}},
      {"trims, then the two cuts", trimmed_stock, {Place(piece_600x300, true), {}, {}}, {4}},
      {"no trim, full height", plain_stock, {Place(full_height, true), {}, {}}, {1}},
      // Nothing is cut for a piece that is the whole sheet: it has no number.
      {"no trim, the whole sheet", plain_stock, {Place(whole_sheet, false), {}, {}}, {0}},
      {"nothing placed", trimmed_stock, {{}}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::unique_ptr<Paper> paper = Rebuilt(test.stock, 1, test.records);
    const SheetCutPlan plan = PlanSheetCuts(*paper);
    EXPECT_EQ(Describe(plan.Cuts), Describe(SheetCuts(*paper)));
    std::vector<std::int32_t> freeing;
    for (const SheetPieceCut& piece : plan.Pieces) {
      ASSERT_NE(piece.Rest, nullptr);
      ASSERT_NE(piece.Rest->Piece, nullptr);
      freeing.push_back(piece.FreeingCut);
    }
    EXPECT_EQ(freeing, test.freeing_cuts);
  }
}

// A turned piece is cut by its placed size: 300 x 600 stands as high as the sheet, so only the
// cut right of it is made.
TEST_F(CutListTest, TurnedPieceIsCutByItsPlacedSize) {
  const std::unique_ptr<Paper> paper = Rebuilt(plain_stock, 1, {Place(piece_600x300, true, true), {}, {}});
  EXPECT_EQ(Describe(SheetCuts(*paper)), Describe({Cut(V, 300, 0, 600)}));
}

// Scheme totals count every sheet cut to a pattern; a pattern with count 0 adds nothing.
TEST_F(CutListTest, SchemeTotalsCountEverySheet) {
  Scheme scheme;
  scheme.Add(Rebuilt(plain_stock, 3,
                     {Place(piece_a, true), Place(piece_b, false), {}, {}, Place(piece_c, false), {}, {}}));
  scheme.Add(Rebuilt(trimmed_stock, 2, {Place(piece_600x300, false), {}, {}}));
  scheme.Add(Rebuilt(trimmed_stock, 0, {Place(piece_600x300, false), {}, {}}));
  EXPECT_EQ(SheetCutTotals(*scheme.Papers[1]), (CutTotals{4, 500 + 990 + 990 + 300}));
  // 3 x (4 cuts, 1796) + 2 x (4 cuts, 2780).
  EXPECT_EQ(SchemeCutTotals(scheme), (CutTotals{20, 3 * 1796 + 2 * 2780}));
}

}  // namespace
