// The optimizer end to end: every plan it hands out is a valid set of sheets of the program's cut
// trees, it cuts exactly what is asked when the stock allows, it finds the plain optima of small
// cases, repeats itself given the same seed, threads and limit, and stops on request.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "OptimizerTestSupport.h"
#include "engine/Paper.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/PlanBuilder.h"

namespace {

// A random job: one to three stock sizes (some of them short), up to eight piece types; with extras,
// each piece type may be cut up to five more times than its quantity.
void MakeRandomJob(OptimizerJob& job, std::uint32_t seed, bool extras = false) {
  std::mt19937 random(seed);
  const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  job.CutWidth = between(0, 1) == 0 ? 0 : between(1, 6);
  const int stocks = between(1, 3);
  for (int s = 0; s < stocks; ++s) {
    job.AddStock(between(300, 900), between(300, 900), between(0, 3) == 0 ? between(1, 2) : 50, between(0, 12));
  }
  const int pieces = between(1, 8);
  for (int p = 0; p < pieces; ++p) {
    const int quantity = between(1, 9);
    job.AddPiece(between(20, 320), between(20, 320), quantity, between(0, 3) != 0,
                 extras ? quantity + between(0, 5) : quantity);
  }
}

// A job of 60 piece types on one stock size: its first plan comes in a moment, and no run of it
// ends by itself.
void MakeMidSizeJob(OptimizerJob& job) {
  job.CutWidth = 3;
  job.AddStock(2800, 2070, 10000, 10);
  for (int p = 0; p < 60; ++p) job.AddPiece(100 + 37 * p % 900, 80 + 53 * p % 700, 5 + p % 40);
}

// Far more than any run should take; a run still going then has ignored its limit.
constexpr auto kGenerousBound = std::chrono::seconds(30);

// Waits until run has finished, at most kGenerousBound; then stops it. Answers whether it had
// finished by itself.
bool FinishesWithinTheBound(SchemeOptimizer& run) {
  const auto start = std::chrono::steady_clock::now();
  while (!run.Finished() && std::chrono::steady_clock::now() - start < kGenerousBound) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const bool finished = run.Finished();
  run.TerminateAndWait();
  return finished;
}

}  // namespace

TEST(SchemeOptimizerTest, RandomJobsGiveValidPlansThatCutExactlyTheQuantities) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const bool post_processing = seed % 2 == 0;
    SCOPED_TRACE("job seed " + std::to_string(seed) + (post_processing ? " with post-processing" : ""));
    OptimizerJob job;
    MakeRandomJob(job, seed, post_processing);
    const auto items =
        RunOptimizer(job, {.Seed = seed, .Threads = 2, .Iterations = 6, .PostProcessing = post_processing});
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
      const SchemeCounts counts = CheckScheme(job, item.SchemeDescription);
      long double uncut = 0;
      for (std::size_t i = 0; i < job.Outputs.size(); ++i) {
        const OutFormat& piece = job.Piece(i);
        EXPECT_LE(counts.Pieces[i], post_processing ? piece.MaxQuantity : piece.Quantity)
            << "piece " << i << " cut beyond its quantity";
        uncut += std::max<std::int64_t>(0, piece.Quantity - counts.Pieces[i]) * piece.Rect.Area();
      }
      // The shortfall is reported as the random search reports it, and the value is the fill ratio
      // the program computes for the rebuilt scheme.
      EXPECT_EQ(item.Result.NormShortfall, uncut);
      ScopedCutWidth cut_width(job.CutWidth);
      Scheme scheme;
      scheme.Rebuild(item.SchemeDescription);
      EXPECT_DOUBLE_EQ(static_cast<double>(scheme.FillRatio()), static_cast<double>(item.Value));
    }
    // Kept best first.
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_GE(items[i - 1].Value + 1e-12L, items[i].Value);
  }
}

