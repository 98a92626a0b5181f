// FindUnfitSheets and UnfitSheetsWarning: which sheets of a scheme hold pieces that do not fit,
// and the question that names them.
#include <gtest/gtest.h>

#include "engine/MultiLanguageSupport.h"
#include "engine/EngineTestSupport.h"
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

}  // namespace
