// FindUnfitSheets and UnfitSheetsWarning: which sheets of a scheme hold pieces that do not fit,
// and the question that names them; the statistics and the printed sheet table flag such sheets
// instead of showing a used format larger than the board.
#include <gtest/gtest.h>

#include "engine/MultiLanguageSupport.h"
#include "engine/EngineTestSupport.h"
#include "engine/Paper.h"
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

}  // namespace
