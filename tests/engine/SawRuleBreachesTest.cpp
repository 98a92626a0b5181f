// FindSawRuleBreaches: hand-made sheets against the saw's rules: the stage limit with and without
// trim cuts, the first cut's side on a sheet longer than wide and on a square one, the least waste
// strip, and default rules, under which nothing is broken.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "HandMadeRecords.h"
#include "engine/CutWidth.h"
#include "engine/Paper.h"
#include "engine/SawRuleBreaches.h"

namespace {

SawRules Rules(std::int32_t stages, bool trim, FirstCutSide side = FirstCutSide::Any, std::int32_t strip = 0) {
  return {stages, trim, side, strip};
}
SawRules MinStrip(std::int32_t strip) { return Rules(SawRules::kUnlimitedStages, true, FirstCutSide::Any, strip); }

// a in the corner, f the rest of the width; below a, b with g beside it and h below it: four
// stages (docs/cut-stages.md). Without h the fourth-stage cut is a trim.
const std::vector<Record> kCornerTree{V(400, 200), V(600, 500), E, E, V(200, 100), V(200, 300), E, E,
                                      V(200, 200), E, E};
const std::vector<Record> kCornerTreeTrimmed{V(400, 200), V(600, 500), E, E, V(200, 100), V(200, 300), E, E, E};

struct Case {
  const char* name;
  FormatRectangle sheet;
  std::int32_t kerf;
  std::vector<Record> records;
  SawRules rules;
  SawRuleBreaches expected;  // stages needed over the limit, first side, narrow waste strips
};

TEST(SawRuleBreachesTest, HandMadeSheetsBreakTheirRules) {
  const FormatRectangle sheet(1000, 500);  // horizontal cuts run along its length
  const FormatRectangle square(500, 500);
  const Case cases[] = {
      {"default rules: four stages break nothing", sheet, 0, kCornerTree, SawRules{}, {}},
      {"default rules: a sliver breaks nothing", sheet, 4, {V(998, 500), E, E}, SawRules{}, {}},
      {"four stages on a three-stage saw", sheet, 0, kCornerTree, Rules(3, true), {4, false, 0}},
      {"four stages on a four-stage saw", sheet, 0, kCornerTree, Rules(4, true), {}},
      {"four stages on an unlimited saw", sheet, 0, kCornerTree, Rules(SawRules::kUnlimitedStages, false), {}},
      {"a last trim is free when trim cuts are allowed", sheet, 0, kCornerTreeTrimmed, Rules(3, true), {}},
      {"a last trim counts without trim cuts", sheet, 0, kCornerTreeTrimmed, Rules(3, false), {4, false, 0}},
      {"one piece in the corner on a two-stage saw", sheet, 0, {V(300, 200), E, E}, Rules(2, false), {}},
      {"first cuts vertical: along the width", sheet, 0, {V(300, 200), E, E},
       Rules(SawRules::kUnlimitedStages, true, FirstCutSide::Length), {0, true, 0}},
      {"first cuts vertical, the width asked", sheet, 0, {V(300, 200), E, E},
       Rules(SawRules::kUnlimitedStages, true, FirstCutSide::Width), {}},
      {"first cuts horizontal: along the length", sheet, 0, {H(300, 200), E, E},
       Rules(SawRules::kUnlimitedStages, true, FirstCutSide::Length), {}},
      {"a square sheet allows either side", square, 0, {V(300, 200), E, E},
       Rules(SawRules::kUnlimitedStages, true, FirstCutSide::Length), {}},
      {"a sheet without cuts breaks no side", sheet, 0, {V(1000, 500), E, E},
       Rules(2, false, FirstCutSide::Width, 50), {}},
      {"a wide waste strip", sheet, 4, {V(300, 500), E, E}, MinStrip(5), {}},
      {"a strip narrower than the least", sheet, 4, {V(993, 500), E, E}, MinStrip(5), {0, false, 1}},
      {"a cut that takes all that is left", sheet, 4, {V(996, 500), E, E}, MinStrip(5), {}},
      {"a sliver narrower than the kerf", sheet, 4, {V(998, 500), E, E}, MinStrip(5), {0, false, 1}},
      {"both strips of a corner piece", sheet, 4, {V(300, 200), E, E}, MinStrip(700), {0, false, 2}},
      {"only the lower strip is too narrow", sheet, 4, {V(300, 200), E, E}, MinStrip(300), {0, false, 1}},
      // The first strip's remainder holds the next strip: it is no waste, however narrow.
      {"a remainder that holds a piece is no waste", sheet, 0, {V(300, 500), V(200, 500), E, E, E}, MinStrip(800),
       {0, false, 1}},
      // Three stages with the last trim free, the first cuts along the width, and the waste below b
      // 200 high.
      {"every rule at once", sheet, 0, kCornerTreeTrimmed, Rules(2, true, FirstCutSide::Length, 250), {3, true, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCutWidth kerf(c.kerf);
    FormatSet set;
    const InFormat* stock = set.AddIn(MakeIn(c.sheet.Width, c.sheet.Height, 1));
    ShortPaperDescription description;
    description.Format = ReferenceTo(stock->Source);
    description.Count = 1;
    description.Cuts() = CutsOf(set, c.records);
    const SawRuleBreaches found = FindSawRuleBreaches(description, c.rules, c.kerf);
    EXPECT_EQ(found.Stages, c.expected.Stages);
    EXPECT_EQ(found.FirstCutSide, c.expected.FirstCutSide);
    EXPECT_EQ(found.NarrowWasteStrips, c.expected.NarrowWasteStrips);
    EXPECT_EQ(found.Any(), !(c.expected == SawRuleBreaches{}));
  }
}

TEST(SawRuleBreachesTest, ASheetWithoutStockOrTreeBreaksNothing) {
  const SawRules strict = Rules(2, false, FirstCutSide::Length, 100);
  EXPECT_FALSE(FindSawRuleBreaches(Paper{}, strict, 0).Any());
  EXPECT_FALSE(FindSawRuleBreaches(nullptr, {1000, 500}, strict, 0).Any());
}

}  // namespace
