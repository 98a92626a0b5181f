// Where cut numbers stand on a printed drawing: on their own cut's line, inside the drawing, never
// over each other, the earlier cut first; what cannot be placed is left off and named under the
// drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/EngineTestSupport.h"
#include "report/CutNumberPlacement.h"
#include "report/GridSheet.h"
#include "report/PrintSample.h"

namespace {

constexpr auto V = CutDirection::Vertical;
constexpr auto H = CutDirection::Horizontal;

CutNumberRequest Number(CutDirection direction, std::int32_t position, std::int32_t start, std::int32_t end,
                        std::int32_t width = 20, std::int32_t height = 10) {
  return {{direction, position, start, end}, width, height};
}

// The rules every placement keeps, whatever the input.
void ExpectPlacementRules(const std::vector<CutNumberRequest>& requests,
                          const std::vector<std::optional<PixelBox>>& placed, const PixelBox& drawing) {
  ASSERT_EQ(placed.size(), requests.size());
  for (std::size_t index = 0; index < placed.size(); ++index) {
    if (!placed[index]) continue;
    SCOPED_TRACE(index + 1);
    const PixelBox& box = *placed[index];
    const CutNumberRequest& request = requests[index];
    EXPECT_EQ(box.Width(), request.Width);
    EXPECT_EQ(box.Height(), request.Height);
    EXPECT_TRUE(drawing.Contains(box));
    // Along the line within the cut's segment; across it, over the line.
    const DrawnCutLine& line = request.Line;
    if (line.Direction == V) {
      EXPECT_GE(box.Top, line.Start);
      EXPECT_LE(box.Bottom, line.End);
      EXPECT_LE(box.Left, line.Position);
      EXPECT_GE(box.Right, line.Position);
    } else {
      EXPECT_GE(box.Left, line.Start);
      EXPECT_LE(box.Right, line.End);
      EXPECT_LE(box.Top, line.Position);
      EXPECT_GE(box.Bottom, line.Position);
    }
    for (std::size_t other = index + 1; other < placed.size(); ++other) {
      if (placed[other]) {
        EXPECT_FALSE(box.Overlaps(*placed[other])) << "overlaps number " << other + 1;
      }
    }
  }
}

TEST(CutNumberPlacementTest, NumbersTakeTheFirstFreePlaceAlongTheirLineInCutOrder) {
  const PixelBox drawing{0, 0, 400, 300};
  struct Case {
    const char* name;
    std::vector<CutNumberRequest> requests;
    std::vector<PixelBox> avoid;
    std::vector<std::optional<PixelBox>> expected;
  } cases[] = {
      {"alone: the middle of its segment, centred across the line",
       {Number(V, 100, 0, 200)},
       {},
       {PixelBox{90, 95, 110, 105}}},
      // Three cuts along one line (a row cut into pieces, say): the first takes the middle, the
      // second moves a quarter up, the third three quarters down.
      {"same segment: the earlier cut keeps the middle",
       {Number(H, 50, 0, 400), Number(H, 50, 0, 400), Number(H, 50, 0, 400)},
       {},
       {PixelBox{190, 45, 210, 55}, PixelBox{95, 45, 115, 55}, PixelBox{285, 45, 305, 55}}},
      {"a segment shorter than the number: left off",
       {Number(V, 100, 0, 9), Number(H, 50, 30, 49)},
       {},
       {std::nullopt, std::nullopt}},
      {"exactly as long as the number: the one place there is",
       {Number(H, 50, 30, 50)},
       {},
       {PixelBox{30, 45, 50, 55}}},
      // The drawing's right edge: the box moves inside and still covers the line.
      {"a line on the drawing's edge",
       {Number(V, 400, 100, 200), Number(H, 0, 0, 100)},
       {},
       {PixelBox{380, 145, 400, 155}, PixelBox{40, 0, 60, 10}}},
      {"a piece text at the middle: a quarter along",
       {Number(H, 50, 0, 400)},
       {PixelBox{150, 40, 250, 60}},
       {PixelBox{95, 45, 115, 55}}},
      // A piece's size beside a short cut: covering its first digit would change the size read.
      {"a piece text right of the line: the number stands left of it",
       {Number(V, 100, 0, 12)},
       {PixelBox{101, 0, 200, 12}},
       {PixelBox{81, 1, 101, 11}}},
      {"texts all along the line and on both sides: left off",
       {Number(H, 50, 0, 400)},
       {PixelBox{0, 40, 400, 60}},
       {std::nullopt}},
      // Every place on a short segment is taken by the first number: the second is left off,
      // the third, on a line of its own, is placed.
      {"no free place",
       {Number(H, 50, 0, 24), Number(H, 50, 0, 24), Number(V, 300, 0, 300)},
       {},
       {PixelBox{2, 45, 22, 55}, std::nullopt, PixelBox{290, 145, 310, 155}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::optional<PixelBox>> placed = PlaceCutNumbers(c.requests, drawing, c.avoid);
    EXPECT_EQ(placed, c.expected);
    ExpectPlacementRules(c.requests, placed, drawing);
  }
}

TEST(CutNumberPlacementTest, DrawnLinesFollowTheScaleOfTheDrawing) {
  // 0.5 pixels per unit, the sheet's corner at (100, 40).
  EXPECT_EQ(DrawnLineOf({V, 600, 400, 800, false}, 0.5L, 100, 40), (DrawnCutLine{V, 400, 240, 640}));
  EXPECT_EQ(DrawnLineOf({H, 301, 11, 1000, false}, 0.5L, 100, 40), (DrawnCutLine{H, 190, 105, 605}));
}

// A crowded sheet at the sizes of the printout, and the same sheet drawn small.
TEST(CutNumberPlacementTest, RealSheetsKeepEveryRule) {
  const ScopedCutWidth cut_width(4);
  const TestSource stock(std::make_unique<InFormat>(MakeIn(2800, 2070, 1, 10)));
  const TestSource piece(std::make_unique<OutFormat>(MakeOut(300, 200, 60)));
  Paper paper;
  paper.Rebuild(GridSheet(stock, piece, 9, 60));
  const std::vector<SheetCut> cuts = SheetCuts(paper);
  // The two edge-trim cuts, then per row one cut across and one beside each piece.
  ASSERT_EQ(cuts.size(), 2u + 6 * (1 + 9) + (1 + 6));
  struct Case {
    const char* name;
    std::int32_t drawing_width;  // pixels for the sheet's 2800 units
    bool all_placed;
  } cases[] = {
      // About 6.5 inches at 600 dpi, the numbers 8-point bold.
      {"printed", 3900, true},
      // A drawing a tenth of that: the short cuts cannot carry a number.
      {"small", 390, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long double scale = static_cast<long double>(c.drawing_width) / 2800;
    const PixelBox drawing{50, 20, 50 + c.drawing_width, 20 + PixelOf(2070 * scale)};
    std::vector<CutNumberRequest> requests;
    for (std::size_t index = 0; index < cuts.size(); ++index) {
      requests.push_back(
          {DrawnLineOf(cuts[index], scale, drawing.Left, drawing.Top), index < 9 ? 40 : 75, 80});
    }
    const std::vector<std::optional<PixelBox>> placed = PlaceCutNumbers(requests, drawing);
    ExpectPlacementRules(requests, placed, drawing);
    const auto left_off = std::count(placed.begin(), placed.end(), std::nullopt);
    if (c.all_placed) {
      EXPECT_EQ(left_off, 0);
    } else {
      EXPECT_GT(left_off, 0);
      EXPECT_LT(left_off, static_cast<std::ptrdiff_t>(cuts.size()));
    }
  }
}

TEST(CutNumberPlacementTest, TheNoteNamesTheNumbersLeftOffOrCountsThem) {
  const ScopedLanguage language("English");
  const auto characters = [](const std::string& text) { return static_cast<std::int32_t>(text.size()); };
  struct Case {
    const char* name;
    std::vector<std::int32_t> numbers;
    std::int32_t max_width;
    std::string expected;
  } cases[] = {
      {"nothing left off", {}, 1000, ""},
      {"one", {12}, 1000, "Cut numbers not on the drawing: 12 (see the list)"},
      {"runs of three or more joined",
       {3, 4, 7, 8, 9, 10, 14},
       1000,
       "Cut numbers not on the drawing: 3, 4, 7\u201310, 14 (see the list)"},
      {"too long for the line: counted",
       {3, 4, 7, 8, 9, 10, 14},
       50,
       "Cuts whose numbers are not on the drawing: 7 (see the list)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeftOffNumbersText(c.numbers, c.max_width, characters), c.expected);
  }
}

}  // namespace
