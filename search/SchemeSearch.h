// SchemeSearch: the background scheme search. It calls the engine over and over, each call
// building one random scheme (scheme mode) or filling one sheet of a chosen input format (sheet
// mode), and keeps the best results as descriptions in a short ranked list. The generator window
// starts one per run, polls its counters while it runs, and reads the list after it has finished;
// the command-line tool runs it with a fixed seed and an iteration limit.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/GeneralFormat.h"
#include "engine/RandomGenerator.h"
#include "engine/Scheme.h"
#include "engine/SchemeGenerationParams.h"
#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"
#include "search/BestSoFar.h"
#include "search/Thread.h"
#include "search/TimeLimit.h"

// Who reads what while the search runs:
// | value                                   | written by      | read by the window             |
// | AnalyzedCount, FoundCount, Finished,    | search thread   | any time (std::atomic)         |
// | ShortfallMark, BestRatioSeen            |                 |                                |
// | BestValue, WorstValue                   | search thread   | any time, under a small mutex  |
// | LiveResults (copies of the kept items)  | search thread   | any time (BestSoFar)           |
// | the kept items, Seed, Failure           | search thread   | only once Finished is true     |
// | the format vectors                      | engine, in turn | not while the run goes on      |
//
// The two ratios are long doubles, whose atomics are not lock-free here; a mutex held only for the
// copy keeps their full precision, which matters because the raised thresholds are compared with
// new fill ratios exactly (a result as good as the worst kept one must still enter).
class SchemeSearch : public Thread {
 public:
  // One kept result.
  struct FoundedItem {
    // The found scheme; empty in sheet mode.
    ShortSchemeDescription SchemeDescription;
    // The found sheet; empty in scheme mode.
    ShortPaperDescription SheetDescription;
    // Fill ratio of the scheme or sheet.
    long double Value = 0;
    // The shortfalls the scheme generation left; all 0 in sheet mode. Only NormShortfall is read.
    Scheme::RandomGenerateSchemeResult Result;
  };
  using FoundedItems = std::vector<FoundedItem>;

  // The ShiftedRegistersRandom taps of every run.
  static inline const ShiftedRegistersRandomSequenceType kGeneratorTaps = {349, 52};
  // The pause between the end of the loop and the completion notification.
  static constexpr std::chrono::milliseconds kDefaultFinishDelay{200};

  // Created suspended with an empty list, both counters 0, not finished, all-zero parameters and
  // a default sheet format. The two ratios show an empty list: WorstValue 1, BestValue 0.
  SchemeSearch() = default;
  // Stops and waits for the search if it still runs, then frees the kept items. The format
  // vectors are not touched.
  ~SchemeSearch() override;

  // Fills the run in. Called once, before Resume.
  // - on_finished is called on the search thread once the run has ended (after Finished and the
  //   finish delay). It must not block, must not touch widgets and must not destroy the search:
  //   the window turns it into a queued call on its own thread. May be empty.
  // - in_formats and out_formats (InFormats and OutFormats) belong to the caller, must outlive the
  //   run and stay untouched until it has finished. The engine borrows quantities from their
  //   formats during an iteration and gives them all back before the next one.
  // - params is copied; its two thresholds are raised during the run.
  // - result_quantity: results to keep. REQUIRES: result_quantity >= 1.
  // - stop_if_found: end the run as soon as result_quantity results are kept.
  // - scheme_mode: true builds schemes, false fills sheets of sheet_format (copied).
  // - seed: the seed of the generator's outside source; none takes the time of day.
  void Setup(std::function<void()> on_finished, FormatVector* in_formats, FormatVector* out_formats,
             const SchemeGenerationParams& params, std::int32_t result_quantity, bool stop_if_found,
             bool scheme_mode, const InFormat& sheet_format, std::optional<std::uint32_t> seed = std::nullopt);
  // The pause between Finished and on_finished (kDefaultFinishDelay unless set). Before Resume.
  void SetFinishDelay(std::chrono::milliseconds delay) { finish_delay_ = delay; }
  // Ends the run, like a stop request, once this many iterations are done; 0 (the default) sets
  // no limit. Tested once per iteration. Before Resume.
  void SetIterationLimit(std::int64_t limit) { iteration_limit_ = limit; }
  // Ends the run, like a stop request, this long after Resume; none is set unless called. Tested
  // between iterations and between the sheets of one (an iteration cut short keeps nothing), so the
  // run ends soon after the limit, however short it is. REQUIRES: limit above 0. Before Resume.
  void SetTimeLimit(TimeLimit limit) { time_limit_ = limit; }

