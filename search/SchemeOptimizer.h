// SchemeOptimizer: the background run of the optimizer, driven like the random scheme search: the
// caller fills it in with Setup, starts it with Resume, polls its counters while it runs, stops it
// with Terminate, and reads the ranked results as scheme descriptions once Finished is true. The
// run itself is one thread that starts a worker per core (search/optimizer), watches the stop
// request and the limits, and turns the kept plans into descriptions at the end.
//
// Workers: one per core unless fewer are asked for, never more than the cores nor kMaxThreads,
// and fewer on a job so large that their work space would pass kWorkerMemoryBudget. Worker 0
// builds the first (greedy) plan alone before the others start, so that a run on many threads has
// a plan as soon as a run on one.
//
// Remnants: in a job whose stock holds remnants, each worker lays every plan it builds on full
// sheets onto the remnants (RemnantPlacer) before offering it, and the plans are ranked by their
// full-sheet area first (PlanScore). A job without remnants is planned exactly as before.
//
// Lower bound: when asked for (SetLowerBoundTimeCap), a thread of the run works out the job's
// proven lower bound (search/optimizer/LowerBound.h) beside the workers; the run ends once both
// are done, so the bound comes with the results.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/SawRules.h"
#include "engine/Scheme.h"
#include "engine/SchemeGenerationParams.h"
#include "engine/ShortSchemeDescription.h"
#include "search/BestSoFar.h"
#include "search/Thread.h"
#include "search/TimeLimit.h"
#include "search/optimizer/LowerBound.h"

class PackingInstance;
class ResultBoard;

// Who reads what while the run goes on:
// | value                                        | written by        | read by the owner          |
// | AnalyzedCount, FoundCount, Finished,         | workers, run      | any time (std::atomic)     |
// | ShortfallMark, BestSheetCount                |                   |                            |
// | BestValue, WorstValue                        | workers           | any time, under a mutex    |
// | LiveResults (copies of the best plans)       | run thread        | any time (BestSoFar)       |
// | Items, Seed, Failure, Bound                  | run thread        | only once Finished is true |
// | the format vectors                           | read at the start | not changed during the run |
class SchemeOptimizer : public Thread {
 public:
  struct OptimizedItem {
    ShortSchemeDescription SchemeDescription;
    // Fill ratio of the scheme (1 - off-cuts).
    long double Value = 0;
    // The quantities the scheme leaves uncut, as the random search reports them.
    Scheme::RandomGenerateSchemeResult Result;
    std::int64_t SheetCount = 0;
    std::int32_t PatternCount = 0;
    // Remnant sheets cut (counted in SheetCount too) and their whole area; 0 when the stock holds
    // no remnants.
    std::int64_t RemnantSheetCount = 0;
    long double RemnantArea = 0;
  };
  using OptimizedItems = std::vector<OptimizedItem>;

  // The pause between the end of the run and the completion notification.
  static constexpr std::chrono::milliseconds kDefaultFinishDelay{200};
  // How often the run looks at the stop request and the time limit.
  static constexpr std::chrono::milliseconds kWatchInterval{10};
  // The least pause between two publications of the best plans so far (LiveResults): turning the
  // plans into descriptions costs the run thread a little each time.
  static constexpr std::chrono::milliseconds kLivePublishInterval{400};
  // The most workers a run starts, whatever the cores: a sane bound on threads and work spaces.
  static constexpr std::int32_t kMaxThreads = 64;
  // Bytes that the work spaces of one run's workers may take between them (a worker's own values,
  // counts and plans; the job itself is shared). A job whose worker needs more than this alone
  // still gets one worker.
  static constexpr std::int64_t kWorkerMemoryBudget = std::int64_t{1} << 31;

  // The workers of a run: requested (0: one per core), at most cores and kMaxThreads, and at most
  // as many as kWorkerMemoryBudget holds when each needs worker_bytes; at least one.
  // REQUIRES: requested >= 0.
  static std::int32_t WorkerCount(std::int32_t requested, std::int32_t cores, std::int64_t worker_bytes);

  SchemeOptimizer() = default;
  // Stops and waits for the run if it still goes on.
  ~SchemeOptimizer() override;

  // Fills the run in. Called once, before Resume.
  // - on_finished: called on the run's thread once it has ended (after Finished and the finish
  //   delay). It must not block, touch widgets or destroy the run. May be empty.
  // - in_formats, out_formats: InFormats and OutFormats of the caller, read once when the run
  //   starts; they must outlive the run and not change while it goes on. Their quantities are the
  //   ones planned for (full or remaining: the caller builds them so).
  // - params: nonselected inputs and outputs, post-processing; the fill thresholds are not used.
  // - result_quantity: distinct plans to keep. REQUIRES: result_quantity >= 1.
  // - seed: none takes the time of day.
  // The cut width is read here (CurrentCutWidth), on the caller's thread; the workers never read it.
  void Setup(std::function<void()> on_finished, const FormatVector* in_formats, const FormatVector* out_formats,
             const SchemeGenerationParams& params, std::int32_t result_quantity,
             std::optional<std::uint32_t> seed = std::nullopt);
  // Workers asked for; 0 (the default) takes one per core. More than the cores or kMaxThreads
  // are not started (see WorkerCount). Before Resume.
  void SetThreadCount(std::int32_t threads) { thread_count_ = threads; }
  // Ends the run once this many plans are built (shared out over the workers, so the same limit and
  // thread count give the same plans); 0 (the default) sets none. Before Resume.
  void SetIterationLimit(std::int64_t limit) { iteration_limit_ = limit; }
  // Ends the run this long after Resume (building the job's arrays counts); none is set unless
  // called. Plans under way are abandoned, so the run ends within about kWatchInterval of the
  // limit, however short it is. REQUIRES: limit above 0. Before Resume.
  void SetTimeLimit(TimeLimit limit) { time_limit_ = limit; }
  // The rules of the saw that every planned sheet keeps (engine/SawRules.h); the defaults (none)
  // unless called. Before Resume.
  void SetSawRules(const SawRules& rules) { saw_rules_ = rules; }
  // Works out the job's lower bound beside the plans, its relaxation given at most cap; none (the
  // default) works out no bound. A run whose plans are done first waits up to cap for it; a
  // run stopped by Terminate stops it at once with the bound reached so far. Before Resume.
  void SetLowerBoundTimeCap(std::optional<std::chrono::milliseconds> cap) { bound_time_cap_ = cap; }
  // The pause between Finished and on_finished. Before Resume.
  void SetFinishDelay(std::chrono::milliseconds delay) { finish_delay_ = delay; }

