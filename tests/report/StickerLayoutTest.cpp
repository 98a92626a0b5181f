// The sticker grid on the paper: the rectangles of a small grid worked out by hand, the named
// sheets against the sizes they are sold by, the grids refused, and millimetres read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "report/StickerLayout.h"

namespace {

constexpr std::int32_t kMm = kStickerUnitsPerMillimetre;

// 100 x 60 mm paper, 2 x 2 stickers, margins 5 (sides) and 4 (top and bottom), gaps 2 and 1:
//   5        47.5 49.5      92 95   mm across
//   +---------+--+---------+ 4
//   |    1    |  |    2    |
//   +---------+  +---------+ 29.5   (60 - 8 - 1) / 2 = 25.5 high
//   +---------+  +---------+ 30.5
//   |    3    |  |    4    |
//   +---------+  +---------+ 56     (100 - 10 - 2) / 2 = 44 wide
TEST(StickerLayoutTest, StickersStandAcrossThenDownBetweenMarginsAndGaps) {
  StickerLayout layout;
  layout.PaperWidth = 100 * kMm;
  layout.PaperHeight = 60 * kMm;
  layout.Columns = 2;
  layout.Rows = 2;
  layout.SideMargin = 5 * kMm;
  layout.TopMargin = 4 * kMm;
  layout.ColumnGap = 2 * kMm;
  layout.RowGap = 1 * kMm;
  ASSERT_EQ(StickerLayoutError(layout), "");
  EXPECT_EQ(StickerRectAt(layout, 0), (StickerRect{500, 400, 4400, 2550}));
  EXPECT_EQ(StickerRectAt(layout, 1), (StickerRect{5100, 400, 4400, 2550}));
  EXPECT_EQ(StickerRectAt(layout, 2), (StickerRect{500, 3050, 4400, 2550}));
  // The last one ends at the margin on both sides.
  const StickerRect last = StickerRectAt(layout, 3);
  EXPECT_EQ(last, (StickerRect{5100, 3050, 4400, 2550}));
  EXPECT_EQ(last.Left + last.Width, layout.PaperWidth - layout.SideMargin);
  EXPECT_EQ(last.Top + last.Height, layout.PaperHeight - layout.TopMargin);
}

TEST(StickerLayoutTest, PresetsAreTheCommonA4SheetsAndTheirStickersFillThem) {
  Languages().SetLanguage("English");
  struct Case {
    const char* key;
    const char* name;
  };
  // The default first: a job printed without a choice gets 3 x 8.
  const std::vector<Case> cases = {
      {"a4-3x8", "3 \u00d7 8 (A4, 70 \u00d7 37 mm)"},
      {"a4-2x7", "2 \u00d7 7 (A4, 99.1 \u00d7 38.1 mm)"},
      {"a4-3x7", "3 \u00d7 7 (A4, 63.5 \u00d7 38.1 mm)"},
      {"a4-2x4", "2 \u00d7 4 (A4, 105 \u00d7 74 mm)"},
  };
  ASSERT_EQ(StickerPresets().size(), cases.size());
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& test = cases[index];
    SCOPED_TRACE(test.key);
    EXPECT_STREQ(StickerPresets()[index].Key, test.key);
    const StickerPreset* preset = FindStickerPreset(test.key);
    ASSERT_NE(preset, nullptr);
    const StickerLayout& layout = preset->Layout;
    EXPECT_EQ(StickerLayoutName(layout), test.name);
    EXPECT_EQ(StickerLayoutError(layout), "");
    // The grid is centred: the last sticker leaves the same margin as the first, to the hundredth.
    const StickerRect first = StickerRectAt(layout, 0);
    const StickerRect last = StickerRectAt(layout, layout.StickersPerPage() - 1);
    EXPECT_EQ(layout.PaperWidth - (last.Left + last.Width), first.Left);
    EXPECT_EQ(layout.PaperHeight - (last.Top + last.Height), first.Top);
  }
  EXPECT_EQ(FindStickerPreset("A4-3X8"), nullptr);
  EXPECT_EQ(FindStickerPreset(""), nullptr);
}

TEST(StickerLayoutTest, GridsThatCannotBePrintedAreRefusedWithTheReason) {
  Languages().SetLanguage("English");
  struct Case {
    const char* name;
    std::int32_t columns, rows, side_margin, column_gap;
    const char* error;  // empty: printable
  };
  const std::vector<Case> cases = {
      // 14 columns of 15 mm fill 210 mm exactly: the smallest sticker allowed.
      {"smallest stickers", 14, 37, 0, 0, ""},
      {"one column narrower than 15 mm", 15, 8, 0, 0,
       "The sticker grid does not fit the paper: 14 \u00d7 37.12 mm per sticker, at least 15 \u00d7 8 mm"},
      // Margins and gaps that take more than the paper leave nothing, shown as 0.
      {"margins wider than the paper", 3, 8, 110 * kMm, 0,
       "The sticker grid does not fit the paper: 0 \u00d7 37.12 mm per sticker, at least 15 \u00d7 8 mm"},
      {"gaps eat the width", 3, 8, 0, 90 * kMm,
       "The sticker grid does not fit the paper: 10 \u00d7 37.12 mm per sticker, at least 15 \u00d7 8 mm"},
      {"no columns", 0, 8, 0, 0, "A sticker grid has 1 to 40 columns and 1 to 40 rows"},
      {"41 rows", 3, 41, 0, 0, "A sticker grid has 1 to 40 columns and 1 to 40 rows"},
      {"negative gap", 3, 8, 0, -1, "Margins and gaps cannot be negative"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    StickerLayout layout;
    layout.Columns = test.columns;
    layout.Rows = test.rows;
    layout.TopMargin = 0;
    layout.SideMargin = test.side_margin;
    layout.ColumnGap = test.column_gap;
    EXPECT_EQ(StickerLayoutError(layout), test.error);
  }
}

TEST(StickerLayoutTest, MillimetresAreReadToTheHundredth) {
  const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
      {"4.65", 465},
      {"2,5", 250},
      {"0", 0},
      {"15.", 1500},
      {"297", 29700},
      // A third decimal would be lost: refused rather than rounded.
      {"4.655", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"", std::nullopt},
      {".5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"5mm", std::nullopt},
      {"10000.01", std::nullopt},
      {"99999999999999", std::nullopt},
  };
  for (const auto& [text, length] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(LengthFromMillimetreText(text), length);
  }
  EXPECT_EQ(MillimetreText(9910), "99.1");
  EXPECT_EQ(MillimetreText(3700), "37");
}

}  // namespace
