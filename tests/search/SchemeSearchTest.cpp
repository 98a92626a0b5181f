// Tests of whole search runs: when a run ends, what it keeps, that it always tells the window it
// has finished, that a seed repeats a run, and that the formats get every quantity back.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "SearchTestSupport.h"
#include "engine/CutWidth.h"
#include "engine/NumberTexts.h"
#include "search/SearchStatus.h"

namespace {

// A mixed job: one stock sheet size and four pieces that never fill it exactly.
void AddMixedJob(TestFormats& formats) {
  formats.AddInput(1000, 500, 20);
  formats.AddOutput(300, 200, 6);
  formats.AddOutput(450, 120, 8);
  formats.AddOutput(170, 170, 10);
  formats.AddOutput(610, 280, 3);
}

class SchemeSearchTest : public ::testing::Test {
 protected:
  ScopedCutWidth kerf_{4};
};

// One sheet of a kept result exactly as found, tree shape included (description equality ignores
// the shape, and many random schemes are equal by it).
struct SheetPattern {
  ObjectReference Format = 0;
  std::int32_t Count = 0;
  OneCutDescriptions Cuts;
  bool operator==(const SheetPattern&) const = default;
};

SheetPattern PatternOf(const ShortPaperDescription& sheet) { return {sheet.Format, sheet.Count, sheet.Cuts()}; }

// Everything a run leaves to be compared between two runs.
struct RunOutcome {
  std::int64_t Analyzed = 0;
  std::int32_t Found = 0;
  std::vector<long double> Values;
  std::vector<std::vector<SheetPattern>> Patterns;  // per kept item, its sheets
  bool operator==(const RunOutcome&) const = default;
};

// Descriptions name formats by their sources, so runs are compared on the same formats (which
// every run leaves as it found them).
RunOutcome RunOn(TestFormats& formats, const RunSettings& settings) {
  TestRun run;
  run.Setup(formats, settings);
  run.RunToEnd();
  RunOutcome outcome{run.Search.AnalyzedCount(), run.Search.FoundCount(), {}, {}};
  for (const auto& item : run.Search.Items()) {
    outcome.Values.push_back(item.Value);
    std::vector<SheetPattern> sheets;
    for (const auto& sheet : item.SchemeDescription) sheets.push_back(PatternOf(sheet));
    if (item.SchemeDescription.empty()) sheets.push_back(PatternOf(item.SheetDescription));
    outcome.Patterns.push_back(sheets);
  }
  return outcome;
}

TEST_F(SchemeSearchTest, StopIfFoundEndsAfterTheFirstQualifyingResult) {
  struct Case {
    const char* name;
    bool scheme_mode;
    long double threshold;  // high enough that the first iterations miss it
  };
  for (const Case& c : {Case{"schemes", true, 0.7L}, Case{"sheets", false, 0.85L}}) {
    SCOPED_TRACE(c.name);
    TestFormats formats;
    AddMixedJob(formats);
    TestRun run;
    RunSettings settings{.SchemeMode = c.scheme_mode, .MinFillRatio = c.threshold, .ResultQuantity = 1,
                         .StopIfFound = true, .Seed = 7, .IterationLimit = 2000};
    run.Setup(formats, settings);
    run.RunToEnd();
    const std::int64_t analyzed = run.Search.AnalyzedCount();
    ASSERT_EQ(run.Search.FoundCount(), 1);
    ASSERT_LT(analyzed, settings.IterationLimit);  // it was the find that stopped the run
    EXPECT_GE(run.Search.Items().front().Value, c.threshold);
    EXPECT_TRUE(run.Search.Finished());
    EXPECT_EQ(run.Notifications.load(), 1);

    // The same run cut one iteration short finds nothing: the find came in the last iteration.
    ASSERT_GT(analyzed, 1) << "pick a higher threshold so that the first iterations miss";
    settings.IterationLimit = analyzed - 1;
    const RunOutcome shorter = RunOn(formats, settings);
    EXPECT_EQ(shorter.Analyzed, analyzed - 1);
    EXPECT_EQ(shorter.Found, 0);
  }
}

TEST_F(SchemeSearchTest, BestRatioSeenTellsHowCloseARunThatFindsNothingCame) {
  struct Case {
    const char* name;
    bool scheme_mode;
  };
  for (const Case& c : {Case{"schemes", true}, Case{"sheets", false}}) {
    SCOPED_TRACE(c.name);
    TestFormats formats;
    AddMixedJob(formats);
    // Without a limit every attempt is kept, so the best seen is the best kept.
    TestRun open_run;
    open_run.Setup(formats, {.SchemeMode = c.scheme_mode, .ResultQuantity = 3, .IterationLimit = 50});
    open_run.RunToEnd();
    ASSERT_GT(open_run.Search.FoundCount(), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(open_run.Search.BestRatioSeen()),
                     static_cast<double>(open_run.Search.BestValue()));
    EXPECT_EQ(BestSeenText(open_run.Search.FoundCount(), open_run.Search.BestRatioSeen()), "");
  }

  // A limit no scheme of this job reaches: nothing is kept, yet the run tells its best attempt.
  TestFormats formats;
  AddMixedJob(formats);
  TestRun run;
  run.Setup(formats, {.SchemeMode = true, .MinFillRatio = 0.999L, .ResultQuantity = 3, .IterationLimit = 50});
  run.RunToEnd();
  ASSERT_EQ(run.Search.FoundCount(), 0);
  const long double seen = run.Search.BestRatioSeen();
  EXPECT_GT(seen, 0.3L);
  EXPECT_LT(seen, 0.999L);
  EXPECT_EQ(BestSeenText(0, seen), "Best off-cuts so far: " + OffcutsPercentText(seen) + "%");
  EXPECT_EQ(BestSeenText(0, 0), "");  // nothing built yet
}

TEST_F(SchemeSearchTest, RepeatedResultsAreKeptOnceAndCountedOnce) {
  // One piece covers the whole sheet, so every iteration finds the same sheet.
  TestFormats formats;
  formats.AddInput(100, 100, 3);
  formats.AddOutput(100, 100, 5);
  TestRun run;
  run.Setup(formats, {.SchemeMode = false, .ResultQuantity = 3, .IterationLimit = 20});
  run.RunToEnd();
  EXPECT_EQ(run.Search.AnalyzedCount(), 20);
  EXPECT_EQ(run.Search.FoundCount(), 1);
  ASSERT_EQ(run.Search.Items().size(), 1u);
  EXPECT_EQ(run.Search.Items().front().Value, 1.0L);
}

TEST_F(SchemeSearchTest, KeptResultsStayRankedAndDistinctOverALongRun) {
  TestFormats formats;
  AddMixedJob(formats);
  TestRun run;
  run.Setup(formats, {.SchemeMode = false, .MinFillRatio = 0.5L, .ResultQuantity = 4, .IterationLimit = 400});
  run.RunToEnd();
  const auto& items = run.Search.Items();
  ASSERT_EQ(run.Search.FoundCount(), 4);
  ASSERT_EQ(items.size(), 4u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_GE(items[i].Value, 0.5L);
    if (i > 0) {
      EXPECT_GE(items[i - 1].Value, items[i].Value) << "item " << i;
    }
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(items[i].SheetDescription, items[j].SheetDescription);
  }
  EXPECT_EQ(run.Search.BestValue(), items.front().Value);
  EXPECT_EQ(run.Search.WorstValue(), items.back().Value);
  // The pieces do not fit on one sheet, yet sheet mode never marks a shortfall.
  EXPECT_EQ(run.Search.ShortfallMark(), 0);
}

TEST_F(SchemeSearchTest, SchemeModeMarksAShortfallOfNormalQuantities) {
  struct Case {
    const char* name;
    std::int32_t sheets;
    std::int32_t mark;
  };
  // Each piece fills a whole sheet; three are wanted.
  for (const Case& c : {Case{"too few sheets", 1, 2}, Case{"enough sheets", 5, 0}}) {
    SCOPED_TRACE(c.name);
    TestFormats formats;
    formats.AddInput(100, 100, c.sheets);
    formats.AddOutput(100, 100, 3);
    TestRun run;
    run.Setup(formats, {.SchemeMode = true, .ResultQuantity = 2, .IterationLimit = 3});
    run.RunToEnd();
    ASSERT_GE(run.Search.FoundCount(), 1);
    EXPECT_EQ(run.Search.ShortfallMark(), c.mark);
  }
}

// Blocks the search thread inside its first engine call until the test lets it go on.
class Gate {
 public:
  void Enter() {
    std::unique_lock<std::mutex> lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }
  void WaitUntilEntered() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool released_ = false;
};

// An output format whose first take waits at the gate: an iteration that is still busy.
class SlowOutFormat : public OutFormat {
 public:
  SlowOutFormat(Gate& gate, std::int32_t side, std::int32_t quantity)
      : OutFormat(GeneralFormat({side, side}, quantity, true, nullptr), quantity, quantity, true), gate_(gate) {}
  void Consume(std::int32_t n) override {
    if (n > 0 && !waited_) {
      waited_ = true;
      gate_.Enter();
    }
    OutFormat::Consume(n);
  }

