// FindUsableOffcuts: the remainders a cut tree leaves whole, on hand-made sheets with known
// leftovers, and over random trees the property that every off-cut is free ground of the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/Scheme.h"
#include "engine/UsableOffcuts.h"

namespace {

const FormatRectangle kAnySize{1, 1};

// A sheet of 100 x 50 with an edge trim of 4 (usable 96 x 46) and a few piece formats.
class UsableOffcutsTest : public ::testing::Test {
 public:
  UsableOffcutsTest() {
    sheet_ = set_.AddIn(MakeIn(100, 50, 3, 4));
    corner_ = set_.AddOut(MakeOut(30, 20, 9));
    whole_ = set_.AddOut(MakeOut(96, 46, 9));
    strip_ = set_.AddOut(MakeOut(96, 10, 9));
  }

  ObjectReference Ref(const GeneralFormat* format) const { return ReferenceTo(format->Source); }
  OneCutDescription Cut(const GeneralFormat* piece, bool vertical_first, bool rotated = false) const {
    return {Ref(piece), rotated, vertical_first};
  }
  // The paper rebuilt from cuts with the cut width current now.
  void Build(Paper& paper, OneCutDescriptions cuts, std::int32_t count = 1) const {
    ShortPaperDescription description;
    description.Format = Ref(sheet_);
    description.Count = count;
    description.Cuts() = std::move(cuts);
    paper.Rebuild(description);
  }

  FormatSet set_;
  InFormat* sheet_;
  OutFormat* corner_;
  OutFormat* whole_;
  OutFormat* strip_;
};

TEST_F(UsableOffcutsTest, HandMadeSheetsLeaveTheirKnownLeftovers) {
  struct Case {
    const char* name;
    OneCutDescriptions (*cuts)(const UsableOffcutsTest&);
    FormatRectangle minimum;
    std::vector<UsableOffcut> expected;
  };
  using T = UsableOffcutsTest;
  // Kerf 2 throughout.
  const Case cases[] = {
      //   +------+--+-----------+
      //   |30x20 |  |  66 x 46  |   vertical first: the side leftover keeps the full height,
      //   +------+  |  at 32, 0 |   the lower one is as wide as the piece; side first in cut
      //   |30x24 |  |           |   order.
      //   +------+--+-----------+
      {"piece in a corner, vertical first",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), {}, {}};
       },
       kAnySize,
       {{32, 0, {64, 46}}, {0, 22, {30, 24}}}},
      //   +------+--+-----------+
      //   |30x20 |  |  64 x 20  |   horizontal first: the lower leftover keeps the full width.
      //   +------+--+-----------+
      //   |       96 x 24       |
      //   +---------------------+
      {"piece in a corner, horizontal first",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, false), {}, {}};
       },
       kAnySize,
       {{32, 0, {64, 20}}, {0, 22, {96, 24}}}},
      // Turned, the piece is 20 x 30.
      {"turned piece",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true, true), {}, {}};
       },
       kAnySize,
       {{22, 0, {74, 46}}, {0, 32, {20, 14}}}},
      {"full sheet",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.whole_, true), {}, {}};
       },
       kAnySize,
       {}},
      {"empty sheet: the usable area",
       [](const T&) { return OneCutDescriptions{{}}; },
       kAnySize,
       {{0, 0, {96, 46}}}},
      // The minimum keeps the side leftover (64 x 46) and drops the lower one (30 x 24).
      {"minimum excludes the lower leftover",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), {}, {}};
       },
       {40, 25},
       {{32, 0, {64, 46}}}},
      // Either orientation counts: 25 x 40 keeps the same one.
      {"minimum turned",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), {}, {}};
       },
       {25, 40},
       {{32, 0, {64, 46}}}},
      {"minimum larger than both",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), {}, {}};
       },
       {70, 47},
       {}},
      // A minimum of 0 in one direction is the setting switched off.
      {"setting off",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), {}, {}};
       },
       {0, 10},
       {}},
      // Two strips one under the other, horizontal first: 96 x 10, kerf, 96 x 10, kerf, leftover
      // 96 x 22; beside the strips there is no room.
      {"stacked strips",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.strip_, false), {}, t.Cut(t.strip_, false), {}, {}};
       },
       kAnySize,
       {{0, 24, {96, 22}}}},
      // A leftover of the side subtree comes before the root's lower leftover (cut order).
      {"cut order across subtrees",
       [](const T& t) {
         return OneCutDescriptions{t.Cut(t.corner_, true), t.Cut(t.corner_, false), {}, {}, {}};
       },
       kAnySize,
       {{64, 0, {32, 20}}, {32, 22, {64, 24}}, {0, 22, {30, 24}}}},
  };
  const ScopedCutWidth kerf(2);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Paper paper;
    Build(paper, test.cuts(*this));
    EXPECT_EQ(FindUsableOffcuts(paper, test.minimum, 2), test.expected);
  }
}

TEST_F(UsableOffcutsTest, SheetsWithoutFormatOrWithUnfitPiecesListNone) {
  const ScopedCutWidth kerf(2);
  Paper no_format;
  EXPECT_TRUE(FindUsableOffcuts(no_format, kAnySize, 2).empty());
  // Turned, the whole-sheet piece is 46 x 96: it overhangs the usable area, and the 48 x 46 that
  // the tree thinks is free beside it is partly under the piece.
  Paper unfit;
  Build(unfit, {Cut(whole_, true, true), {}, {}});
  EXPECT_TRUE(FindUsableOffcuts(unfit, kAnySize, 2).empty());
}