TEST(SchemeOptimizerTest, AllPiecesAreCutWhenTheStockSuffices) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("job seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    OptimizerJob job;
    job.CutWidth = between(0, 4);
    job.AddStock(1000, 800, 1000, between(0, 10));
    for (int p = 0; p < 12; ++p) job.AddPiece(between(30, 400), between(30, 400), between(1, 20), between(0, 1) == 1);
    const auto items = RunOptimizer(job, {.Seed = seed, .Iterations = 4});
    ASSERT_FALSE(items.empty());
    const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
    for (std::size_t i = 0; i < job.Outputs.size(); ++i) EXPECT_EQ(counts.Pieces[i], job.Piece(i).Quantity);
    EXPECT_EQ(items.front().Result.NormShortfall, 0);
  }
}

TEST(SchemeOptimizerTest, PostProcessingAddsExtraPiecesUpToTheMaximum) {
  OptimizerJob job;
  job.AddStock(1000, 1000, 10);
  job.AddPiece(500, 1000, 1, true, 1);    // half a sheet, no extras allowed
  job.AddPiece(250, 250, 2, true, 40);   // up to 40: the other half takes 8
  const auto items = RunOptimizer(job, {.Iterations = 4, .PostProcessing = true});
  ASSERT_FALSE(items.empty());
  const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
  EXPECT_EQ(counts.Pieces[0], 1);
  EXPECT_EQ(counts.Pieces[1], 8);
  EXPECT_EQ(counts.Sheets[0], 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(items.front().Value), 1.0);

  const auto without = RunOptimizer(job, {.Iterations = 4});
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(CheckScheme(job, without.front().SchemeDescription).Pieces[1], 2);
}

