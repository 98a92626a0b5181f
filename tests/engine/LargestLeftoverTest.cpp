// The largest leftover of a sheet and of a scheme: the biggest remainder with nothing cut from it,
// whether the tree keeps it as an empty rest or has dropped it.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/CutWidth.h"
#include "engine/LargestLeftover.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"

namespace {

void Place(PaperRest& rest, OutFormat* piece, bool vertical_first) {
  rest.Piece = piece;
  rest.VerticalFirst = vertical_first ? 1 : 0;
  rest.SplitRest();
}

void DropEmpty(PaperRest& rest) {
  if (rest.SideRest && rest.SideRest->Piece == nullptr) rest.SideRest.reset();
  if (rest.LowerRest && rest.LowerRest->Piece == nullptr) rest.LowerRest.reset();
  if (rest.SideRest) DropEmpty(*rest.SideRest);
  if (rest.LowerRest) DropEmpty(*rest.LowerRest);
}

// A 1000 x 500 sheet, cut width 4, a 300 x 200 piece in the corner and a second one, 300 x 200,
// in the side rest:
//
//   0    300 304  604 608          1000
//   +-----+--+-----+--+-------------+ 0
//   |  a  |  |  b  |  |             |
//   +-----+  +-----+  |  392 x 500  | 200
//   |296  |  |600  |  |  (b's side) |
//   |x300 |  |x296 |  |             |
//   +-----+--+-----+--+-------------+ 500
// b's lower remainder (vertical first: as wide as b) is 300 x 296, the root's lower one 300 x 296;
// the largest is b's side remainder, 392 x 500.
struct Case {
  const char* name;
  bool drop_empty_rests;  // as a generated tree: the empty remainders are not kept as rests
  bool b_vertical_first;
  FormatRectangle expected;
};

TEST(LargestLeftoverTest, FindsTheLargestRemainderKeptOrDropped) {
  const Case cases[] = {
      {"empty rests kept", false, true, {392, 500}},
      {"empty rests dropped", true, true, {392, 500}},
      // Horizontal first, b's lower remainder takes the whole width of its rest: 696 x 296.
      {"horizontal first below b", true, false, {696, 296}},
  };
  ScopedCutWidth kerf(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    InFormat* sheet = set.AddIn(MakeIn(1000, 500, 1));
    OutFormat* piece = set.AddOut(MakeOut(300, 200, 2));
    Paper paper;
    paper.Format = sheet;
    paper.Root = std::make_unique<PaperRest>(sheet->UsableRect(), 0, 0, &paper, true);
    Place(*paper.Root, piece, true);
    Place(*paper.Root->SideRest, piece, c.b_vertical_first);
    if (c.drop_empty_rests) DropEmpty(*paper.Root);
    EXPECT_EQ(LargestLeftover(paper), c.expected);
  }
}

TEST(LargestLeftoverTest, ASchemeTakesTheLargestOfItsCutPapersOnly) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 5));
  OutFormat* piece = set.AddOut(MakeOut(900, 400, 5));
  OutFormat* small = set.AddOut(MakeOut(100, 100, 5));
  Scheme scheme;
  const auto add_paper = [&](OutFormat* first, std::int32_t count) {
    auto paper = std::make_unique<Paper>();
    paper->Format = sheet;
    paper->Root = std::make_unique<PaperRest>(sheet->UsableRect(), 0, 0, paper.get(), true);
    Place(*paper->Root, first, true);
    DropEmpty(*paper->Root);
    paper->Count = count;
    scheme.Papers.push_back(std::move(paper));
  };
  add_paper(piece, 1);  // leaves 100 x 500 and 900 x 100
  add_paper(small, 0);  // would leave 900 x 500, but is not cut
  EXPECT_EQ(LargestLeftover(scheme), FormatRectangle(900, 100));
  // The papers' counts were set by hand: nothing was taken from the formats to give back.
  for (auto& paper : scheme.Papers) {
    paper->Count = 0;
    paper->Format = nullptr;
  }
}

TEST(LargestLeftoverTest, NothingIsLeftOfAFullSheetOrAPaperWithoutTree) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(1000, 500, 1));
  OutFormat* whole = set.AddOut(MakeOut(1000, 500, 1));
  Paper paper;
  EXPECT_EQ(LargestLeftover(paper), FormatRectangle());
  paper.Format = sheet;
  paper.Root = std::make_unique<PaperRest>(sheet->UsableRect(), 0, 0, &paper, true);
  Place(*paper.Root, whole, true);
  EXPECT_EQ(LargestLeftover(paper), FormatRectangle());
}

}  // namespace
