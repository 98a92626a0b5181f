// SchemeOptimizer: the run thread, its workers and the read-out of their plans.
#include "search/SchemeOptimizer.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <thread>
#include <utility>

#include "engine/CutWidth.h"
#include "engine/GeneralFormat.h"
#include "search/optimizer/PackingInstance.h"
#include "search/optimizer/PlanBuilder.h"
#include "search/optimizer/RemnantPlacer.h"
#include "search/optimizer/ResultBoard.h"

namespace {

std::uint32_t TimeOfDaySeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// A worker's own seed from the run's seed (splitmix64 of both), so that workers draw unrelated
// sequences.
std::uint64_t WorkerSeed(std::uint32_t seed, std::int32_t worker) {
  std::uint64_t z = (static_cast<std::uint64_t>(seed) << 16) + static_cast<std::uint64_t>(worker) + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// What a scheme leaves uncut of every output format (selected or not), as the random search
// reports it: per format the area still to cut by the minimal, normal and maximal quantities.
Scheme::RandomGenerateSchemeResult ShortfallsOf(const FormatVector& outputs, const PackingInstance& instance,
                                                const std::vector<std::int64_t>& cut) {
  std::vector<std::int64_t> cut_per_format(outputs.size(), 0);
  for (std::size_t type = 0; type < cut.size(); ++type) {
    cut_per_format[static_cast<std::size_t>(instance.Pieces()[type].FormatIndex)] += cut[type];
  }
  Scheme::RandomGenerateSchemeResult result;
  for (std::size_t index = 0; index < outputs.size(); ++index) {
    const auto* piece = static_cast<const OutFormat*>(outputs[index]);
    if (piece == nullptr) continue;
    const long double area = piece->Rect.Area();
    const auto left = [&](std::int32_t quantity) {
      return std::max(0.0L, (static_cast<long double>(quantity) - cut_per_format[index]) * area);
    };
    result.MinShortfall += left(piece->MinQuantity);
    result.NormShortfall += left(piece->Quantity);
    result.MaxShortfall += left(piece->MaxQuantity);
  }
  return result;
}

// The lower bound's own thread. Leaving the scope in any way stops it and waits for it.
class BoundWork {
 public:
  BoundWork(const PackingInstance& instance, std::chrono::milliseconds time_cap)
      : thread_([this, &instance, time_cap] {
          value_ = LowerBoundOf(instance, time_cap, &cancel_);
          done_.store(true, std::memory_order_release);
        }) {}
  ~BoundWork() {
    cancel_.store(true);
    thread_.join();
  }
  BoundWork(const BoundWork&) = delete;
  BoundWork& operator=(const BoundWork&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  void Cancel() { cancel_.store(true); }
  // REQUIRES: Done().
  const LowerBound& Value() const { return value_; }

 private:
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  LowerBound value_;
  std::thread thread_;
};

}  // namespace

SchemeOptimizer::~SchemeOptimizer() { TerminateAndWait(); }

void SchemeOptimizer::Setup(std::function<void()> on_finished, const FormatVector* in_formats,
                            const FormatVector* out_formats, const SchemeGenerationParams& params,
                            std::int32_t result_quantity, std::optional<std::uint32_t> seed) {
  assert(result_quantity >= 1);
  on_finished_ = std::move(on_finished);
  in_formats_ = in_formats;
  out_formats_ = out_formats;
  params_ = params;
  result_quantity_ = result_quantity;
  fixed_seed_ = seed;
  cut_width_ = CurrentCutWidth();
}

namespace {

std::int32_t CoreCount() { return static_cast<std::int32_t>(std::max(1U, std::thread::hardware_concurrency())); }

// Worker 0's word that its first plan is built (or that it has ended without one), which lets the
// run start the other workers.
class FirstPlanSignal {
 public:
  void Give() {
    std::lock_guard lock(mutex_);
    given_ = true;
    signal_.notify_all();
  }
  // True once given; waits at most timeout.
  bool WaitFor(TimeLimit timeout) {
    std::unique_lock lock(mutex_);
    return signal_.wait_for(lock, timeout, [this] { return given_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool given_ = false;
};

}  // namespace

std::int32_t SchemeOptimizer::WorkerCount(std::int32_t requested, std::int32_t cores, std::int64_t worker_bytes) {
  assert(requested >= 0);
  // More workers than cores only share the cores, each with its own work space, and the plans of
  // each come later.
  std::int32_t count = std::min(std::max(cores, 1), kMaxThreads);
  if (requested > 0) count = std::min(count, requested);
  if (worker_bytes > 0) count = static_cast<std::int32_t>(std::min<std::int64_t>(count, kWorkerMemoryBudget / worker_bytes));
  return std::max(count, 1);
}

std::int32_t SchemeOptimizer::ThreadCount() const {
  const std::int32_t used = threads_used_.load(std::memory_order_acquire);
  if (used >= 0) return used;
  return WorkerCount(thread_count_, CoreCount(), 0);
}

long double SchemeOptimizer::BestValue() const {
  std::lock_guard lock(bounds_mutex_);
  return best_value_;
}

long double SchemeOptimizer::WorstValue() const {
  std::lock_guard lock(bounds_mutex_);
  return worst_value_;
}

bool SchemeOptimizer::HasWork() const {
  if (in_formats_ == nullptr || out_formats_ == nullptr) return false;
  return PackingInstance(*in_formats_, *out_formats_, params_, cut_width_).HasWork();
}

ShortSchemeDescription SchemeOptimizer::NextScheme() {
  if (cursor_ >= items_.size()) return {};
  return items_[cursor_++].SchemeDescription;
}

void SchemeOptimizer::Execute() {
  // The time limit counts from here: reading a large job takes part of it.
  const Deadline deadline(time_limit_);
  LowerPriorityOneStep();
  seed_ = fixed_seed_ ? *fixed_seed_ : TimeOfDaySeed();
  std::int32_t threads_used = 0;
  try {
    if (in_formats_ != nullptr && out_formats_ != nullptr) {
      const PackingInstance instance(*in_formats_, *out_formats_, params_, cut_width_, saw_rules_);
      if (instance.HasWork()) {
        threads_used = WorkerCount(thread_count_, CoreCount(), PlanBuilder::WorkSpaceBytes(instance));
        threads_used_.store(threads_used, std::memory_order_release);
        ResultBoard board(static_cast<std::size_t>(result_quantity_));
        std::optional<BoundWork> bound;
        if (bound_time_cap_) bound.emplace(instance, *bound_time_cap_);
        RunWorkers(instance, board, deadline);
        if (worker_failure_) std::rethrow_exception(worker_failure_);
        CollectItems(instance, board);
        if (bound) {
          // Within its time cap; a stop request cuts it short, keeping the bound reached so far.
          while (!bound->Done()) {
            if (Terminated()) bound->Cancel();
            std::this_thread::sleep_for(kWatchInterval);
          }
          bound_ = bound->Value();
        }
      }
    }
  } catch (...) {
    KeepFailure(std::current_exception());
  }
  threads_used_.store(threads_used, std::memory_order_release);
  finished_.store(true, std::memory_order_release);
  std::this_thread::sleep_for(finish_delay_);
  if (on_finished_) on_finished_();
}

void SchemeOptimizer::RunWorkers(const PackingInstance& instance, ResultBoard& board, const Deadline& deadline) {
  const std::int32_t threads = threads_used_.load(std::memory_order_relaxed);
  std::atomic<bool> stop{false};
  std::atomic<std::int32_t> running{0};
  FirstPlanSignal first_plan;
  std::vector<std::thread> workers;
  const auto start = [&](std::int32_t worker) {
    // The iteration limit is shared out: worker w builds limit / threads plans, one more when
    // w < limit % threads; -1 means no limit.
    std::int64_t quota = -1;
    if (iteration_limit_ > 0) {
      quota = iteration_limit_ / threads + (worker < iteration_limit_ % threads ? 1 : 0);
      if (quota == 0) return;
    }
    running.fetch_add(1);
    std::function<void()> after_first;
    if (worker == 0) after_first = [&first_plan] { first_plan.Give(); };
    workers.emplace_back([this, &instance, &board, worker, quota, &stop, &running, after_first] {
      RunWorker(instance, board, worker, quota, stop, after_first);
      running.fetch_sub(1);
    });
  };

  std::uint64_t published_revision = 0;
  auto next_publication = std::chrono::steady_clock::now();
  try {
    // Worker 0 (quota >= 1 under any limit) builds its greedy first plan alone: with all workers
    // sharing the cores from the start, a short limit could pass before any plan is complete.
    start(0);
    bool others_started = threads == 1;
    while (!others_started || running.load() > 0) {
      const TimeLimit nap = deadline.LeftAtMost(kWatchInterval);
      bool first_done = true;
      if (others_started) {
        std::this_thread::sleep_for(nap);
      } else {
        first_done = first_plan.WaitFor(nap);
      }
      if (Terminated() || deadline.Passed() || stop.load()) break;
      if (std::chrono::steady_clock::now() >= next_publication &&
          PublishLive(instance, board, published_revision)) {
        next_publication = std::chrono::steady_clock::now() + kLivePublishInterval;
      }
      if (!others_started && first_done) {
        for (std::int32_t worker = 1; worker < threads; ++worker) start(worker);
        others_started = true;
      }
    }
  } catch (...) {
    // A thread the system would not start: the workers already running are stopped and joined
    // before the failure goes on.
    stop.store(true);
    for (std::thread& worker : workers) worker.join();
    throw;
  }
  stop.store(true);
  for (std::thread& worker : workers) worker.join();
}

void SchemeOptimizer::RunWorker(const PackingInstance& instance, ResultBoard& board, std::int32_t worker,
                                std::int64_t quota, std::atomic<bool>& stop,
                                const std::function<void()>& after_first) {
  bool first = true;
  const auto first_done = [&first, &after_first] {
    if (first && after_first) after_first();
    first = false;
  };
  try {
    PlanBuilder builder(instance, WorkerSeed(seed_, worker), worker == 0);
    // The first worker also searches the known patterns for whole-job covers; the others go on
    // with the plans the search would hold up.
    if (worker == 0) builder.EnableProgramSearches();
    builder.SetStop(&stop);
    std::optional<RemnantPlacer> placer;
    if (instance.HasRemnants()) {
      placer.emplace(instance);
      placer->SetStop(&stop);
    }
    CuttingPlan plan;
    for (std::int64_t iteration = 0; quota < 0 || iteration < quota; ++iteration) {
      if (stop.load(std::memory_order_relaxed)) break;
      if (!builder.Next(plan)) break;
      PlanScore score = plan.Score(instance);
      builder.ReportScore(plan, score);
      // The builder plans full sheets only; remnants then take what they can of its plan.
      if (placer) {
        if (!placer->Place(plan)) break;
        score = plan.Score(instance);
      }
      // A plan without sheets (nothing fits the stock) is no result.
      if (!plan.Sheets.empty()) board.Offer(plan, score, worker, iteration);
      analyzed_count_.fetch_add(1, std::memory_order_relaxed);
      Publish(board);
      first_done();
    }
  } catch (...) {
    std::lock_guard lock(failure_mutex_);
    if (!worker_failure_) worker_failure_ = std::current_exception();
    stop.store(true);
  }
  first_done();
}

void SchemeOptimizer::Publish(const ResultBoard& board) {
  // Read and written under one lock, so that a slower worker never puts back older figures.
  std::lock_guard lock(bounds_mutex_);
  const PlanScore best = board.Best();
  const PlanScore worst = board.Worst();
  best_value_ = best.FillRatio();
  worst_value_ = worst.FillRatio();
  found_count_.store(static_cast<std::int32_t>(board.Size()), std::memory_order_relaxed);
  best_sheet_count_.store(best.Sheets, std::memory_order_relaxed);
  shortfall_mark_.store(best.Shortfall > 0 ? 2 : (worst.Shortfall > 0 ? 1 : 0), std::memory_order_relaxed);
}

bool SchemeOptimizer::PublishLive(const PackingInstance& instance, const ResultBoard& board,
                                  std::uint64_t& published_revision) {
  // The revision is read before the plans: a change between the two is published next time.
  const std::uint64_t revision = board.Revision();
  if (revision == published_revision) return false;
  std::vector<ShortSchemeDescription> schemes;
  for (const ResultBoard::Entry& entry : board.Entries()) schemes.push_back(entry.Plan.Describe(instance));
  live_results_.Publish(std::move(schemes), {});
  published_revision = revision;
  return true;
}

void SchemeOptimizer::CollectItems(const PackingInstance& instance, const ResultBoard& board) {
  items_.clear();
  for (const ResultBoard::Entry& entry : board.Entries()) {
    OptimizedItem item;
    item.SchemeDescription = entry.Plan.Describe(instance);
    item.Value = entry.Score.FillRatio();
    item.Result = ShortfallsOf(*out_formats_, instance, entry.Plan.PiecesCut(instance));
    item.SheetCount = entry.Score.Sheets;
    item.PatternCount = entry.Score.Patterns;
    const std::vector<std::int64_t> used = entry.Plan.SheetsUsed(instance);
    for (std::size_t stock = 0; stock < used.size(); ++stock) {
      if (instance.Stocks()[stock].Remnant) item.RemnantSheetCount += used[stock];
    }
    item.RemnantArea = entry.Score.RemnantArea;
    items_.push_back(std::move(item));
  }
  Publish(board);
  std::vector<ShortSchemeDescription> schemes;
  for (const OptimizedItem& item : items_) schemes.push_back(item.SchemeDescription);
  live_results_.Publish(std::move(schemes), {});
}