TEST_F(UsableOffcutsTest, SchemeCountsEverySheetAsOftenAsItIsCut) {
  const ScopedCutWidth kerf(2);
  Scheme scheme;
  auto corner = std::make_unique<Paper>();
  Build(*corner, {Cut(corner_, true), {}, {}}, 3);
  auto empty = std::make_unique<Paper>();
  Build(*empty, {{}}, 2);
  auto none = std::make_unique<Paper>();
  Build(*none, {Cut(corner_, true), {}, {}}, 0);
  scheme.Papers.push_back(std::move(corner));
  scheme.Papers.push_back(std::move(empty));
  scheme.Papers.push_back(std::move(none));
  const std::vector<OffcutCount> expected{{{64, 46}, 3}, {{30, 24}, 3}, {{96, 46}, 2}};
  EXPECT_EQ(SchemeUsableOffcuts(scheme, kAnySize, 2), expected);
  EXPECT_EQ(OffcutCountsText(expected), "64 X 46 (3); 30 X 24 (3); 96 X 46 (2)");
  EXPECT_EQ(OffcutCountsText({}), "\u2014");
}

TEST_F(UsableOffcutsTest, DeepTreesAreWalkedWithoutRecursion) {
  // 200 000 strips side by side, each in the side rest of the one before; one leftover below each.
  const InFormat* long_sheet = set_.AddIn(MakeIn(300000, 45, 1));
  OutFormat* thin = set_.AddOut(MakeOut(1, 40, 1000000));
  constexpr int kDepth = 200000;
  ShortPaperDescription description;
  description.Format = Ref(long_sheet);
  description.Count = 1;
  for (int i = 0; i < kDepth; ++i) description.push_back(Cut(thin, true));
  for (int i = 0; i <= kDepth; ++i) description.emplace_back();
  const ScopedCutWidth kerf(0);
  Paper paper;
  paper.Rebuild(description);
  const std::vector<UsableOffcut> offcuts = FindUsableOffcuts(paper, kAnySize, 0);
  ASSERT_EQ(offcuts.size(), static_cast<std::size_t>(kDepth + 1));
  // Cut order: the deepest strip's side leftover, then its lower one, then the lower leftovers of
  // the strips before it, back to the first.
  EXPECT_EQ(offcuts[0], (UsableOffcut{kDepth, 0, {300000 - kDepth, 45}}));
  EXPECT_EQ(offcuts[1], (UsableOffcut{kDepth - 1, 40, {1, 5}}));
  EXPECT_EQ(offcuts.back(), (UsableOffcut{0, 40, {1, 5}}));
}

// Rectangles on the usable area; right and bottom exclusive.
struct Box {
  long long left, top, right, bottom;
};

Box BoxOf(std::int32_t left, std::int32_t top, const FormatRectangle& size) {
  return {left, top, static_cast<long long>(left) + size.Width, static_cast<long long>(top) + size.Height};
}

// Whether a and b lie at least kerf apart in one direction (so that a cut fits between them).
bool KerfApart(const Box& a, const Box& b, long long kerf) {
  return a.right + kerf <= b.left || b.right + kerf <= a.left || a.bottom + kerf <= b.top ||
         b.bottom + kerf <= a.top;
}

TEST(UsableOffcutsPropertyTest, OffcutsAreFreeGroundOfRandomSheets) {
  std::int32_t with_offcuts = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed * 7919);
    const std::int32_t kerf = random.Between(0, 6);
    const ScopedCutWidth scoped_kerf(kerf);
    FormatSet set;
    InFormat* sheet =
        set.AddIn(MakeIn(random.Between(100, 1500), random.Between(100, 1500), 5, random.Between(0, 10)));
    const std::int32_t outputs = random.Between(1, 8);
    for (std::int32_t i = 0; i < outputs; ++i) {
      set.AddOut(MakeOut(random.Between(10, 500), random.Between(10, 500), random.Between(1, 30),
                         random.Next(2) == 0));
    }
    Paper paper;
    if (paper.Generate(random, sheet, set.outputs, SheetGenerationParams{}) != Paper::kGenerated) continue;

    std::vector<Box> pieces;
    WalkRests(*paper.Root, [&pieces](const PaperRest& rest) {
      if (rest.Piece == nullptr) return false;
      pieces.push_back(BoxOf(rest.Left, rest.Top, rest.PlacedRect()));
      return true;
    });
    const std::vector<UsableOffcut> offcuts = FindUsableOffcuts(paper, kAnySize, kerf);
    with_offcuts += offcuts.empty() ? 0 : 1;
    const FormatRectangle usable = sheet->UsableRect();
    std::vector<Box> boxes;
    for (const UsableOffcut& offcut : offcuts) {
      const Box box = BoxOf(offcut.Left, offcut.Top, offcut.Size);
      EXPECT_FALSE(offcut.Size.IsEmpty());
      EXPECT_GE(box.left, 0);
      EXPECT_GE(box.top, 0);
      EXPECT_LE(box.right, usable.Width);
      EXPECT_LE(box.bottom, usable.Height);
      for (const Box& piece : pieces) EXPECT_TRUE(KerfApart(box, piece, kerf));
      for (const Box& other : boxes) EXPECT_TRUE(KerfApart(box, other, kerf));
      boxes.push_back(box);
    }
    // A minimum keeps exactly the off-cuts of its size, in the same order.
    const FormatRectangle minimum{random.Between(1, 400), random.Between(1, 400)};
    std::vector<UsableOffcut> kept;
    std::copy_if(offcuts.begin(), offcuts.end(), std::back_inserter(kept),
                 [&minimum](const UsableOffcut& offcut) { return IsUsableOffcutSize(offcut.Size, minimum); });
    EXPECT_EQ(FindUsableOffcuts(paper, minimum, kerf), kept);
  }
  EXPECT_GT(with_offcuts, 200);  // the trees are not all degenerate
}

}  // namespace
