// Building whole schemes at random: the try budget, the area limit, setting aside input formats on
// which nothing fits, shortfalls, post-processing, and properties over many random instances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/CutWidth.h"
#include "engine/Scheme.h"
#include "EngineTestSupport.h"

namespace {

// Answers n - 1 to its first request (the try budget: as large as it can be, so that the
// threshold is never relaxed) and 0 to every later one; records the requests.
class LongBudgetRandom : public RandomGenerator {
 public:
  void Randomize() override {}
  std::int32_t Next(std::int32_t n) override {
    requests.push_back(n);
    return requests.size() == 1 ? n - 1 : 0;
  }
  std::vector<std::int32_t> requests;
};

SchemeGenerationParams Params(long double min_fill_ratio, bool post_processing = false) {
  SchemeGenerationParams params;
  params.MinFillRatio = min_fill_ratio;
  params.PostProcessing = post_processing;
  return params;
}

TEST(SheetTryBudgetTest, DrawsUpToThirtyTwoTriesPerPairScaledByTheAreaRatio) {
  struct Case {
    const char* name;
    std::vector<InFormat> inputs;
    std::vector<OutFormat> outputs;
    std::int32_t expected_range;  // the n of the one Next(n) draw
  } cases[] = {
      // 32 x 2 x 3 x (1000 x 1000) / (100 x 100)
      {"plain", {MakeIn(1000, 1000, 1), MakeIn(500, 500, 4)},
       {MakeOut(100, 100, 1), MakeOut(200, 100, 1), MakeOut(300, 300, 1)}, 19200},
      // A quantity of 0 leaves a format out; a negative one does not.
      {"zero quantities left out", {MakeIn(1000, 1000, 0), MakeIn(500, 500, -1)},
       {MakeOut(10, 10, 0), MakeOut(50, 50, 2)}, 32 * 100},
      // The output area is capped at the largest input area: the ratio is at least 1.
      {"pieces larger than sheets", {MakeIn(10, 10, 1)}, {MakeOut(100, 100, 1)}, 32},
      {"ratio beyond 32 bits", {MakeIn(2000000000, 2000000000, 1)}, {MakeOut(1, 1, 1)},
       std::numeric_limits<std::int32_t>::max()},
      {"empty piece", {MakeIn(1000, 1000, 1)}, {MakeOut(0, 10, 1), MakeOut(5, 5, 1)}, 32 * 2},
      {"no input left", {MakeIn(1000, 1000, 0)}, {MakeOut(5, 5, 1)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    for (const InFormat& in : c.inputs) set.AddIn(in);
    for (const OutFormat& out : c.outputs) set.AddOut(out);
    ScriptedRandom random({0});
    EXPECT_EQ(SheetTryBudget(random, set.inputs, set.outputs), 1);
    EXPECT_EQ(random.requests, std::vector<std::int32_t>{c.expected_range});
  }
}

TEST(SchemeGenerationTest, TheUnboundedAreaFactorIsJustBelowOneHundredThousand) {
  EXPECT_EQ(kUnboundedAreaLimitFactor + 1151 * std::ldexp(1.0L, -47), 100000.0L);
  EXPECT_LT(kUnboundedAreaLimitFactor, 100000.0L);
}

TEST(SchemeGenerationTest, OnePatternPastTheAreaLimitEndsTheSchemeWithoutPostProcessing) {
  // Outputs Q 1 x 1 (one) and P 2 x 2 (one): total area 5. The first sheet X, 1 high, takes only Q;
  // the second, Y, takes P. X alone passes the limit (5 / ratio, or 5 x the factor at ratio 0)
  // exactly when it is wider than 5 / ratio, and then P is never cut.
  struct Case {
    const char* name;
    long double ratio;
    bool post_processing;
    std::int32_t x_width;
    bool stops;
  } cases[] = {
      {"ratio 0.9, beyond", 0.9L, false, 6, true},
      {"ratio 0.9, within", 0.9L, false, 5, false},
      {"ratio 0, exactly 100000 times", 0.0L, false, 500000, true},
      {"ratio 0, just within", 0.0L, false, 499999, false},
      {"post-processing has no limit", 0.9L, true, 6, false},
  };
  ScopedCutWidth kerf(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatSet set;
    set.AddIn(MakeIn(c.x_width, 1, 1));
    set.AddIn(MakeIn(10, 10, 1));
    set.AddOut(MakeOut(1, 1, 1));
    OutFormat* p = set.AddOut(MakeOut(2, 2, 1));
    LongBudgetRandom random;
    long double best = 0;
    Scheme scheme;
    const auto result = scheme.RandomGenerate(random, set.inputs, set.outputs, Params(c.ratio, c.post_processing), best);
    EXPECT_EQ(scheme.Papers.size(), c.stops ? 1u : 2u);
    EXPECT_EQ(p->Quantity, c.stops ? 1 : 0);
    EXPECT_EQ(result.NormShortfall, c.stops ? 4.0L : 0.0L);
  }
}

TEST(SchemeGenerationTest, AnInputOnWhichNothingFitsIsDrawnOnceAndRestored) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* tiny = set.AddIn(MakeIn(10, 10, 5));
  InFormat* large = set.AddIn(MakeIn(100, 100, 3));
  OutFormat* a = set.AddOut(MakeOut(50, 50, 4, false));
  LongBudgetRandom random;
  long double best = 0;
  {
    Scheme scheme;
    scheme.RandomGenerate(random, set.inputs, set.outputs, Params(0.5L), best);
    // budget, two reals, then the input draw among both; after the tiny sheet answered 2 the next
    // input draw is among one.
    ASSERT_GE(random.requests.size(), 5u);
    EXPECT_EQ(random.requests[3], 2);
    EXPECT_EQ(random.requests[4], 1);
    ASSERT_EQ(scheme.Papers.size(), 1u);
    EXPECT_EQ(scheme.Papers[0]->Format, large);
    EXPECT_EQ(scheme.Papers[0]->Count, 1);
    EXPECT_EQ(tiny->Quantity, 5);  // set aside during the run, back at its end
    EXPECT_EQ(large->Quantity, 2);
    EXPECT_EQ(a->Quantity, 0);
    EXPECT_EQ(best, 1.0L);
  }
  EXPECT_EQ(tiny->Quantity, 5);
  EXPECT_EQ(large->Quantity, 3);
  EXPECT_EQ(a->Quantity, 4);
}

TEST(SchemeGenerationTest, AnInputWithANegativeQuantityIsNeverDrawn) {
  // Once the one good sheet is used, only a sheet with quantity -3 is left and the pieces are not
  // all cut: the generation ends instead of drawing it for ever.
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* good = set.AddIn(MakeIn(100, 100, 1));
  InFormat* overused = set.AddIn(MakeIn(100, 100, -3));
  set.AddOut(MakeOut(50, 50, 100));
  SeededRandom random(7);
  long double best = 0.25L;
  Scheme scheme;
  scheme.RandomGenerate(random, set.inputs, set.outputs, Params(0.5L), best);
  ASSERT_EQ(scheme.Papers.size(), 1u);
  EXPECT_EQ(scheme.Papers[0]->Format, good);
  EXPECT_EQ(overused->Quantity, -3);
}

TEST(SchemeGenerationTest, AStopRequestEndsTheGenerationAndEverythingIsGivenBack) {
  // Pieces of which a sheet holds only one, far below the threshold: without the request the
  // generation would relax its threshold through a long series of try budgets.
  ScopedCutWidth kerf(0);
  FormatSet set;
  set.AddIn(MakeIn(1000, 1000, 50));
  set.AddOut(MakeOut(600, 600, 3));
  const std::vector<Quantities> before = SnapshotQuantities(set);
  SeededRandom random(3);
  long double best = 0.9L;
  std::int32_t asked = 0;
  {
    Scheme scheme;
    scheme.RandomGenerate(random, set.inputs, set.outputs, Params(0.9L), best, [&asked] { return ++asked == 100; });
    EXPECT_EQ(asked, 100);
    EXPECT_TRUE(scheme.Papers.empty());
  }
  EXPECT_EQ(SnapshotQuantities(set), before);
}

TEST(SchemeGenerationTest, AThresholdNoSheetCanReachIsRelaxedWithoutTries) {
  // Five 100 x 100 pieces cover 0.05 % of a 10000 x 10000 sheet. Relaxing a threshold near 25 %
  // that far took hundreds of budgets of up to 320 000 failed sheets each; a try that cannot
  // succeed is not made, so the pieces are placed within a few tries whatever the sheet's size.
  struct Case {
    const char* name;
    std::int32_t sheet_side;
  } cases[] = {{"10000 x 10000", 10000}, {"40000 x 40000", 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCutWidth kerf(0);
    FormatSet set;
    set.AddIn(MakeIn(c.sheet_side, c.sheet_side, 10));
    OutFormat* piece = set.AddOut(MakeOut(100, 100, 5));
    SeededRandom random(11);
    long double best = 0.25L;
    std::int32_t tries = 0;
    Scheme scheme;
    scheme.RandomGenerate(random, set.inputs, set.outputs, Params(0), best, [&tries] { return ++tries > 1000; });
    EXPECT_LT(tries, 20);
    ASSERT_EQ(scheme.Papers.size(), 1u);
    ObjectsCountMap pieces;
    scheme.Papers[0]->Root->CountPieces(pieces);
    EXPECT_EQ(pieces[ReferenceTo(piece)], 5);
  }
}

TEST(SchemeGenerationTest, SelectedOutputsFinishTheSchemeNonselectedOnesStillCountInTheShortfall) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  set.AddIn(MakeIn(100, 100, 10));
  OutFormat* wanted = set.AddOut(MakeOut(100, 100, 2));
  set.AddOut(MakeOut(10, 20, 5, true, false, 2, 8));  // not selected, never placed
  LongBudgetRandom random;
  long double best = 0;
  Scheme scheme;
  const auto result = scheme.RandomGenerate(random, set.inputs, set.outputs, Params(0.9L), best);
  EXPECT_EQ(wanted->Quantity, 0);
  ASSERT_EQ(scheme.Papers.size(), 1u);
  EXPECT_EQ(scheme.Papers[0]->Count, 2);
  EXPECT_EQ(result.MinShortfall, 2 * 200.0L);
  EXPECT_EQ(result.NormShortfall, 5 * 200.0L);
  EXPECT_EQ(result.MaxShortfall, 8 * 200.0L);
  EXPECT_EQ(scheme.FillRatio(), 1.0L);
}

TEST(SchemeGenerationTest, ShortfallAddsNothingForFormatsCutBeyondTheirQuantities) {
  Scheme::RandomGenerateSchemeResult result;
  const OutFormat over = MakeOut(10, 10, -3, true, true, -5, 2);
  EXPECT_FALSE(result.Accepts(over));
  EXPECT_EQ(result.MinShortfall, 0.0L);
  EXPECT_EQ(result.NormShortfall, 0.0L);
  EXPECT_EQ(result.MaxShortfall, 200.0L);
}

TEST(SchemeGenerationTest, PostProcessingRaisesAPaperAsGoodAsTheSchemeAndEnds) {
  // One paper, count 1 by its norm (A: min 1, norm 1, max 3 per sheet), and a stored fill ratio
  // equal to the paper's own: it is raised to its count by maximum, and the loop ends.
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(100, 100, 5));
  set.AddOut(MakeOut(100, 100, 1, true, true, 1, 3));
  ZeroRandom random;
  Scheme scheme;
  auto paper = std::make_unique<Paper>();
  ASSERT_EQ(paper->Generate(random, sheet, set.outputs, SheetGenerationParams()), Paper::kGenerated);
  paper->SetCount(1);
  scheme.Add(std::move(paper));
  scheme.Recompute();
  ASSERT_EQ(scheme.FillRatio(), scheme.Papers[0]->FillRatio());
  scheme.PostProcess(random);
  ASSERT_EQ(scheme.Papers.size(), 1u);
  EXPECT_EQ(scheme.Papers[0]->Count, 3);
  EXPECT_EQ(sheet->Quantity, 2);
}

TEST(SchemeGenerationTest, PostProcessingLowersAWorsePaperAndRemovesItAtZero) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  InFormat* sheet = set.AddIn(MakeIn(100, 100, 5));
  set.AddOut(MakeOut(50, 50, 2, false, true, 0, 2));
  ZeroRandom random;
  Scheme scheme;
  auto paper = std::make_unique<Paper>();
  ASSERT_EQ(paper->Generate(random, sheet, set.outputs, SheetGenerationParams()), Paper::kGenerated);
  paper->SetCount(1);
  scheme.Add(std::move(paper));
  // A stored ratio above the paper's: it is lowered to its count by minimum, 0.
  scheme.SheetArea = 1;
  scheme.UsedArea = 1;
  scheme.PostProcess(random);
  EXPECT_TRUE(scheme.Papers.empty());
  EXPECT_EQ(sheet->Quantity, 5);
}

