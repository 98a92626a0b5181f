// The texts that flag sheets breaking the job's saw rules, and the scheme's count of them: a line
// per rule broken, in every language, and none for a sheet that keeps the rules or under default
// rules.
#include <gtest/gtest.h>

#include "PrintSample.h"
#include "engine/CutWidth.h"
#include "report/SawRuleSheets.h"

namespace {

TEST(SawRuleSheetsTest, LinesNameEachRuleBroken) {
  const SawRules rules{3, true, FirstCutSide::Length, 5};
  const SawRuleBreaches all{4, true, 2};
  ScopedLanguage english("English");
  EXPECT_EQ(SawRuleBreachText(all, rules, "\n"),
            "Cut stages: 4 (the saw cuts 3)\nFirst cuts: along the width (the saw cuts along the length)\n"
            "Waste strips narrower than 5: 2");
  // Only what is broken, the other side when the width is asked.
  EXPECT_EQ(SawRuleBreachText({0, true, 0}, {0, true, FirstCutSide::Width, 0}, "; "),
            "First cuts: along the length (the saw cuts along the width)");
  EXPECT_TRUE(SawRuleBreachLines({}, rules).empty());
  Languages().SetLanguage("Ukrainian");
  EXPECT_EQ(SawRuleBreachText(all, rules, "; "),
            "Етапи різання: 4 (пила ріже 3); Перші різи: уздовж ширини (пила ріже уздовж довжини); "
            "Смуги відходу, вужчі за 5: 2");
  EXPECT_EQ(SawRuleSheetsText({{1, all}, {3, all}}), "Листи, що порушують правила пили: 2 (1, 3)");
}

TEST(SawRuleSheetsTest, ALongListNamesTheFirstSheetsOnly) {
  // The figure stays one line that a window or the printed summary can hold.
  std::vector<SawRuleSheet> sheets;
  for (std::int32_t number = 1; number <= 29; ++number) sheets.push_back({number, {4, false, 0}});
  EXPECT_EQ(SawRuleSheetsFigure(sheets), "29 (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …)");
  sheets.resize(10);
  EXPECT_EQ(SawRuleSheetsFigure(sheets), "10 (1, 2, 3, 4, 5, 6, 7, 8, 9, 10)");
}

TEST(SawRuleSheetsTest, TheSchemeCountsAndNamesItsBreakingSheets) {
  ScopedLanguage english("English");
  ScopedCutWidth kerf(PrintSample::kCutWidth);
  const PrintSample sample;
  // A door with a shelf beside it and a door below needs more than two stages; one square in the
  // corner needs two, and an empty sheet none.
  const SawRules two_stages{2, false, FirstCutSide::Any, 0};
  const std::vector<SawRuleSheet> found = FindSawRuleSheets(sample.ThreeSheets(), two_stages, PrintSample::kCutWidth);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Number, 1);
  EXPECT_GT(found[0].Breaches.Stages, 2);
  EXPECT_EQ(SawRuleSheetsText(found), "Sheets that break the saw rules: 1 (1)");
  EXPECT_TRUE(FindSawRuleSheets(sample.ThreeSheets(), SawRules{}, PrintSample::kCutWidth).empty());
  EXPECT_EQ(SawRuleSheetsText({}), "");
}

}  // namespace
