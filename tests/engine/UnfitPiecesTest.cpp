// CountUnfitPieces: the pieces that overhang their rest, counted over the cut records the way the
// tree is rebuilt from them, and over the rebuilt tree itself; the two counts agree.
#include <gtest/gtest.h>

#include <functional>

#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/UnfitPieces.h"
#include "EngineTestSupport.h"

namespace {

// A sheet of 100 x 50 less an edge trim of 5 (usable 95 x 45) and three piece formats.
class UnfitPiecesTest : public ::testing::Test {
 public:
  UnfitPiecesTest() {
    sheet_ = set_.AddIn(MakeIn(100, 50, 3, 5));
    wide_ = set_.AddOut(MakeOut(40, 20, 9));
    tall_ = set_.AddOut(MakeOut(55, 30, 9));
    strip_ = set_.AddOut(MakeOut(55, 15, 9));
  }

  ObjectReference Ref(const GeneralFormat* format) const { return ReferenceTo(format->Source); }
  FormatRectangle SizeOf(ObjectReference piece) const {
    for (const OutFormat* format : {wide_, tall_, strip_})
      if (Ref(format) == piece) return format->Rect;
    ADD_FAILURE() << "not a piece of the fixture";
    return {};
  }
  OneCutDescription Cut(const GeneralFormat* piece, bool vertical_first, bool rotated = false) const {
    return {Ref(piece), rotated, vertical_first};
  }
  ShortPaperDescription Sheet(OneCutDescriptions cuts) const {
    ShortPaperDescription description;
    description.Format = Ref(sheet_);
    description.Count = 2;
    description.Cuts() = std::move(cuts);
    return description;
  }

  FormatSet set_;
  InFormat* sheet_;
  OutFormat* wide_;
  OutFormat* tall_;
  OutFormat* strip_;
};

TEST_F(UnfitPiecesTest, CountsPiecesLargerThanTheirRest) {
  struct Case {
    const char* name;
    std::int32_t cut_width;
    // Built in the body from the fixture's formats.
    std::function<OneCutDescriptions(const UnfitPiecesTest&)> cuts;
    std::int32_t unfit;
  };
  using T = UnfitPiecesTest;
  const Case cases[] = {
      {"no tree", 0, [](const T&) { return OneCutDescriptions{{}}; }, 0},
      // wide at the root; the full-height side rest 55 x 45 takes tall, whose lower rest 55 x 15
      // takes strip: everything fits exactly.
      {"exact fit", 0,
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.wide_, true), t.Cut(t.tall_, false), {}, t.Cut(t.strip_, false), {}, {}, {}};
       },
       0},
      // The same with a cut width of 1: the side rest is 54 wide, so tall does not fit, and the
      // strip under it gets 54 x 14.
      {"kerf takes the room", 1,
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.wide_, true), t.Cut(t.tall_, false), {}, t.Cut(t.strip_, false), {}, {}, {}};
       },
       2},
      // The other cut order at the root: the side rest is 55 x 20, too low for tall; tall's lower
      // remainder has no room (55 x -10), so it is no rest and the strip's records are passed over.
      {"other cut order", 0,
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.wide_, false), t.Cut(t.tall_, false), {}, t.Cut(t.strip_, false), {}, {}, {}};
       },
       1},
      // strip fills the full width of wide's side rest (55 x 45), so its own side rest is 0 x 15:
      // no rest, and the second strip that the records put there lies nowhere.
      {"piece in a remainder of no room", 0,
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.wide_, true), t.Cut(t.strip_, false), t.Cut(t.strip_, false), {}, {},
                                   {}, {}};
       },
       0},
      // tall turned is 30 x 55, higher than the usable 45.
      {"turned pieces", 0, [](const T& t) { return OneCutDescriptions{t.Cut(t.tall_, true, true), {}, {}}; }, 1},
      // The usable area, not the sheet, is the root: 95 wide takes two of wide beside each other,
      // not a third.
      {"edge trim counts", 0,
       [](const T& t) { return OneCutDescriptions{t.Cut(t.wide_, true), t.Cut(t.wide_, true), t.Cut(t.wide_, true), {}, {}, {}, {}}; },
       1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const ShortPaperDescription sheet = Sheet(test.cuts(*this));
    EXPECT_EQ(CountUnfitPieces(sheet, test.cut_width), test.unfit);
    // The tree that the printout and the statistics rebuild holds the same pieces that do not fit,
    // and the walk of the records visits every piece that the tree holds.
    const ScopedCutWidth cut_width(test.cut_width);
    Paper paper;
    paper.Rebuild(sheet);
    EXPECT_EQ(CountUnfitPieces(paper), test.unfit);
    std::int32_t walked = 0;
    WalkPlacedRecords(sheet.Cuts(), sheet_->UsableRect(), test.cut_width, [this](const OneCutDescription& record) {
      return std::optional<FormatRectangle>(SizeOf(record.Source));
    }, [&walked](std::size_t, bool placed, bool) { walked += placed ? 1 : 0; });
    std::int32_t in_tree = 0;
    if (paper.Root) {
      WalkRests(*paper.Root, [&in_tree](const PaperRest& rest) {
        if (rest.Piece == nullptr) return false;
        ++in_tree;
        return true;
      });
    }
    EXPECT_EQ(walked, in_tree);
  }
}

TEST_F(UnfitPiecesTest, SheetsWithoutInputFormatOrPieceSourceCountNothing) {
  ShortPaperDescription no_format = Sheet({Cut(tall_, true, true), {}, {}});
  no_format.Format = 0;
  EXPECT_EQ(CountUnfitPieces(no_format, 0), 0);
  // A piece whose source is going away places nothing; its subtrees are passed over.
  set_.SourceOf(tall_).SetGone();
  EXPECT_EQ(CountUnfitPieces(Sheet({Cut(tall_, true, true), Cut(tall_, false, true), {}, {}, {}}), 0), 0);
}

TEST_F(UnfitPiecesTest, DeepTreesAreWalkedWithoutRecursion) {
  // A long sheet cut into 200 000 strips one beside the other, each the side rest of the one
  // before; the deepest is one unit too high.
  const InFormat* long_sheet = set_.AddIn(MakeIn(300000, 45, 1));
  OutFormat* thin = set_.AddOut(MakeOut(1, 45, 1000000));
  OutFormat* high = set_.AddOut(MakeOut(1, 46, 1));
  constexpr int kDepth = 200000;
  ShortPaperDescription sheet;
  sheet.Format = Ref(long_sheet);
  for (int i = 0; i < kDepth; ++i) sheet.push_back(Cut(thin, true));
  sheet.push_back(Cut(high, true));
  for (int i = 0; i <= kDepth + 1; ++i) sheet.emplace_back();
  EXPECT_EQ(CountUnfitPieces(sheet, 0), 1);
}

}  // namespace