// ----- Properties over random instances -----

struct Instance {
  FormatSet set;
  SchemeGenerationParams params;
  long double best = 0;
  std::int32_t kerf = 0;
};

// A random instance: a few input formats (one always selected with sheets left; others may be
// used up, overused, not selected or too small), several output formats with spread-out
// quantities, random settings.
std::unique_ptr<Instance> MakeInstance(SeededRandom& random) {
  auto instance = std::make_unique<Instance>();
  instance->kerf = random.Between(0, 5);
  const std::int32_t input_count = random.Between(1, 3);
  for (std::int32_t i = 0; i < input_count; ++i) {
    const std::int32_t quantity = i == 0 ? random.Between(1, 20) : random.Between(-2, 20);
    instance->set.AddIn(MakeIn(random.Between(150, 900), random.Between(150, 900), quantity, random.Between(0, 10),
                               i == 0 || random.Next(3) != 0));
  }
  const std::int32_t output_count = random.Between(1, 7);
  for (std::int32_t i = 0; i < output_count; ++i) {
    const std::int32_t norm = i == 0 ? random.Between(1, 30) : random.Between(-2, 30);
    const std::int32_t spread = random.Between(0, 5);
    instance->set.AddOut(MakeOut(random.Between(40, 400), random.Between(40, 400), norm, random.Next(3) != 0,
                                 i == 0 || random.Next(4) != 0, norm - spread, norm + random.Between(0, 5)));
  }
  const long double ratios[] = {0, 0.5L, 0.7L, 0.9L};
  instance->params.MinFillRatio = ratios[random.Next(4)];
  instance->params.UseNonselectedInputs = random.Next(2) == 0;
  instance->params.PostProcessing = random.Next(2) == 0;
  instance->params.Sheet.UseNonselectedOutputs = random.Next(2) == 0;
  instance->best = random.Next(3) * 0.15L;
  return instance;
}

