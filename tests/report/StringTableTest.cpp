// The printed tables' grid: which cells exist, how the counts grow, and how a table measures
// itself on a canvas.
#include <gtest/gtest.h>

#include "report/StringTable.h"

namespace {

// Text 7 pixels per character wide; every text, the empty one too, one 12-pixel line high.
class FixedCanvas : public Canvas {
 public:
  std::int32_t PenWidth() const override { return 1; }
  void SetPenWidth(std::int32_t) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void TextOut(std::int32_t, std::int32_t, const std::string&) override {}
  std::int32_t TextWidth(const std::string& text) const override {
    return 7 * static_cast<std::int32_t>(text.size());
  }
  std::int32_t TextHeight(const std::string&) const override { return 12; }
};

TEST(StringTableTest, WritingGrowsTheCountsAndReadingDoesNot) {
  StringTable table;
  EXPECT_EQ(table.RowCount, 0);
  EXPECT_EQ(table.ColCount, 0);

  table.Cell(2, 0).Text = "a";
  table.Cell(0, 4).Text = "b";
  EXPECT_EQ(table.RowCount, 3);
  EXPECT_EQ(table.ColCount, 5);
  // A lower index does not shrink the counts.
  table.Cell(1, 1);
  EXPECT_EQ(table.RowCount, 3);
  EXPECT_EQ(table.ColCount, 5);

  // Reading outside the counts creates an empty, left-aligned cell and leaves the counts alone.
  const TableCell& read = table.At(7, 9);
  EXPECT_EQ(read.Text, "");
  EXPECT_EQ(read.Alignment, TextAlignment::Left);
  EXPECT_EQ(table.RowCount, 3);
  EXPECT_EQ(table.ColCount, 5);
  EXPECT_EQ(table.CellMap.size(), 4u);
  // A new written cell is empty and left-aligned too.
  EXPECT_EQ(table.Cell(5, 5).Alignment, TextAlignment::Left);
}

TEST(StringTableTest, MeasureTakesTheWidestAndTallestTextPlusTwoMargins) {
  StringTable table;
  table.Cell(0, 0).Text = "Input format";  // 84 wide
  table.Cell(1, 0).Text = "1";
  table.Cell(1, 2).Text = "2500 X 1250";  // 77 wide; column 1 is never written
  table.Cell(3, 0).Text = "x";            // row 2 is never written
  // A cell outside the counts plays no part, however wide.
  table.At(0, 3).Text = "a text outside the counts";

  table.Measure(FixedCanvas(), 5);
  EXPECT_EQ(table.CellMargin, 5);
  const std::map<std::int32_t, std::int32_t> widths = {{0, 94}, {1, 10}, {2, 87}};
  EXPECT_EQ(table.ColumnWidths, widths);
  // Empty rows are one line high, so they keep their place on paper.
  const std::map<std::int32_t, std::int32_t> heights = {{0, 22}, {1, 22}, {2, 22}, {3, 22}};
  EXPECT_EQ(table.RowHeights, heights);

  // Measuring again with another margin replaces the sizes instead of adding to them.
  table.Measure(FixedCanvas(), 0);
  EXPECT_EQ(table.ColumnWidths.at(0), 84);
  EXPECT_EQ(table.RowHeights.at(3), 12);
}

TEST(StringTableTest, TableOfRowsAlignsEveryCellAlike) {
  const StringTable table = StringTableOf({{"a", "b", "c"}, {"d"}, {}}, TextAlignment::Centred);
  EXPECT_EQ(table.RowCount, 2);  // an empty last row writes no cell
  EXPECT_EQ(table.ColCount, 3);
  EXPECT_EQ(table.CellMap.at({0, 2}).Text, "c");
  for (const auto& [position, cell] : table.CellMap) EXPECT_EQ(cell.Alignment, TextAlignment::Centred);
}

}  // namespace
