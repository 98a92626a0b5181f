// The table printed beside a sheet: labels, sizes, the count or no count, and the pieces cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/NumberTexts.h"
#include "report/PrintSample.h"
#include "report/SheetTable.h"

namespace {

// The table as rows of "label|value|figure".
std::vector<std::string> Rows(StringTable& table) {
  std::vector<std::string> rows;
  for (std::int32_t row = 0; row < table.RowCount; ++row) {
    std::string text;
    for (std::int32_t column = 0; column < table.ColCount; ++column) {
      EXPECT_EQ(table.At(row, column).Alignment, TextAlignment::Left);
      text += (column == 0 ? "" : "|") + table.At(row, column).Text;
    }
    rows.push_back(text);
  }
  return rows;
}

class SheetTableTest : public ::testing::Test {
 protected:
  ScopedCutWidth cut_width{PrintSample::kCutWidth};
  ScopedLanguage language{"English"};
  PrintSample sample;

  std::vector<std::string> TableOf(const ShortPaperDescription& sheet, bool omit_count) {
    const std::unique_ptr<Paper> paper = PrintedPaper(sheet, omit_count);
    StringTable table = SheetTable(*paper, omit_count);
    EXPECT_EQ(table.ColCount, 3);
    return Rows(table);
  }
};

TEST_F(SheetTableTest, CountShownCountsEveryCopyOfTheSheet) {
  // The doors and the shelf take 600 + 800 across and 400 + 400 down (cuts are not counted).
  const std::vector<std::string> expected = {
      "Input format:|2500 X 1250|3",
      "Used format:|1400 X 800|",
      "||",
      "Output format:|600 X 400|6",
      "|800 X 300|3",
      "||",
      "Off-cuts:|76" + std::string(1, DecimalSeparator()) + "96%|",
  };
  EXPECT_EQ(TableOf(sample.DoorsAndShelf(3), false), expected);
}

TEST_F(SheetTableTest, AStripOfTwentyThousandPiecesCutTwoHundredThousandTimesShowsEveryPiece) {
  // The cut tree nests a rest per piece, and 20000 pieces on 200000 sheets pass the 32-bit range:
  // the table shows the whole strip and the full count of pieces.
  ScopedCutWidth no_kerf(0);
  TestSource strip{std::make_unique<InFormat>(MakeIn(20000, 1, 200000))};
  TestSource unit{std::make_unique<OutFormat>(MakeOut(1, 1, 20000))};
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&strip);
  sheet.Count = 200000;
  sheet.assign(20000, OneCutDescription(ReferenceTo<FormatSource>(&unit), false, false));
  const std::vector<std::string> expected = {
      "Input format:|20000 X 1|200000", "Used format:|20000 X 1|", "||", "Output format:|1 X 1|4000000000", "||",
      "Off-cuts:|0%|",
  };
  EXPECT_EQ(TableOf(sheet, false), expected);
}

TEST_F(SheetTableTest, PieceRowsFoldIntoPairsOfColumns) {
  const std::unique_ptr<Paper> paper = PrintedPaper(sample.DoorsAndShelf(3), false);
  StringTable table = SheetTable(*paper, false, 1);
  EXPECT_EQ(table.ColCount, 5);
  const std::vector<std::string> expected = {
      "Input format:|2500 X 1250|3||",
      "Used format:|1400 X 800|||",
      "||||",
      "Output format:|600 X 400|6|800 X 300|3",
      "||||",
      "Off-cuts:|76" + std::string(1, DecimalSeparator()) + "96%|||",
  };
  EXPECT_EQ(Rows(table), expected);
  // Enough rows for every piece: the plain table.
  StringTable unfolded = SheetTable(*paper, false, 2);
  EXPECT_EQ(unfolded.ColCount, 3);
  EXPECT_EQ(unfolded.RowCount, 7);
}

TEST_F(SheetTableTest, UsableOffcutsStandBetweenThePiecesAndTheTail) {
  // They go on with the piece rows when the page is short: the last two rows stay the tail.
  const std::vector<OffcutCount> offcuts{{{500, 300}, 2}, {{100, 100}, 1}};
  const std::string waste = "Off-cuts:|76" + std::string(1, DecimalSeparator()) + "96%|";
  for (const bool omit_count : {false, true}) {
    SCOPED_TRACE(omit_count);
    const std::unique_ptr<Paper> paper = PrintedPaper(sample.DoorsAndShelf(3), omit_count);
    StringTable table = SheetTable(*paper, omit_count, 0, offcuts);
    // Counted over every copy of the sheet, as the pieces are; over one with omit_count.
    const std::vector<std::string> expected = {
        omit_count ? "Input format:|2500 X 1250|" : "Input format:|2500 X 1250|3",
        "Used format:|1400 X 800|",
        "||",
        omit_count ? "Output format:|600 X 400|2" : "Output format:|600 X 400|6",
        omit_count ? "|800 X 300|1" : "|800 X 300|3",
        "||",
        omit_count ? "Usable off-cuts:|500 X 300|2" : "Usable off-cuts:|500 X 300|6",
        omit_count ? "|100 X 100|1" : "|100 X 100|3",
        "||",
        waste,
    };
    EXPECT_EQ(Rows(table), expected);
  }
}

TEST_F(SheetTableTest, OmittedCountShowsNoCountAndCountsOneSheet) {
  // A sheet found in sheet mode: its description may say 0 sheets, yet its pieces are those of one.
  for (const std::int32_t count : {0, 3}) {
    SCOPED_TRACE(count);
    const std::vector<std::string> rows = TableOf(sample.DoorsAndShelf(count), true);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "Input format:|2500 X 1250|");
    EXPECT_EQ(rows[3], "Output format:|600 X 400|2");
    EXPECT_EQ(rows[4], "|800 X 300|1");
  }
  // The sources keep their quantities: printing takes nothing from them.
  EXPECT_EQ(sample.door.CreateFormat(true)->Quantity, 8);
}

TEST_F(SheetTableTest, SheetWithoutPiecesHasNoOutputLabel) {
  const std::vector<std::string> expected = {
      "Input format:|2500 X 1250|2", "Used format:|0 X 0|", "||", "||", "Off-cuts:|100%|",
  };
  EXPECT_EQ(TableOf(sample.Empty(), false), expected);
}

TEST_F(SheetTableTest, SheetWhoseStockIsGoneShowsNoFigures) {
  // The stock panel was deleted after the scheme was made: the paper is rebuilt without a format.
  sample.stock_b.SetGone();
  const std::vector<std::string> expected = {"Input format:||", "Used format:||", "||", "||", "Off-cuts:||"};
  EXPECT_EQ(TableOf(sample.OneSquare(), false), expected);
}

TEST_F(SheetTableTest, LabelsFollowTheLanguage) {
  ScopedLanguage ukrainian("Ukrainian");
  const std::vector<std::string> rows = TableOf(sample.OneSquare(), false);
  EXPECT_EQ(rows[0], "Вхідний лист:|1830 X 915|1");
}

}  // namespace