  // Polled while the search runs.
  // Engine calls completed ("Analyzed"). 64 bits: a search left running for hours would overflow
  // a 32-bit count.
  std::int64_t AnalyzedCount() const { return analyzed_count_.load(std::memory_order_relaxed); }
  // Items kept ("Found").
  std::int32_t FoundCount() const { return found_count_.load(std::memory_order_relaxed); }
  // True once the loop has ended; from then on the list, Seed and Failure may be read.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Largest kept value, 0 with an empty list.
  long double BestValue() const;
  // Smallest kept value, 1 with an empty list.
  long double WorstValue() const;
  // Marks of the off-cuts range: 2 when the best item leaves a shortfall of normal quantities,
  // else 1 when the worst one does, else 0; always 0 in sheet mode and with an empty list.
  std::int32_t ShortfallMark() const { return shortfall_mark_.load(std::memory_order_relaxed); }
  // The highest fill ratio of any whole scheme (scheme mode) or filled sheet (sheet mode) the run
  // has built so far, kept or not; 0 before the first. Lets the window show, while nothing is found,
  // how far the best attempt is from the limit. In sheet mode the engine gives up on sheets below
  // the limit before their ratio is known, so only sheets that reach it count there.
  long double BestRatioSeen() const { return best_ratio_seen_.load(std::memory_order_relaxed); }

  // Copies of the kept items' schemes (scheme mode) or sheets (sheet mode), best first, published
  // every time the list changes.
  const BestSoFar& LiveResults() const { return live_results_; }

  // Whether some input format and some output format have a quantity above 0. Without it the run
  // finishes at once. Reads the format vectors: not while a run goes on.
  bool HasWork() const;

  // Read after Finished.
  // The seed the run gave the generator's outside source.
  std::uint32_t Seed() const { return seed_; }
  // The kept items, best first (non-increasing Value).
  const FoundedItems& Items() const { return items_; }
  // Puts the read cursor on the first kept item.
  void ResetReading() { cursor_ = 0; }
  // The scheme, or the sheet, of the item under the cursor; the cursor moves on. Past the last
  // item they answer an empty description.
  ShortSchemeDescription NextScheme();
  ShortPaperDescription NextSheet();

 protected:
  // The run: lower priority, seed, then iterations until stopped, full with stop-if-found, the
  // iteration limit, the time limit, or an exception (kept as Failure); then Finished, the delay,
  // on_finished.
  void Execute() override;

  // The ranking; called by Execute after every result that reaches the threshold, and by tests.
  // Drops item when a kept one has an equal scheme and an equal sheet description. Otherwise
  // inserts it before the first kept item whose value is not greater (so among equal values the
  // newer comes first); when the list was already full the last item goes (maybe item itself),
  // else FoundCount grows by one. A change of the list is published (LiveResults).
  void AddFounded(FoundedItem item);
  // WorstValue, BestValue and ShortfallMark from the kept items.
  void UpdateBounds();

 private:
  void RunIteration(ShiftedRegistersRandom& generator, long double& best_sheet_ratio, bool first);
  bool MayContinue() const;
  // A stop request, or the time limit passed.
  bool StopDue() const { return Terminated() || deadline_.Passed(); }
  // Raises BestRatioSeen to ratio when it is higher.
  void NoteRatioSeen(long double ratio);
  // Publishes copies of the kept items as LiveResults.
  void PublishLive();

  // Setup.
  std::function<void()> on_finished_;
  FormatVector* in_formats_ = nullptr;
  FormatVector* out_formats_ = nullptr;
  SchemeGenerationParams params_;
  std::int32_t result_quantity_ = 0;
  bool stop_if_found_ = false;
  bool scheme_mode_ = false;
  InFormat sheet_format_;
  std::optional<std::uint32_t> fixed_seed_;
  std::chrono::milliseconds finish_delay_ = kDefaultFinishDelay;
  std::int64_t iteration_limit_ = 0;
  std::optional<TimeLimit> time_limit_;

  // Written by the search thread only.
  Deadline deadline_;
  FoundedItems items_;
  std::uint32_t seed_ = 0;
  std::atomic<std::int64_t> analyzed_count_{0};
  std::atomic<std::int32_t> found_count_{0};
  std::atomic<bool> finished_{false};
  std::atomic<std::int32_t> shortfall_mark_{0};
  // A double, whose atomic is lock-free: the figure is only shown, never compared with thresholds.
  std::atomic<double> best_ratio_seen_{0};
  mutable std::mutex bounds_mutex_;  // guards the two ratios only
  long double worst_value_ = 1;
  long double best_value_ = 0;
  BestSoFar live_results_;

  // Owner's read-out.
  FoundedItems::size_type cursor_ = 0;
};
