// An independent check of generated sheets: the geometry is recomputed here from the rest
// positions and the placed pieces, without the engine's split, and checked for what a saw needs:
// every piece inside the usable area and inside its rest, no two pieces overlapping, each
// remainder exactly one kerf away from its parent's piece, and no remainder over that piece.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CutWidth.h"
#include "engine/Scheme.h"
#include "EngineTestSupport.h"

namespace {

struct Box {
  long long left, top, right, bottom;  // right and bottom excluded
  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Inside(const Box& outer) const {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
  }
};

class GeometryChecker {
 public:
  GeometryChecker(const Paper& paper, long long kerf) : paper_(paper), kerf_(kerf) {}

  void Check() {
    ASSERT_NE(paper_.Format, nullptr);
    ASSERT_NE(paper_.Root, nullptr);
    const long long usable_width = paper_.Format->Rect.Width - paper_.Format->EdgeTrim;
    const long long usable_height = paper_.Format->Rect.Height - paper_.Format->EdgeTrim;
    usable_ = {0, 0, usable_width, usable_height};
    const PaperRest& root = *paper_.Root;
    EXPECT_TRUE(root.IsRoot);
    EXPECT_EQ(root.Left, 0);
    EXPECT_EQ(root.Top, 0);
    EXPECT_EQ(root.Size.Width, usable_width);
    EXPECT_EQ(root.Size.Height, usable_height);
    Walk(root);
    long double area = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      area += static_cast<long double>(pieces_[i].right - pieces_[i].left) * (pieces_[i].bottom - pieces_[i].top);
      for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
        EXPECT_FALSE(pieces_[i].Overlaps(pieces_[j])) << "pieces " << i << " and " << j << " overlap";
      }
    }
    EXPECT_EQ(area, paper_.UsedArea);
  }

 private:
  void Walk(const PaperRest& rest) {
    ASSERT_NE(rest.Piece, nullptr) << "a kept rest without a piece";
    EXPECT_FALSE(rest.IsRoot && &rest != paper_.Root.get());
    EXPECT_EQ(rest.OwnerPaper, &paper_);
    const long long width = rest.Piece->Rect.Width;
    const long long height = rest.Piece->Rect.Height;
    const long long placed_width = rest.Rotated ? height : width;
    const long long placed_height = rest.Rotated ? width : height;
    if (rest.Rotated) {
      EXPECT_TRUE(rest.Piece->Rotatable) << "a fixed piece lies turned";
      EXPECT_NE(width, height) << "a square piece lies turned";
    }
    const Box area{rest.Left, rest.Top, rest.Left + rest.Size.Width, rest.Top + rest.Size.Height};
    const Box piece{rest.Left, rest.Top, rest.Left + placed_width, rest.Top + placed_height};
    EXPECT_TRUE(piece.Inside(area)) << "piece sticks out of its rest";
    EXPECT_TRUE(piece.Inside(usable_)) << "piece outside the usable area";
    pieces_.push_back(piece);

    // Where the remainders must lie: one kerf right of and below the piece; the first cut runs
    // through the whole rest, the second only through the strip that holds the piece.
    const bool vertical_first = rest.VerticalFirst != 0;
    const Box side{piece.right + kerf_, area.top, area.right,
                   vertical_first ? area.bottom : piece.bottom};
    const Box lower{area.left, piece.bottom + kerf_, vertical_first ? piece.right : area.right, area.bottom};
    EXPECT_FALSE(side.Overlaps(lower));
    const PaperRest* children[] = {rest.SideRest.get(), rest.LowerRest.get()};
    const Box expected[] = {side, lower};
    for (int i = 0; i < 2; ++i) {
      const PaperRest* child = children[i];
      if (child == nullptr) continue;
      const Box actual{child->Left, child->Top, child->Left + child->Size.Width, child->Top + child->Size.Height};
      EXPECT_EQ(actual.left, expected[i].left);
      EXPECT_EQ(actual.top, expected[i].top);
      EXPECT_EQ(actual.right, expected[i].right);
      EXPECT_EQ(actual.bottom, expected[i].bottom);
      EXPECT_FALSE(actual.Overlaps(piece)) << "a remainder lies over its parent's piece";
      EXPECT_TRUE(actual.Inside(area)) << "a remainder leaves its parent";
      Walk(*child);
    }
  }

  const Paper& paper_;
  long long kerf_;
  Box usable_{};
  std::vector<Box> pieces_;
};

void AddRandomFormats(SeededRandom& random, FormatSet& set) {
  const std::int32_t inputs = random.Between(1, 3);
  for (std::int32_t i = 0; i < inputs; ++i) {
    set.AddIn(MakeIn(random.Between(100, 1500), random.Between(100, 1500), random.Between(1, 10), random.Between(0, 10)));
  }
  const std::int32_t outputs = random.Between(1, 10);
  for (std::int32_t i = 0; i < outputs; ++i) {
    const std::int32_t quantity = random.Between(1, 40);
    set.AddOut(MakeOut(random.Between(10, 500), random.Between(10, 500), quantity, random.Next(2) == 0,
                       i == 0 || random.Next(3) != 0, quantity, quantity + 3));
  }
}

TEST(GeometryCheckTest, GeneratedSheetsCanBeCut) {
  std::int32_t checked = 0;
  for (std::uint64_t seed = 1; seed <= 600; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed * 104729);
    ScopedCutWidth kerf(random.Between(0, 6));
    FormatSet set;
    AddRandomFormats(random, set);
    SheetGenerationParams params;
    params.UseNonselectedOutputs = random.Next(2) == 0;
    Paper paper;
    if (paper.Generate(random, static_cast<InFormat*>(set.inputs[0]), set.outputs, params) != Paper::kGenerated) {
      continue;
    }
    GeometryChecker(paper, CurrentCutWidth()).Check();
    ++checked;
  }
  EXPECT_GT(checked, 300);  // the instances are not all degenerate
}

TEST(GeometryCheckTest, EverySheetOfGeneratedSchemesCanBeCut) {
  std::int32_t papers = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed * 15485863);
    ScopedCutWidth kerf(random.Between(0, 6));
    FormatSet set;
    AddRandomFormats(random, set);
    SchemeGenerationParams params;
    params.MinFillRatio = 0.5L;
    params.PostProcessing = random.Next(2) == 0;
    // A sheet threshold of 0 accepts every filled sheet: this test is about their geometry, and the
    // relaxation of a higher threshold can take a long series of failed sheets.
    long double best = 0;
    Scheme scheme;
    scheme.RandomGenerate(random, set.inputs, set.outputs, params, best);
    for (const auto& paper : scheme.Papers) GeometryChecker(*paper, CurrentCutWidth()).Check();
    papers += static_cast<std::int32_t>(scheme.Papers.size());
  }
  EXPECT_GT(papers, 300);
}

}  // namespace
