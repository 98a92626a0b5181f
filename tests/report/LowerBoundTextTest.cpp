// How the proven lower bound reads beside a plan: the windows' one text and the command-line
// tool's lines, on hand-made bounds against the sample scheme (6 sheets, stock area 17299450).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "report/LowerBoundText.h"
#include "report/PrintSample.h"

namespace {

// Bound for stock of a single size, counted in sheets. StockArea follows at 3125000 a sheet, the
// area of one 2500 X 1250. Sheets(6) thus has area 18750000, more than the plan's 17299450, yet
// the cases expect it to read as met: with OneSize set, the sheet count decides.
LowerBound Sheets(std::int64_t sheets, LowerBound::Kind kind = LowerBound::Kind::Relaxation, bool converged = true) {
  LowerBound bound;
  bound.Source = kind;
  bound.Converged = converged;
  bound.OneSize = true;
  bound.Sheets = sheets;
  bound.StockArea = sheets * 3125000;
  return bound;
}

// Bound for stock of several sizes: OneSize, Sheets and Converged keep their defaults, so the area
// is what gets compared. Off-cuts come in hundredths of a percent, 1250 reading as 12,5%; without
// them the texts fall back on the stock area.
LowerBound Area(std::int64_t area, std::optional<std::int64_t> offcut_hundredths = std::nullopt) {
  LowerBound bound;
  bound.Source = LowerBound::Kind::Relaxation;
  bound.StockArea = area;
  bound.OffcutHundredths = offcut_hundredths;
  return bound;
}

// The decimal separator is program-wide, so the fixture saves it before setting the comma and puts
// it back on destruction. It sets no language: the English texts expected below need English to be
// current already.
class LowerBoundTextTest : public ::testing::Test {
 protected:
  LowerBoundTextTest() : separator_(DecimalSeparator()) {
    SetDecimalSeparator(',');
    plan_.Rebuild(sample_.ThreeSheets());
  }
  ~LowerBoundTextTest() override { SetDecimalSeparator(separator_); }

  PrintSample sample_;
  // Declared after sample_, so it is destroyed before the sample whose description it was rebuilt
  // from.
  Scheme plan_;
  char separator_;
};

TEST_F(LowerBoundTextTest, PlanStockCountsEveryCopyOfASheet) {
  // 3 + 2 sheets of 2500 X 1250 and one of 1830 X 915.
  const PlanStock stock = StockOf(plan_);
  EXPECT_EQ(stock.Sheets, 6);
  // 15625000 + 1674450 = 17299450, the plan area that the summary cases below quote and that
  // Area(17299450) meets exactly.
  EXPECT_EQ(stock.Area, 5 * 3125000 + 1674450);
}

TEST_F(LowerBoundTextTest, SummarySetsThePlanAgainstTheBound) {
  struct Case {
    const char* name;
    LowerBound bound;
    bool complete;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"one size, met", Sheets(6), true, "Proven optimal"},
      {"one size, a gap", Sheets(5), true, "Best possible: 5 sheets — this plan: 6"},
      {"a single sheet", Sheets(1), true, "Best possible: 1 sheet — this plan: 6"},
      // A plan that leaves pieces uncut is no plan of the job: nothing to compare, and meeting the
      // count proves nothing.
      {"incomplete plan", Sheets(6), false, "Best possible: 6 sheets"},
      {"several sizes, met by area", Area(17299450), true, "Proven optimal"},
      {"several sizes, by area", Area(17000000), true, "Best possible: stock area 17000000 — this plan: 17299450"},
      // Pieces 2362500 of 17299450: 86,34 % off-cuts.
      {"several sizes, off-cuts known", Area(17000000, 1250), true,
       "Best possible: 12,5% off-cuts — this plan: 86,34%"},
      {"area bound only", Sheets(5, LowerBound::Kind::Area), true,
       "Best possible: 5 sheets — this plan: 6 (area bound)"},
      {"relaxation cut short", Sheets(5, LowerBound::Kind::Relaxation, false), true,
       "Best possible: 5 sheets — this plan: 6 (weaker bound, still proven)"},
      // Met all the same: the plan is optimal whichever bound it meets.
      {"cut short but met", Sheets(6, LowerBound::Kind::Relaxation, false), true, "Proven optimal"},
      {"no bound", LowerBound{}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LowerBoundSummary(c.bound, plan_, c.complete), c.expected);
  }
}

TEST_F(LowerBoundTextTest, CommandLinesKeepTheirEnglishTexts) {
  struct Case {
    const char* name;
    LowerBound bound;
    bool complete;
    std::vector<std::string> expected;
  };
  // Shows that a sheet bound with known off-cuts takes a second line here, 55 hundredths reading
  // as 0,55%, whereas the summary puts its figures into one text.
  LowerBound area_with_offcuts = Sheets(5, LowerBound::Kind::Area);
  area_with_offcuts.OffcutHundredths = 55;
  // 17000000 lies below the plan's 17299450, so no "Proven optimal" line may follow the note on
  // convergence.
  LowerBound cut_short = Area(17000000);
  cut_short.Converged = false;
  const std::vector<Case> cases = {
      {"met", Sheets(6), true, {"Lower bound: 6 sheets", "Proven optimal"}},
      {"met but incomplete", Sheets(6), false, {"Lower bound: 6 sheets"}},
      {"a single sheet", Sheets(1), true, {"Lower bound: 1 sheet"}},
      {"area bound with off-cuts", area_with_offcuts, true,
       {"Lower bound: 5 sheets (area bound)", "Lower bound: 0,55% off-cuts"}},
      {"cut short", cut_short, true, {"Lower bound: stock area 17000000 (relaxation not converged)"}},
      {"none", LowerBound{}, true, {"Lower bound: none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LowerBoundLines(c.bound, plan_, c.complete), c.expected);
  }
}

TEST_F(LowerBoundTextTest, ReadsInEveryLanguage) {
  {
    // The inner block ends the Ukrainian scope before the Russian one opens, so the two never
    // nest.
    const ScopedLanguage ukrainian("Ukrainian");
    EXPECT_EQ(LowerBoundSummary(Sheets(5), plan_, true), "Найкраще можливе: 5 лист. — ця схема: 6");
    EXPECT_EQ(LowerBoundLines(Sheets(6), plan_, true),
              (std::vector<std::string>{"Нижня межа: 6 лист.", "Оптимальність доведено"}));
  }
  const ScopedLanguage russian("Russian");
  // An area bound, so that the note in brackets is checked in translation too.
  EXPECT_EQ(LowerBoundSummary(Sheets(5, LowerBound::Kind::Area), plan_, true),
            "Лучшее возможное: 5 лист. — этот раскрой: 6 (граница по площади)");
}

}  // namespace