// Small jobs with an optimum that can be told in advance.
TEST(SchemeOptimizerTest, SmallCasesReachTheirOptimum) {
  struct Case {
    const char* name;
    std::int32_t cut_width;
    std::vector<std::array<std::int32_t, 4>> stocks;  // width, height, quantity, edge trim
    std::vector<std::array<std::int32_t, 4>> pieces;  // width, height, quantity, rotatable
    std::vector<std::int64_t> sheets;                 // expected sheets per stock
    long double fill;                                 // expected fill ratio
  };
  const std::vector<Case> cases = {
      {"exact tiling", 0, {{100, 60, 5, 0}}, {{50, 30, 4, 0}}, {1}, 1.0L},
      {"mixed exact tiling", 0, {{100, 100, 5, 0}}, {{60, 40, 1, 0}, {40, 40, 1, 0}, {100, 60, 1, 0}}, {1}, 1.0L},
      {"tiling with cut width and edge trim", 2, {{107, 57, 5, 5}}, {{50, 25, 4, 0}}, {1}, 5000.0L / (107 * 57)},
      {"fits only turned", 0, {{100, 30, 5, 0}}, {{30, 100, 1, 1}}, {1}, 1.0L},
      {"limited best size, then the next", 0, {{100, 100, 1, 0}, {200, 200, 5, 0}}, {{100, 100, 2, 1}}, {1, 1},
       20000.0L / 50000},
      {"the smaller sheet for the last piece", 0, {{200, 100, 5, 0}, {100, 100, 5, 0}}, {{100, 100, 3, 1}},
       {1, 1}, 1.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptimizerJob job;
    job.CutWidth = c.cut_width;
    for (const auto& s : c.stocks) job.AddStock(s[0], s[1], s[2], s[3]);
    for (const auto& p : c.pieces) job.AddPiece(p[0], p[1], p[2], p[3] != 0);
    const auto items = RunOptimizer(job, {.Iterations = 4});
    ASSERT_FALSE(items.empty());
    const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
    EXPECT_EQ(counts.Sheets, c.sheets);
    for (std::size_t i = 0; i < job.Outputs.size(); ++i) EXPECT_EQ(counts.Pieces[i], job.Piece(i).Quantity);
    EXPECT_NEAR(static_cast<double>(items.front().Value), static_cast<double>(c.fill), 1e-12);
  }
}

TEST(SchemeOptimizerTest, APieceIsNeverTurnedWhenRotationIsOff) {
  OptimizerJob job;
  job.AddStock(100, 30, 5);
  job.AddPiece(30, 100, 1, false);
  EXPECT_TRUE(RunOptimizer(job, {.Iterations = 4}).empty()) << "the piece fits only turned";

  OptimizerJob mixed;
  mixed.AddStock(100, 100, 5);
  mixed.AddPiece(100, 20, 3, false);
  mixed.AddPiece(20, 70, 5, false);
  const auto items = RunOptimizer(mixed, {.Iterations = 6});
  ASSERT_FALSE(items.empty());
  for (const ShortPaperDescription& sheet : items.front().SchemeDescription) {
    for (const OneCutDescription& record : sheet) EXPECT_FALSE(record.Rotated);
  }
  CheckScheme(mixed, items.front().SchemeDescription);
}

TEST(SchemeOptimizerTest, ShortStockCutsAsMuchAsItCanAndReportsTheShortfall) {
  OptimizerJob job;
  job.AddStock(100, 100, 2);
  job.AddPiece(100, 100, 3);
  const auto items = RunOptimizer(job, {.Iterations = 4});
  ASSERT_FALSE(items.empty());
  const SchemeCounts counts = CheckScheme(job, items.front().SchemeDescription);
  EXPECT_EQ(counts.Pieces[0], 2);
  EXPECT_EQ(counts.Sheets[0], 2);
  EXPECT_EQ(items.front().Result.NormShortfall, 10000);
}

TEST(SchemeOptimizerTest, NonselectedFormatsTakePartOnlyWhenAllowed) {
  OptimizerJob job;
  job.AddStock(100, 100, 1);
  job.AddStock(100, 100, 5, 0, false);
  job.AddPiece(100, 50, 3);
  job.AddPiece(50, 50, 2, true, -1, false);
  const auto plain = RunOptimizer(job, {.Iterations = 4});
  ASSERT_FALSE(plain.empty());
  SchemeCounts counts = CheckScheme(job, plain.front().SchemeDescription);
  EXPECT_EQ(counts.Sheets, (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(counts.Pieces, (std::vector<std::int64_t>{2, 0}));

  const auto allowed = RunOptimizer(job, {.Iterations = 4, .NonselectedInputs = true, .NonselectedOutputs = true});
  ASSERT_FALSE(allowed.empty());
  counts = CheckScheme(job, allowed.front().SchemeDescription);
  EXPECT_EQ(counts.Sheets, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(counts.Pieces[0], 3);
  // The second sheet holds one piece of 100 x 50; the nonselected pieces fill its other half.
  EXPECT_EQ(counts.Pieces[1], 2);
}

TEST(SchemeOptimizerTest, TheSameSeedThreadsAndLimitRepeatThePlans) {
  OptimizerJob job;
  MakeRandomJob(job, 7);
  for (int p = 0; p < 30; ++p) job.AddPiece(20 + 7 * p % 200, 30 + 11 * p % 150, 1 + p % 3);
  const OptimizerRunSettings settings{.Seed = 99, .Threads = 2, .Iterations = 12, .Results = 4};
  const auto first = RunOptimizer(job, settings);
  const auto second = RunOptimizer(job, settings);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].SchemeDescription.size(), second[i].SchemeDescription.size());
    for (std::size_t s = 0; s < first[i].SchemeDescription.size(); ++s) {
      const ShortPaperDescription& a = first[i].SchemeDescription[s];
      const ShortPaperDescription& b = second[i].SchemeDescription[s];
      EXPECT_EQ(a.Format, b.Format);
      EXPECT_EQ(a.Count, b.Count);
      EXPECT_EQ(static_cast<const OneCutDescriptions&>(a), static_cast<const OneCutDescriptions&>(b));
    }
  }
}

// A strip of 1 x 1 pieces nests one rest in the next: its cut tree is as deep as it has pieces. The
// workers (threads with the default stack) plan, measure, price and fill such trees, and the plan
// rebuilds into a sheet that holds every piece and writes the same records back. Few plans: past
// the first, the pilot's work on a strip grows with the square of its length.
TEST(SchemeOptimizerTest, StripsOfOneByOnePiecesArePlannedWhole) {
  struct Case {
    const char* name;
    std::int32_t length;    // of the strip, and the pieces it holds
    std::int32_t quantity;  // required pieces; the rest of the strip is left to post-processing
    std::int64_t iterations;
  };
  const std::vector<Case> cases = {
      {"100000 x 1", 100000, 100000, 3},
      {"20000 x 1", 20000, 20000, 3},
      {"100000 x 1, half of it filled by post-processing", 100000, 50000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptimizerJob job;
    job.AddStock(c.length, 1, 1);
    job.AddPiece(1, 1, c.quantity, true, c.length);
    const auto items = RunOptimizer(
        job,
        {.Threads = 1, .Iterations = c.iterations, .Results = 1, .PostProcessing = c.quantity < c.length});
    ASSERT_EQ(items.size(), 1u);
    const SchemeOptimizer::OptimizedItem& item = items.front();
    EXPECT_EQ(item.Value, 1.0L) << "off-cuts left on the strip";
    EXPECT_EQ(item.Result.NormShortfall, 0);
    EXPECT_EQ(CheckScheme(job, item.SchemeDescription).Pieces[0], c.length);

    ASSERT_EQ(item.SchemeDescription.size(), 1u);
    const ShortPaperDescription& planned = item.SchemeDescription.front();
    ScopedCutWidth cut_width(job.CutWidth);
    Paper paper;
    paper.Rebuild(planned);
    ASSERT_TRUE(paper.Root);
    std::vector<PlacedPiece> pieces;
    std::int32_t overhangs = 0;
    CollectPieces(*paper.Root, pieces, overhangs);
    EXPECT_EQ(pieces.size(), static_cast<std::size_t>(c.length)) << "pieces lost in the rebuild";
    EXPECT_EQ(paper.FillRatio(), 1.0L);
    EXPECT_EQ(paper.UsedRect(), FormatRectangle(c.length, 1));
    EXPECT_TRUE(static_cast<const OneCutDescriptions&>(paper.Describe()) ==
                static_cast<const OneCutDescriptions&>(planned))
        << "the rebuilt sheet writes other records than were planned";
  }
}

TEST(SchemeOptimizerTest, AStopEndsAnUnlimitedRunWithTheBestPlanSoFar) {
  OptimizerJob job;
  job.CutWidth = 3;
  job.AddStock(2800, 2070, 10000, 10);
  for (int p = 0; p < 60; ++p) job.AddPiece(100 + 37 * p % 900, 80 + 53 * p % 700, 5 + p % 40);
  ScopedCutWidth cut_width(job.CutWidth);
  std::atomic<int> notifications{0};
  SchemeOptimizer run;
  run.Setup([&notifications] { notifications.fetch_add(1); }, &job.Inputs, &job.Outputs, SchemeGenerationParams(),
            3, 5);
  run.SetFinishDelay(std::chrono::milliseconds(0));
  run.Resume();
  while (run.FoundCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(run.Finished());
  run.Terminate();
  run.WaitFor();
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(notifications.load(), 1);
  ASSERT_FALSE(run.Items().empty());
  EXPECT_EQ(run.Items().front().Result.NormShortfall, 0);
  EXPECT_GT(run.BestValue(), 0);
  EXPECT_EQ(run.BestValue(), run.Items().front().Value);
  CheckScheme(job, run.Items().front().SchemeDescription);
}

// The job's lower bound comes with the plans when asked for, and a stop cuts it short at once with
// the bound reached so far.
TEST(SchemeOptimizerTest, TheLowerBoundComesWithThePlansWhenAskedFor) {
  OptimizerJob tiles;
  tiles.AddStock(100, 100, 5);
  tiles.AddPiece(45, 45, 8);
  ScopedCutWidth cut_width(tiles.CutWidth);
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    SchemeOptimizer run;
    run.Setup({}, &tiles.Inputs, &tiles.Outputs, SchemeGenerationParams(), 2, 5);
    run.SetIterationLimit(10);
    run.SetFinishDelay(std::chrono::milliseconds(0));
    if (asked) run.SetLowerBoundTimeCap(std::chrono::seconds(10));
    run.Resume();
    run.WaitFor();
    ASSERT_EQ(run.Bound().has_value(), asked);
    if (!asked) continue;
    EXPECT_EQ(run.Bound()->Source, LowerBound::Kind::Relaxation);
    EXPECT_EQ(run.Bound()->Sheets, 2);
  }

  OptimizerJob large;
  MakeMidSizeJob(large);
  ScopedCutWidth large_cut_width(large.CutWidth);
  SchemeOptimizer run;
  run.Setup({}, &large.Inputs, &large.Outputs, SchemeGenerationParams(), 3, 5);
  run.SetFinishDelay(std::chrono::milliseconds(0));
  run.SetLowerBoundTimeCap(std::chrono::minutes(10));
  run.Resume();
  while (run.FoundCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  run.Terminate();
  EXPECT_TRUE(FinishesWithinTheBound(run));
  ASSERT_TRUE(run.Bound().has_value());
  EXPECT_NE(run.Bound()->Source, LowerBound::Kind::None);
}

// The window lists the best plans while the run goes on; what it reads must be valid plans of the
// job, and at the end exactly the plans the run keeps.
TEST(SchemeOptimizerTest, LiveResultsShowValidPlansWhileTheRunGoesOn) {
  OptimizerJob job;
  job.CutWidth = 3;
  job.AddStock(2800, 2070, 10000, 10);
  for (int p = 0; p < 60; ++p) job.AddPiece(100 + 37 * p % 900, 80 + 53 * p % 700, 5 + p % 40);
  ScopedCutWidth cut_width(job.CutWidth);
  SchemeOptimizer run;
  run.Setup({}, &job.Inputs, &job.Outputs, SchemeGenerationParams(), 3, 5);
  run.SetFinishDelay(std::chrono::milliseconds(0));
  run.Resume();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.LiveResults().Revision() == 0 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const BestSoFar::Results live = run.LiveResults().Read();
  EXPECT_FALSE(run.Finished()) << "an unlimited run publishes before it is stopped";
  ASSERT_FALSE(live.Schemes.empty());
  EXPECT_LE(live.Schemes.size(), 3u);
  for (const ShortSchemeDescription& scheme : live.Schemes) CheckScheme(job, scheme);
  run.Terminate();
  run.WaitFor();
  const BestSoFar::Results last = run.LiveResults().Read();
  ASSERT_EQ(last.Schemes.size(), run.Items().size());
  for (std::size_t index = 0; index < last.Schemes.size(); ++index) {
    const ShortSchemeDescription& kept = run.Items()[index].SchemeDescription;
    ASSERT_EQ(last.Schemes[index].size(), kept.size());
    for (std::size_t sheet = 0; sheet < kept.size(); ++sheet) {
      EXPECT_EQ(last.Schemes[index][sheet].Count, kept[sheet].Count);
      EXPECT_TRUE(last.Schemes[index][sheet].Cuts() == kept[sheet].Cuts());
    }
  }
}

TEST(SchemeOptimizerTest, NoWorkFinishesWithoutResults) {
  OptimizerJob job;
  job.AddStock(100, 100, 0);
  job.AddPiece(10, 10, 5);
  EXPECT_TRUE(RunOptimizer(job, {}).empty());
}

// Every positive limit ends a run that nothing else would end, however short it is; the shortest
// used to be read as no limit at all.
TEST(SchemeOptimizerTest, TimeLimitsOfAnyLengthEndTheRun) {
  OptimizerJob job;
  MakeMidSizeJob(job);
  ScopedCutWidth cut_width(job.CutWidth);
  for (const long double seconds : {1e-300L, 0.0004L, 0.001L, 0.05L}) {
    SCOPED_TRACE(std::to_string(static_cast<double>(seconds)) + " s");
    SchemeOptimizer run;
    run.Setup({}, &job.Inputs, &job.Outputs, SchemeGenerationParams(), 3, 5);
    run.SetFinishDelay(std::chrono::milliseconds(0));
    run.SetThreadCount(2);
    run.SetTimeLimit(*TimeLimitOfSeconds(seconds));
    run.Resume();
    EXPECT_TRUE(FinishesWithinTheBound(run)) << "the run went on past its limit";
    EXPECT_FALSE(run.Failure());
    for (const auto& item : run.Items()) CheckScheme(job, item.SchemeDescription);
  }
}

TEST(SchemeOptimizerTest, WorkerCountKeepsToTheCoresTheCapAndTheMemory) {
  constexpr std::int32_t cap = SchemeOptimizer::kMaxThreads;
  constexpr std::int64_t budget = SchemeOptimizer::kWorkerMemoryBudget;
  struct Case {
    const char* name;
    std::int32_t requested, cores;
    std::int64_t worker_bytes;
    std::int32_t workers;
  };
  const Case cases[] = {
      {"one per core", 0, 2, 0, 2},
      {"fewer than the cores", 1, 8, 1000, 1},
      // 64 and 256 threads on two cores found no plan within the limit and ran far past it.
      {"more than the cores", 256, 2, 1000, 2},
      {"the fixed cap on a big machine", 0, 1000, 1000, cap},
      {"asked beyond the cap", 256, 1000, 1000, cap},
      {"no core reported", 0, 0, 0, 1},
      {"the memory holds four", 16, 16, budget / 4, 4},
      {"the memory holds one", 16, 16, budget, 1},
      {"one worker even beyond the memory", 16, 16, budget * 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SchemeOptimizer::WorkerCount(c.requested, c.cores, c.worker_bytes), c.workers);
  }

  // Workers share the job, but each has its own values and plans: a small job may have the cap on a
  // big machine, a huge one (200 000 types, 20 million pieces) gets far fewer.
  const auto job_of = [](std::int32_t types, std::int32_t quantity) {
    std::vector<PieceType> pieces(static_cast<std::size_t>(types));
    for (std::int32_t type = 0; type < types; ++type) {
      PieceType& piece = pieces[static_cast<std::size_t>(type)];
      piece.Width = 50 + type % 800;
      piece.Height = 50 + type % 600;
      piece.Area = std::int64_t{piece.Width} * piece.Height;
      piece.Demand = piece.Maximum = quantity;
      piece.FormatIndex = type;
    }
    return PackingInstance(std::move(pieces), {StockType{.UsableWidth = 2800, .UsableHeight = 2070, .SheetArea = 2800 * 2070, .Available = 1000000}}, 4);
  };
  EXPECT_EQ(SchemeOptimizer::WorkerCount(cap, cap, PlanBuilder::WorkSpaceBytes(job_of(60, 40))), cap);
  const std::int32_t huge = SchemeOptimizer::WorkerCount(cap, cap, PlanBuilder::WorkSpaceBytes(job_of(200000, 100)));
  EXPECT_GE(huge, 1);
  EXPECT_LT(huge, 4);
}

// Asked for far more threads than the cores, a run starts one per core at most, and with a short
// limit it still keeps a plan: the first worker's quick plan comes before the others share the cores.
TEST(SchemeOptimizerTest, ManyThreadsAreCappedAndStillFindAPlan) {
  OptimizerJob job;
  MakeMidSizeJob(job);
  ScopedCutWidth cut_width(job.CutWidth);
  const auto cores = static_cast<std::int32_t>(std::max(1U, std::thread::hardware_concurrency()));
  const std::int32_t most = std::min(cores, SchemeOptimizer::kMaxThreads);
  SchemeOptimizer run;
  run.Setup({}, &job.Inputs, &job.Outputs, SchemeGenerationParams(), 3, 5);
  run.SetFinishDelay(std::chrono::milliseconds(0));
  run.SetThreadCount(1000);
  EXPECT_EQ(run.ThreadCount(), most);
  run.SetTimeLimit(std::chrono::seconds(3));
  run.Resume();
  ASSERT_TRUE(FinishesWithinTheBound(run));
  EXPECT_FALSE(run.Failure());
  EXPECT_GE(run.ThreadCount(), 1);
  EXPECT_LE(run.ThreadCount(), most);
  ASSERT_FALSE(run.Items().empty()) << "no plan within the limit";
  CheckScheme(job, run.Items().front().SchemeDescription);
}