  // Polled while the run goes on.
  // Complete plans built ("Analyzed").
  std::int64_t AnalyzedCount() const { return analyzed_count_.load(std::memory_order_relaxed); }
  // Distinct plans kept ("Found").
  std::int32_t FoundCount() const { return found_count_.load(std::memory_order_relaxed); }
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Fill ratio of the best kept plan, 0 with none.
  long double BestValue() const;
  // Fill ratio of the worst kept plan, 1 with none.
  long double WorstValue() const;
  // 2 when the best plan leaves required pieces uncut, else 1 when the worst does, else 0.
  std::int32_t ShortfallMark() const { return shortfall_mark_.load(std::memory_order_relaxed); }
  // Sheets of the best kept plan, 0 with none.
  std::int64_t BestSheetCount() const { return best_sheet_count_.load(std::memory_order_relaxed); }
  // The best plans kept so far as descriptions, best first; published by the run while it goes on
  // (when they changed, at most every kLivePublishInterval) and once more at its end.
  const BestSoFar& LiveResults() const { return live_results_; }
  // Workers the run starts: WorkerCount of the count asked for and the cores, for a small job.
  // After Finished: the workers the run used (0 when it had no work).
  std::int32_t ThreadCount() const;

  // Whether some required piece and some stock sheet take part. Reads the format vectors.
  bool HasWork() const;

  // Read after Finished.
  std::uint32_t Seed() const { return seed_; }
  // The kept plans, best first.
  const OptimizedItems& Items() const { return items_; }
  // The lower bound of the run's job (its formats, settings, cut width and saw rules); none when
  // not asked for or when the job had no work.
  const std::optional<LowerBound>& Bound() const { return bound_; }
  void ResetReading() { cursor_ = 0; }
  // The scheme of the item under the cursor; the cursor moves on. Past the end: an empty one.
  ShortSchemeDescription NextScheme();

 protected:
  void Execute() override;

 private:
  void RunWorkers(const PackingInstance& instance, ResultBoard& board, const Deadline& deadline);
  // Builds plans until the quota (-1: none) or stop; calls after_first once, after the first plan
  // or when it ends without one.
  void RunWorker(const PackingInstance& instance, ResultBoard& board, std::int32_t worker, std::int64_t quota,
                 std::atomic<bool>& stop, const std::function<void()>& after_first);
  void Publish(const ResultBoard& board);
  // Publishes the board's plans as LiveResults when they changed since published_revision;
  // answers whether it did.
  bool PublishLive(const PackingInstance& instance, const ResultBoard& board,
                   std::uint64_t& published_revision);
  void CollectItems(const PackingInstance& instance, const ResultBoard& board);

  // Setup.
  std::function<void()> on_finished_;
  const FormatVector* in_formats_ = nullptr;
  const FormatVector* out_formats_ = nullptr;
  SchemeGenerationParams params_;
  std::int32_t result_quantity_ = 1;
  std::optional<std::uint32_t> fixed_seed_;
  std::int32_t cut_width_ = 0;
  SawRules saw_rules_;
  std::int32_t thread_count_ = 0;
  std::int64_t iteration_limit_ = 0;
  std::optional<TimeLimit> time_limit_;
  std::chrono::milliseconds finish_delay_ = kDefaultFinishDelay;
  std::optional<std::chrono::milliseconds> bound_time_cap_;

  // Written by the run and its workers.
  OptimizedItems items_;
  std::optional<LowerBound> bound_;
  std::uint32_t seed_ = 0;
  std::atomic<std::int64_t> analyzed_count_{0};
  std::atomic<std::int32_t> found_count_{0};
  std::atomic<bool> finished_{false};
  std::atomic<std::int32_t> shortfall_mark_{0};
  std::atomic<std::int64_t> best_sheet_count_{0};
  std::atomic<std::int32_t> threads_used_{-1};  // -1 until the run has chosen its workers
  mutable std::mutex bounds_mutex_;  // guards the two ratios, and the publishing of all counters
  long double best_value_ = 0;
  long double worst_value_ = 1;
  BestSoFar live_results_;
  std::mutex failure_mutex_;
  std::exception_ptr worker_failure_;

  OptimizedItems::size_type cursor_ = 0;
};