bool RootCanTake(const InFormat& sheet, const FormatVector& outputs) {
  const FormatRectangle usable = sheet.UsableRect();
  for (const GeneralFormat* format : outputs) {
    const auto& piece = static_cast<const OutFormat&>(*format);
    if (!piece.Selected || piece.Quantity <= 0) continue;
    if (piece.Rect.FitsInto(usable) || (piece.Rotatable && piece.Rect.Rotated().FitsInto(usable))) return true;
  }
  return false;
}

// Count by maximum of a paper computed independently: what is left of each format (the paper's
// own share given back) divided by its rests on the sheet.
std::int32_t ByMaxOf(const Paper& paper) {
  ObjectsCountMap pieces;
  paper.Root->CountPieces(pieces);
  std::int32_t limit = paper.Format->Quantity + paper.Count;
  for (const auto& [key, rests] : pieces) {
    const auto* piece = reinterpret_cast<const OutFormat*>(key);
    limit = std::min(limit, (piece->MaxQuantity + paper.Count * rests) / rests);
  }
  return std::max(limit, 0);
}

void CheckGeneratedScheme(Scheme& scheme, Instance& instance, const std::vector<Quantities>& before,
                          long double best_before, const Scheme::RandomGenerateSchemeResult& result) {
  const FormatSet& set = instance.set;
  const SchemeGenerationParams& params = instance.params;
  // Quantities taken: each paper holds Count of its input and Count pieces per rest.
  std::vector<Quantities> expected = before;
  long double sheet_area = 0;
  long double used_area = 0;
  bool nonselected_input_seen = false;
  for (const auto& paper : scheme.Papers) {
    ASSERT_NE(paper->Format, nullptr);
    ASSERT_NE(paper->Root, nullptr);
    EXPECT_GE(paper->Count, 1);
    EXPECT_LE(paper->FillRatio(), instance.best);
    const auto input = std::find(set.inputs.begin(), set.inputs.end(), paper->Format);
    ASSERT_NE(input, set.inputs.end());
    const std::size_t input_index = static_cast<std::size_t>(input - set.inputs.begin());
    EXPECT_GT(before[input_index].norm, 0) << "a sheet cut from a format with no sheets";
    expected[input_index].norm -= paper->Count;
    // A nonselected input only once no selected one is left, so after all selected ones.
    if (!paper->Format->Selected) {
      EXPECT_TRUE(params.UseNonselectedInputs);
      nonselected_input_seen = true;
    } else {
      EXPECT_FALSE(nonselected_input_seen);
    }
    EXPECT_TRUE(paper->Root->Piece->Selected) << "the first piece of a sheet must be selected";
    ObjectsCountMap pieces;
    paper->Root->CountPieces(pieces);
    for (const auto& [key, rests] : pieces) {
      const auto* piece = reinterpret_cast<const OutFormat*>(key);
      if (!piece->Selected) {
        EXPECT_TRUE(params.Sheet.UseNonselectedOutputs);
      }
      const auto output = std::find(set.outputs.begin(), set.outputs.end(), piece);
      ASSERT_NE(output, set.outputs.end());
      Quantities& q = expected[set.inputs.size() + static_cast<std::size_t>(output - set.outputs.begin())];
      q.min -= paper->Count * rests;
      q.norm -= paper->Count * rests;
      q.max -= paper->Count * rests;
    }
    sheet_area += paper->TotalSheetArea();
    used_area += paper->TotalUsedArea();
    if (params.PostProcessing) {
      EXPECT_GE(paper->Count, ByMaxOf(*paper)) << "post-processing left room";
    }
  }
  EXPECT_EQ(SnapshotQuantities(set), expected);
  EXPECT_EQ(scheme.SheetArea, sheet_area);
  EXPECT_EQ(scheme.UsedArea, used_area);
  EXPECT_GE(instance.best, best_before);

  // The shortfalls are those of the quantities left.
  long double min_shortfall = 0, norm_shortfall = 0, max_shortfall = 0;
  long double output_area = 0;
  for (std::size_t i = 0; i < set.outputs.size(); ++i) {
    const long double area = set.outputs[i]->Rect.Area();
    const Quantities& left = expected[set.inputs.size() + i];
    min_shortfall += std::max(0.0L, area * left.min);
    norm_shortfall += std::max(0.0L, area * left.norm);
    max_shortfall += std::max(0.0L, area * left.max);
    output_area += area * before[set.inputs.size() + i].norm;
  }
  EXPECT_EQ(result.MinShortfall, min_shortfall);
  EXPECT_EQ(result.NormShortfall, norm_shortfall);
  EXPECT_EQ(result.MaxShortfall, max_shortfall);

  // The generation ended for a reason: every selected output cut, one pattern past the area limit,
  // or no sheet left that could take a first piece.
  bool finished = true;
  for (const GeneralFormat* output : set.outputs) finished = finished && !(output->Selected && output->Quantity > 0);
  bool usable_left = false;
  bool any_selected_usable = false;
  for (const GeneralFormat* input : set.inputs) {
    const bool usable = input->Quantity > 0 && RootCanTake(static_cast<const InFormat&>(*input), set.outputs);
    if (usable && input->Selected) any_selected_usable = true;
    if (usable && (input->Selected || params.UseNonselectedInputs)) usable_left = true;
  }
  bool area_stop = false;
  if (!params.PostProcessing && !scheme.Papers.empty()) {
    const long double limit = params.MinFillRatio > 0 ? output_area / params.MinFillRatio
                                                       : output_area * kUnboundedAreaLimitFactor;
    area_stop = scheme.Papers.back()->TotalSheetArea() > limit;
  }
  EXPECT_TRUE(finished || area_stop || !usable_left)
      << "stopped with a usable sheet left; selected usable: " << any_selected_usable;
}

