// FindUnfitSheets and UnfitSheetsWarning: which sheets of a scheme hold pieces that do not fit,
// and the question that names them; the statistics and the printed sheet table flag such sheets
// instead of showing a used format larger than the board.
#include <gtest/gtest.h>

#include "engine/MultiLanguageSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "report/FormatStatistics.h"
#include "report/SheetTable.h"
#include "report/StatisticsTables.h"
#include "report/UnfitSheets.h"

namespace {

TEST(UnfitSheetsTest, WarningNamesEverySheetAndAsks) {
  FormatSet set;
  const InFormat* sheet = set.AddIn(MakeIn(100, 50, 9));
  const OutFormat* wide = set.AddOut(MakeOut(40, 20, 9));
  const OutFormat* tall = set.AddOut(MakeOut(55, 60, 9));
  const auto on_sheet = [&](OneCutDescriptions cuts) {
    ShortPaperDescription description;
    description.Format = ReferenceTo(sheet->Source);
    description.Count = 1;
    description.Cuts() = std::move(cuts);
    return description;
  };
  const OneCutDescription fits{ReferenceTo(wide->Source), false, true};
  const OneCutDescription too_high{ReferenceTo(tall->Source), false, true};
  ShortSchemeDescription scheme;
  scheme.push_back(on_sheet({fits, {}, {}}));
  scheme.push_back(on_sheet({too_high, {}, {}}));
  scheme.push_back(on_sheet({{}}));
  scheme.push_back(on_sheet({fits, too_high, {}, {}, {}}));
  const std::vector<UnfitSheet> unfit = FindUnfitSheets(scheme, 0);
  EXPECT_EQ(unfit, (std::vector<UnfitSheet>{{2, 1}, {4, 1}}));
  EXPECT_TRUE(FindUnfitSheets(ShortSchemeDescription(), 0).empty());

  Languages().SetLanguage("");
  EXPECT_EQ(UnfitSheetsWarning(unfit, "Save anyway?"),
            "Some sheets hold pieces that do not fit:\nSheet 2: Pieces that do not fit: 1\n"
            "Sheet 4: Pieces that do not fit: 1\nSave anyway?");
  Languages().SetLanguage("Ukrainian");
  EXPECT_EQ(UnfitSheetsWarning({{3, 2}}, "Print anyway?"),
            "Деякі листи містять формати, що не вміщуються:\nЛист 3: Формати, що не вміщуються: 2\n"
            "Все одно надрукувати?");
  Languages().SetLanguage("");
}

// Two sheets of one 100 x 50 format: one holds a 40 x 20 piece, the other also a 55 x 60 piece
// that overhangs the board. The used format reads only the sheet that fits; the input table and
// the printed table of the overhanging sheet say how many pieces do not fit.
TEST(UnfitSheetsTest, StatisticsFlagSheetsWithPiecesThatDoNotFit) {
  FormatSet set;
  const InFormat* sheet = set.AddIn(MakeIn(100, 50, 9));
  const OutFormat* wide = set.AddOut(MakeOut(40, 20, 9));
  const OutFormat* tall = set.AddOut(MakeOut(55, 60, 9, false));
  const auto paper_of = [&](OneCutDescriptions cuts) {
    ShortPaperDescription description;
    description.Format = ReferenceTo(sheet->Source);
    description.Count = 1;
    description.Cuts() = std::move(cuts);
    auto paper = std::make_unique<Paper>();
    paper->Rebuild(description);
    return paper;
  };
  const OneCutDescription fits{ReferenceTo(wide->Source), false, true};
  const OneCutDescription too_high{ReferenceTo(tall->Source), false, true};
  const auto fitting = paper_of({fits, {}, {}});
  const auto overhanging = paper_of({fits, too_high, {}, {}, {}});

  Languages().SetLanguage("");
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(*fitting, inputs, outputs);
  EXPECT_EQ(inputs[sheet->Source].UnfitPieces, 0);
  EXPECT_EQ(InputStatisticsTable(set.inputs, inputs)[1][3], "40 X 20");
  EXPECT_EQ(SheetTable(*fitting, false).At(1, 0).Text, "Used format:");

  CollectStatistics(*overhanging, inputs, outputs);
  const InFormatInfo& record = inputs[sheet->Source];
  EXPECT_EQ(record.UnfitPieces, 1);
  EXPECT_EQ(record.UsedFormat, FormatRectangle(40, 20));
  EXPECT_EQ(InputStatisticsTable(set.inputs, inputs)[1][3], "Pieces do not fit: 1");
  StringTable printed = SheetTable(*overhanging, false);
  EXPECT_EQ(printed.At(1, 0).Text, "Pieces do not fit:");
  EXPECT_EQ(printed.At(1, 1).Text, "1");
}

// The same two sheets, the overhanging one cut three times: no figure counts the piece that does
// not fit. Its sheet's off-cuts, every range it takes part in and the scheme's off-cuts read "—";
// the piece is not cut, and the pieces that fit still are.
TEST(UnfitSheetsTest, FiguresNeverCountPiecesThatDoNotFit) {
  FormatSet set;
  const InFormat* sheet = set.AddIn(MakeIn(100, 50, 9));
  const OutFormat* wide = set.AddOut(MakeOut(40, 20, 9));
  const OutFormat* tall = set.AddOut(MakeOut(55, 60, 9, false));
  const auto sheet_of = [&](std::int32_t count, OneCutDescriptions cuts) {
    ShortPaperDescription description;
    description.Format = ReferenceTo(sheet->Source);
    description.Count = count;
    description.Cuts() = std::move(cuts);
    return description;
  };
  const OneCutDescription fits{ReferenceTo(wide->Source), false, true};
  const OneCutDescription too_high{ReferenceTo(tall->Source), false, true};
  ShortSchemeDescription description;
  description.push_back(sheet_of(2, {fits, {}, {}}));
  description.push_back(sheet_of(3, {fits, too_high, {}, {}, {}}));
  Languages().SetLanguage("");
  Scheme scheme;
  scheme.Rebuild(description);
  InFormatInfoMap inputs;
  OutFormatInfoMap outputs;
  CollectStatistics(scheme, inputs, outputs);

  EXPECT_EQ(outputs[wide->Source].CutQuantity, 5);
  EXPECT_EQ(outputs[tall->Source].CutQuantity, 0);
  EXPECT_EQ(outputs[tall->Source].NotCutQuantity, 3);
  const TextTable input_table = InputStatisticsTable(set.inputs, inputs);
  EXPECT_EQ(input_table[1][2], "5");  // the boards are used all the same
  EXPECT_EQ(input_table[1][4], kNoFigureText);
  const TextTable output_table = OutputStatisticsTable(set.outputs, outputs);
  EXPECT_EQ(output_table[1][3], "5");
  EXPECT_EQ(output_table[1][4], kNoFigureText);  // wide lies on the overhanging sheet too
  EXPECT_EQ(output_table[2][3], "0 (not cut: 3)");
  EXPECT_EQ(output_table[2][4], kNoFigureText);
  EXPECT_EQ(output_table[3][3], AreaText(5 * 40 * 20));  // only the pieces cut

  EXPECT_EQ(scheme.Text(), std::string("Quantity of Sheets: 2\nBoards to cut: 5\nOff-cuts: ") + kNoFigureText +
                               " (Pieces do not fit: 1)");
  EXPECT_EQ(scheme.Papers[1]->Text(),
            std::string("Quantity: 3; Input format: 100 X 50; Off-cuts: ") + kNoFigureText + " (Pieces do not fit: 1);");
  StringTable printed = SheetTable(*scheme.Papers[1], false);
  const std::int32_t last = printed.RowCount - 1;
  EXPECT_EQ(printed.At(last, 0).Text, "Off-cuts:");
  EXPECT_EQ(printed.At(last, 1).Text, kNoFigureText);
  EXPECT_EQ(printed.At(4, 2).Text, "0 (not cut: 3)");

  // Without the overhanging sheet every figure is a number again.
  description.pop_back();
  scheme.Rebuild(description);
  EXPECT_EQ(scheme.Text(), "Quantity of Sheets: 1\nBoards to cut: 2\nOff-cuts: " +
                               OffcutsPercentText(800.0L / 5000) + "%");
}

}  // namespace