 private:
  Gate& gate_;
  bool waited_ = false;
};

TEST_F(SchemeSearchTest, StopDuringAnIterationEndsTheRunAfterIt) {
  Gate gate;
  TestFormats formats;
  formats.AddInput(100, 100, 3);
  formats.AddOutput(std::make_unique<SlowOutFormat>(gate, 100, 5));
  TestRun run;
  run.Setup(formats, {.SchemeMode = false, .ResultQuantity = 3});  // no limit: only the stop ends it
  run.Search.Resume();
  gate.WaitUntilEntered();
  run.Search.Terminate();
  EXPECT_FALSE(run.Search.Finished());  // still inside the engine call
  gate.Release();
  run.Search.WaitFor();
  EXPECT_EQ(run.Search.AnalyzedCount(), 1);  // the busy iteration completed ...
  EXPECT_EQ(run.Search.FoundCount(), 1);     // ... and still kept its result
  EXPECT_TRUE(run.Search.Finished());
  EXPECT_EQ(run.Notifications.load(), 1);
}

TEST_F(SchemeSearchTest, StopDuringASchemeDropsTheSchemeCutShort) {
  Gate gate;
  TestFormats formats;
  // Two stock formats of one sheet each and one piece per sheet: the stop comes while the first
  // sheet is being cut, with the second sheet and piece still to do.
  formats.AddInput(100, 100, 1);
  formats.AddInput(100, 100, 1);
  formats.AddOutput(std::make_unique<SlowOutFormat>(gate, 100, 2));
  TestRun run;
  run.Setup(formats, {.SchemeMode = true, .ResultQuantity = 3});
  run.Search.Resume();
  gate.WaitUntilEntered();
  run.Search.Terminate();
  gate.Release();
  run.Search.WaitFor();
  // The one full sheet cut so far would rank as a perfect scheme; it is no scheme of the job.
  EXPECT_EQ(run.Search.FoundCount(), 0);
  EXPECT_TRUE(run.Search.Finished());
  EXPECT_EQ(run.Notifications.load(), 1);
}

// A run that nothing else ends (no result qualifies, no iteration limit) ends at its time limit,
// however short, in both modes; the command-line tool used to watch the limit only every 200 ms.
TEST_F(SchemeSearchTest, TimeLimitsOfAnyLengthEndTheRun) {
  constexpr auto generous_bound = std::chrono::seconds(30);
  TestFormats formats;
  AddMixedJob(formats);
  for (const bool scheme_mode : {true, false}) {
    for (const long double seconds : {1e-300L, 0.0004L, 0.001L, 0.05L}) {
      SCOPED_TRACE(std::string(scheme_mode ? "schemes, " : "sheets, ") + std::to_string(static_cast<double>(seconds)) +
                   " s");
      TestRun run;
      run.Setup(formats, {.SchemeMode = scheme_mode, .MinFillRatio = 1.0L, .ResultQuantity = 3});
      run.Search.SetTimeLimit(*TimeLimitOfSeconds(seconds));
      run.Search.Resume();
      const auto start = std::chrono::steady_clock::now();
      while (!run.Search.Finished() && std::chrono::steady_clock::now() - start < generous_bound) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_TRUE(run.Search.Finished()) << "the run went on past its limit";
      run.Search.TerminateAndWait();
      EXPECT_EQ(run.Search.FoundCount(), 0);
      EXPECT_FALSE(run.Search.Failure());
      EXPECT_EQ(run.Notifications.load(), 1);
    }
  }
}

TEST_F(SchemeSearchTest, StopBeforeResumeFinishesWithoutWorkAndNotifies) {
  TestFormats formats;
  AddMixedJob(formats);
  TestRun run;
  run.Setup(formats, {.SchemeMode = true});
  run.Search.Terminate();
  run.RunToEnd();
  EXPECT_EQ(run.Search.AnalyzedCount(), 0);
  EXPECT_TRUE(run.Search.Finished());
  EXPECT_EQ(run.Notifications.load(), 1);
}

TEST_F(SchemeSearchTest, WithoutWorkTheRunFinishesAtOnceAndStillNotifies) {
  struct Case {
    const char* name;
    bool scheme_mode;
    std::optional<std::int32_t> input_quantity;  // none: no input format at all
    std::optional<std::int32_t> output_quantity;
  };
  const Case cases[] = {
      {"no sheets on hand", true, 0, 4},
      // A main scheme that overuses the stock leaves a negative quantity: still no work.
      {"overused sheets", true, -2, 4},
      {"no pieces wanted", true, 3, 0},
      {"empty lists", true, std::nullopt, std::nullopt},
      // Sheet mode looks at the input list too, not only at the chosen sheet format.
      {"sheet mode, no sheets on hand", false, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFormats formats;
    if (c.input_quantity) formats.AddInput(100, 100, *c.input_quantity);
    if (c.output_quantity) formats.AddOutput(50, 50, *c.output_quantity);
    TestRun run;
    run.Setup(formats, {.SchemeMode = c.scheme_mode, .IterationLimit = 10});
    EXPECT_FALSE(run.Search.HasWork());
    run.RunToEnd();
    EXPECT_EQ(run.Search.AnalyzedCount(), 0);
    EXPECT_EQ(run.Search.FoundCount(), 0);
    EXPECT_TRUE(run.Search.Finished());
    EXPECT_EQ(run.Notifications.load(), 1);
    EXPECT_EQ(run.Search.WorstValue(), 1.0L);
    EXPECT_EQ(run.Search.BestValue(), 0.0L);
  }
}

// An output format that throws on its n-th take: a fault deep inside the engine.
class FaultyOutFormat : public OutFormat {
 public:
  FaultyOutFormat(std::int32_t side, std::int32_t quantity, int faulty_take)
      : OutFormat(GeneralFormat({side, side}, quantity, true, nullptr), quantity, quantity, true),
        takes_left_(faulty_take) {}
  void Consume(std::int32_t n) override {
    if (n > 0 && --takes_left_ == 0) throw std::runtime_error("engine fault");
    OutFormat::Consume(n);
  }

 private:
  int takes_left_;
};

TEST_F(SchemeSearchTest, AnExceptionInTheLoopStillFinishesAndNotifies) {
  for (int faulty_take : {1, 25}) {  // in the first iteration, and after some results were kept
    SCOPED_TRACE(faulty_take);
    TestFormats formats;
    formats.AddInput(1000, 500, 5);
    formats.AddOutput(std::make_unique<FaultyOutFormat>(170, 40, faulty_take));
    TestRun run;
    run.Setup(formats, {.SchemeMode = false, .ResultQuantity = 3});  // no limit: only the fault ends it
    run.RunToEnd();
    EXPECT_TRUE(run.Search.Finished());
    EXPECT_EQ(run.Notifications.load(), 1);
    ASSERT_NE(run.Search.Failure(), nullptr);
    EXPECT_THROW(std::rethrow_exception(run.Search.Failure()), std::runtime_error);
    EXPECT_EQ(run.Search.FoundCount(), static_cast<std::int32_t>(run.Search.Items().size()));
    if (faulty_take == 1) {
      EXPECT_EQ(run.Search.AnalyzedCount(), 0);
    } else {
      EXPECT_GT(run.Search.AnalyzedCount(), 0);
      EXPECT_GE(run.Search.FoundCount(), 1);  // what was found before the fault is kept
    }
  }
}

struct ModeCase {
  const char* name;
  bool scheme_mode;
  bool post_processing;
  std::int64_t iterations;
};
const ModeCase kModes[] = {
    {"schemes", true, false, 25},
    {"schemes with post-processing", true, true, 25},
    {"sheets", false, false, 300},
};

TEST_F(SchemeSearchTest, TheSameSeedAndLimitRepeatTheRun) {
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(mode.name);
    RunSettings settings{.SchemeMode = mode.scheme_mode, .MinFillRatio = 0.5L,
                               .PostProcessing = mode.post_processing, .ResultQuantity = 3, .Seed = 12345,
                               .IterationLimit = mode.iterations};
    TestFormats formats;
    AddMixedJob(formats);
    const RunOutcome first = RunOn(formats, settings);
    const RunOutcome second = RunOn(formats, settings);
    EXPECT_EQ(first.Analyzed, mode.iterations);
    EXPECT_GE(first.Found, 1);
    EXPECT_TRUE(first == second);
    // The seed does reach the generator: another one takes another path.
    RunSettings other_seed = settings;
    other_seed.Seed = 54321;
    EXPECT_FALSE(RunOn(formats, other_seed) == first);
  }
}

TEST_F(SchemeSearchTest, AFixedSeedIsTheRunsSeed) {
  TestFormats formats;
  AddMixedJob(formats);
  TestRun run;
  run.Setup(formats, {.Seed = 4242, .IterationLimit = 1});
  run.RunToEnd();
  EXPECT_EQ(run.Search.Seed(), 4242u);
}

TEST_F(SchemeSearchTest, TheFormatsGetAllQuantitiesBackAfterTheRun) {
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(mode.name);
    TestFormats formats;
    AddMixedJob(formats);
    const auto before = formats.Quantities();
    TestRun run;
    run.Setup(formats, {.SchemeMode = mode.scheme_mode, .MinFillRatio = 0.3L,
                        .PostProcessing = mode.post_processing, .ResultQuantity = 3,
                        .IterationLimit = mode.iterations});
    run.RunToEnd();
    ASSERT_GE(run.Search.FoundCount(), 1);  // results were kept, and their schemes destroyed
    EXPECT_EQ(formats.Quantities(), before);
  }
}

}  // namespace