TEST(SchemeGenerationPropertyTest, QuantitiesAreHeldWhileTheSchemeLivesAndComeBackAfter) {
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    SeededRandom instance_random(seed * 7919);
    std::unique_ptr<Instance> instance = MakeInstance(instance_random);
    // Half of the runs on the search's own generator, seeded for repeatability.
    ShiftedRegistersRandom registers({349, 52});
    registers.SeedOutsideSource(static_cast<std::uint32_t>(seed));
    registers.Randomize();
    RandomGenerator& random = seed % 2 == 0 ? static_cast<RandomGenerator&>(registers) : instance_random;
    ScopedCutWidth kerf(instance->kerf);
    const std::vector<Quantities> before = SnapshotQuantities(instance->set);
    {
      Scheme scheme;
      const long double best_before = instance->best;
      const auto result = scheme.RandomGenerate(random, instance->set.inputs, instance->set.outputs,
                                                instance->params, instance->best);
      CheckGeneratedScheme(scheme, *instance, before, best_before, result);

      if (!instance->params.PostProcessing) {
        // Post-processing a scheme as new (stored ratio 0) never lowers a count and leaves every
        // paper at least at its count by maximum, computed with the final counts of the others.
        std::vector<std::int32_t> counts;
        for (const auto& paper : scheme.Papers) counts.push_back(paper->Count);
        scheme.SheetArea = 0;
        scheme.UsedArea = 0;
        scheme.PostProcess(random);
        ASSERT_EQ(scheme.Papers.size(), counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i) {
          EXPECT_GE(scheme.Papers[i]->Count, counts[i]);
          EXPECT_GE(scheme.Papers[i]->Count, ByMaxOf(*scheme.Papers[i]));
        }
        // With the real stored ratio, papers move both ways and the loop still ends.
        scheme.Recompute();
        scheme.PostProcess(random);
        for (const auto& paper : scheme.Papers) EXPECT_GE(paper->Count, 1);
      }
    }
    EXPECT_EQ(SnapshotQuantities(instance->set), before);
  }
}

}  // namespace
