#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SearchTestSupport.h"
#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/Scheme.h"
#include "search/SearchReadiness.h"

namespace {

struct Stock {
  std::int32_t width;
  std::int32_t height;
  std::int32_t quantity;
  std::int32_t edge_trim = 10;
  bool selected = true;
};

struct Piece {
  std::int32_t width;
  std::int32_t height;
  std::int32_t quantity;
  bool selected = true;
  bool rotatable = true;
};

TestFormats MakeJob(const std::vector<Stock>& stock, const std::vector<Piece>& pieces) {
  TestFormats job;
  for (const Stock& s : stock) job.AddInput(s.width, s.height, s.quantity, s.edge_trim, s.selected);
  for (const Piece& p : pieces) {
    OutFormat* piece = job.AddOutput(p.width, p.height, p.quantity, p.rotatable);
    piece->Selected = p.selected;
  }
  return job;
}

// The kitchen job a new user types: stock 2800 x 2070 x 10 with an edge trim of 10; 24 pieces.
const std::vector<Stock> kKitchenStock = {{2800, 2070, 10}};
const std::vector<Piece> kKitchenPieces = {
    {720, 560, 6}, {720, 300, 4}, {560, 300, 8}, {400, 560, 4}, {1200, 600, 2}};

std::vector<Stock> Unticked(std::vector<Stock> stock) {
  for (Stock& s : stock) s.selected = false;
  return stock;
}
std::vector<Piece> Unticked(std::vector<Piece> pieces) {
  for (Piece& p : pieces) p.selected = false;
  return pieces;
}
std::vector<Piece> With(std::vector<Piece> pieces, Piece extra) {
  pieces.push_back(extra);
  return pieces;
}

SearchRunOptions Options(long double max_offcuts_percent) {
  SearchRunOptions options;
  options.MinFillRatio = 1 - max_offcuts_percent / 100;
  return options;
}

TEST(SearchReadinessTest, FindsWhatStopsARun) {
  // What the check must find, as a set of flags; the unfit pieces by their index.
  enum Finding : unsigned {
    kNone = 0,
    kNoSelectedInput = 1,
    kNoInputLeft = 2,
    kNoSelectedOutput = 4,
    kNoOutputLeft = 8,
    kNothingFits = 16,
    kLimitUnreachable = 32,
  };
  struct Case {
    const char* name;
    std::vector<Stock> stock;
    std::vector<Piece> pieces;
    SearchRunOptions options;
    unsigned findings;
    std::vector<std::size_t> unfit;
    bool can_run;
  };
  SearchRunOptions nonselected_inputs = Options(50);
  nonselected_inputs.UseNonselectedInputs = true;
  SearchRunOptions nonselected_outputs = Options(50);
  nonselected_outputs.UseNonselectedOutputs = true;
  SearchRunOptions post_processing = Options(10);
  post_processing.PostProcessing = true;

  const Case cases[] = {
      {"kitchen job, 50 %", kKitchenStock, kKitchenPieces, Options(50), kNone, {}, true},
      // New rows start unticked.
      {"nothing ticked",
       Unticked(kKitchenStock),
       Unticked(kKitchenPieces),
       Options(50),
       kNoSelectedInput | kNoSelectedOutput,
       {},
       false},
      {"stock unticked", Unticked(kKitchenStock), kKitchenPieces, Options(50), kNoSelectedInput, {}, false},
      {"nonselected stock allowed",
       Unticked(kKitchenStock),
       kKitchenPieces,
       nonselected_inputs,
       kNone,
       {},
       true},
      {"pieces unticked", kKitchenStock, Unticked(kKitchenPieces), Options(50), kNoSelectedOutput, {}, false},
      // Nonselected pieces only fill gaps: a sheet never starts with one.
      {"pieces unticked, nonselected allowed",
       kKitchenStock,
       Unticked(kKitchenPieces),
       nonselected_outputs,
       kNoSelectedOutput,
       {},
       false},
      // The remaining quantities after a main scheme that used everything.
      {"stock used up", {{2800, 2070, 0}}, kKitchenPieces, Options(50), kNoInputLeft, {}, false},
      {"stock below zero", {{2800, 2070, -2}}, kKitchenPieces, Options(50), kNoInputLeft, {}, false},
      {"pieces all cut",
       kKitchenStock,
       {{720, 560, 0}, {400, 560, -1}},
       Options(50),
       kNoOutputLeft,
       {},
       false},
      // A piece larger than every sheet: named, but the others can still be cut. It also makes the
      // whole-job bound unsafe (it would never be cut), so 10 % is not refused.
      {"one piece too large",
       kKitchenStock,
       With(kKitchenPieces, {3000, 500, 1}),
       Options(10),
       kNone,
       {5},
       true},
      {"only piece too large", kKitchenStock, {{3000, 500, 1}}, Options(10), kNothingFits, {0}, false},
      // The edge trim is taken off: 2790 x 2060 can be cut from 2800 x 2070 less 10, 2791 not.
      {"fits the usable area exactly", kKitchenStock, {{2790, 2060, 1}}, Options(100), kNone, {}, true},
      {"one unit over the usable area",
       kKitchenStock,
       {{2791, 2060, 1}},
       Options(100),
       kNothingFits,
       {0},
       false},
      {"fits without edge trim", {{2800, 2070, 10, 0}}, {{2800, 2070, 1}}, Options(100), kNone, {}, true},
      // 2060 x 2790 fits only turned.
      {"fits turned", kKitchenStock, {{2060, 2790, 1}}, Options(100), kNone, {}, true},
      {"fits only turned, not rotatable",
       kKitchenStock,
       {{2060, 2790, 1, true, false}},
       Options(100),
       kNothingFits,
       {0},
       false},
      // Only a sheet the run may not cut holds it.
      {"fits only a nonselected sheet",
       {{1000, 1000, 5}, {3000, 3000, 1, 0, false}},
       {{2000, 2000, 1}},
       Options(100),
       kNothingFits,
       {0},
       false},
      {"nonselected sheet allowed",
       {{1000, 1000, 5}, {3000, 3000, 1, 0, false}},
       {{2000, 2000, 1}},
       [] {
         SearchRunOptions options = Options(100);
         options.UseNonselectedInputs = true;
         return options;
       }(),
       kNone,
       {},
       true},
      {"a used-up sheet does not count",
       {{1000, 1000, 5}, {3000, 3000, 0}},
       {{2000, 2000, 1}},
       Options(100),
       kNothingFits,
       {0},
       false},
      // Unticked pieces are not the user's job: they are not named.
      {"nonselected piece too large",
       kKitchenStock,
       With(kKitchenPieces, {3000, 500, 1, false}),
       Options(50),
       kNone,
       {},
       true},
      // 24 pieces need two sheets and fill them at most 60.07 %: 10 % can never be reached.
      {"kitchen job, 10 %", kKitchenStock, kKitchenPieces, Options(10), kLimitUnreachable, {}, false},
      {"kitchen job, 39.9 %", kKitchenStock, kKitchenPieces, Options(39.9L), kLimitUnreachable, {}, false},
      {"kitchen job, 40 %", kKitchenStock, kKitchenPieces, Options(40), kNone, {}, true},
      // Post-processing may leave pieces uncut, so only the bound of one sheet holds.
      {"kitchen job with post-processing, 10 %",
       kKitchenStock,
       kKitchenPieces,
       post_processing,
       kNone,
       {},
       true},
      // One sheet too few to cut them all: a scheme of that one sheet could be nearly full.
      {"one sheet of stock, 10 %", {{2800, 2070, 1}}, kKitchenPieces, Options(10), kNone, {}, true},
      // A small job on a large sheet: one sheet is at most 0.17 % full.
      {"one small piece, 10 %", kKitchenStock, {{100, 100, 1}}, Options(10), kLimitUnreachable, {}, false},
      {"one small piece, no limit", kKitchenStock, {{100, 100, 1}}, Options(100), kNone, {}, true},
      // A sheet cut whole without edge trim is full: a limit of 0 % is within reach.
      {"exactly one full sheet, 0 %", {{1000, 1000, 1, 0}}, {{1000, 1000, 1}}, Options(0), kNone, {}, true},
      {"edge trim makes 0 % impossible",
       {{1000, 1000, 1, 1}},
       {{999, 999, 1}},
       Options(0),
       kLimitUnreachable,
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFormats job = MakeJob(c.stock, c.pieces);
    const SearchReadiness readiness = CheckSearchReadiness(job.Inputs, job.Outputs, c.options);
    EXPECT_EQ(readiness.NoSelectedInput, (c.findings & kNoSelectedInput) != 0);
    EXPECT_EQ(readiness.NoInputLeft, (c.findings & kNoInputLeft) != 0);
    EXPECT_EQ(readiness.NoSelectedOutput, (c.findings & kNoSelectedOutput) != 0);
    EXPECT_EQ(readiness.NoOutputLeft, (c.findings & kNoOutputLeft) != 0);
    std::vector<const OutFormat*> unfit;
    for (const std::size_t index : c.unfit)
      unfit.push_back(static_cast<const OutFormat*>(job.Outputs[index]));
    EXPECT_EQ(readiness.UnfitPieces, unfit);
    EXPECT_EQ(readiness.NothingFits, (c.findings & kNothingFits) != 0);
    EXPECT_EQ(readiness.LimitUnreachable, (c.findings & kLimitUnreachable) != 0) << readiness.FillRatioBound;
    EXPECT_EQ(readiness.CanRun(), c.can_run);
  }
}

TEST(SearchReadinessTest, SheetModeCutsOnlyTheChosenSheet) {
  TestFormats job = MakeJob(Unticked(kKitchenStock), {{1500, 1500, 1}, {100, 100, 1}});
  SearchRunOptions options = Options(100);
  options.SchemeMode = false;
  // No input panel chosen: the run gets a default sheet, on which nothing fits.
  SearchReadiness readiness = CheckSearchReadiness(job.Inputs, job.Outputs, options);
  EXPECT_FALSE(readiness.NoSelectedInput);
  EXPECT_TRUE(readiness.NothingFits);
  options.SheetFormat = InFormat(GeneralFormat({1000, 1000}, 1, false, nullptr), 0);
  readiness = CheckSearchReadiness(job.Inputs, job.Outputs, options);
  EXPECT_EQ(readiness.UnfitPieces,
            std::vector<const OutFormat*>{static_cast<const OutFormat*>(job.Outputs[0])});
  EXPECT_TRUE(readiness.CanRun());
  // The one piece that fits covers 1 % of the sheet.
  EXPECT_NEAR(static_cast<double>(readiness.FillRatioBound), 0.01, 1e-12);
}

class SearchReadinessMessagesTest : public ::testing::Test {
 protected:
  ~SearchReadinessMessagesTest() override { Languages().SetLanguage(saved_); }
  std::string saved_ = Languages().CurrentLanguage();
};

TEST_F(SearchReadinessMessagesTest, MessagesNameWhatIsWrong) {
  TestFormats job = MakeJob(kKitchenStock, With(kKitchenPieces, {3000, 500, 1}));
  SearchReadiness readiness = CheckSearchReadiness(job.Inputs, job.Outputs, Options(10));
  readiness.NoSelectedInput = true;  // every message at once, to see their order
  readiness.LimitUnreachable = true;
  readiness.FillRatioBound = 0.60069L;
  Languages().SetLanguage("English");
  EXPECT_EQ(readiness.Messages(),
            (std::vector<std::string>{"There is no selected input format.",
                                      "Output format 3000 X 500 fits no selected input format",
                                      "The off-cuts of this job cannot be lower than 39.93%"}));
  Languages().SetLanguage("Ukrainian");
  EXPECT_EQ(readiness.Messages()[1], "Формат 3000 X 500 не вміщується на жодному вибраному вхідному листі");
}

// The bound is a promise about the engine: over many random jobs, every scheme the search would
// keep (fill ratio at least the threshold) has a fill ratio within the bound.
TEST(SearchReadinessTest, NoKeptSchemeBeatsTheBound) {
  ScopedCutWidth kerf(4);
  int checked = 0;
  for (std::uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Stock> stock;
    for (int i = between(1, 2); i > 0; --i)
      stock.push_back({between(600, 1500), between(600, 1500), between(1, 4), between(0, 20)});
    std::vector<Piece> pieces;
    for (int i = between(1, 4); i > 0; --i) {
      // Mostly pieces every sheet holds, so that the whole-job bound is tested too.
      const int largest = between(0, 14) == 0 ? 1600 : 580;
      pieces.push_back({between(50, largest), between(50, largest), between(1, 4), between(0, 4) != 0,
                        between(0, 3) != 0});
    }
    TestFormats job = MakeJob(stock, pieces);
    SchemeGenerationParams params;
    params.MinFillRatio = between(1, 9) / 10.0L;
    params.PostProcessing = between(0, 3) == 0;
    params.UseNonselectedInputs = between(0, 1) == 1;
    params.Sheet.UseNonselectedOutputs = between(0, 1) == 1;
    SearchRunOptions options;
    options.MinFillRatio = params.MinFillRatio;
    options.PostProcessing = params.PostProcessing;
    options.UseNonselectedInputs = params.UseNonselectedInputs;
    options.UseNonselectedOutputs = params.Sheet.UseNonselectedOutputs;
    const SearchReadiness readiness = CheckSearchReadiness(job.Inputs, job.Outputs, options);
    if (readiness.NothingFits || readiness.NoSelectedOutput || readiness.NoSelectedInput) continue;

    ShiftedRegistersRandom generator(SchemeSearch::kGeneratorTaps);
    generator.SeedOutsideSource(seed);
    generator.Randomize();
    long double best_sheet_ratio = 0.25L;
    for (int run = 0; run < 5; ++run) {
      Scheme scheme;
      scheme.RandomGenerate(generator, job.Inputs, job.Outputs, params, best_sheet_ratio);
      if (scheme.FillRatio() < params.MinFillRatio) continue;
      ++checked;
      ASSERT_LE(scheme.FillRatio(), readiness.FillRatioBound * (1 + 1e-12L)) << "run " << run;
    }
  }
  // The check above must have met kept schemes, or it proves nothing.
  EXPECT_GT(checked, 25) << checked;
}

}  // namespace
