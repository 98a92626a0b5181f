// SchemeSearch: the search loop and the ranking of its results.
#include "search/SchemeSearch.h"

#include <algorithm>
#include <cassert>
#include <thread>
#include <utility>

#include "engine/Paper.h"

namespace {

// The outside source is seeded from the time of day when the run names no seed.
std::uint32_t TimeOfDaySeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

// The draw of the loop that, in scheme mode, re-randomises the generator (one in 100 iterations).
constexpr std::int32_t kReseedDrawRange = 100;
constexpr std::int32_t kReseedDraw = 50;
// The best-sheet ratio a run starts from and returns to at every re-randomisation.
constexpr long double kStartBestSheetRatio = 0.25L;

bool AnyQuantityAboveZero(const FormatVector* formats) {
  if (formats == nullptr) return false;
  return std::any_of(formats->begin(), formats->end(),
                     [](const GeneralFormat* format) { return format != nullptr && format->Quantity > 0; });
}

}  // namespace

SchemeSearch::~SchemeSearch() {
  // The loop uses this object's members, so it must end before they are destroyed.
  TerminateAndWait();
}

void SchemeSearch::Setup(std::function<void()> on_finished, FormatVector* in_formats,
                              FormatVector* out_formats, const SchemeGenerationParams& params,
                              std::int32_t result_quantity, bool stop_if_found, bool scheme_mode,
                              const InFormat& sheet_format, std::optional<std::uint32_t> seed) {
  assert(result_quantity >= 1);
  on_finished_ = std::move(on_finished);
  in_formats_ = in_formats;
  out_formats_ = out_formats;
  params_ = params;
  result_quantity_ = result_quantity;
  stop_if_found_ = stop_if_found;
  scheme_mode_ = scheme_mode;
  sheet_format_ = sheet_format;
  fixed_seed_ = seed;
}

long double SchemeSearch::BestValue() const {
  std::lock_guard<std::mutex> lock(bounds_mutex_);
  return best_value_;
}

long double SchemeSearch::WorstValue() const {
  std::lock_guard<std::mutex> lock(bounds_mutex_);
  return worst_value_;
}

bool SchemeSearch::HasWork() const {
  // The input formats count in sheet mode too, although only the sheet format is cut there.
  return AnyQuantityAboveZero(in_formats_) && AnyQuantityAboveZero(out_formats_);
}

ShortSchemeDescription SchemeSearch::NextScheme() {
  if (cursor_ >= items_.size()) return {};
  return items_[cursor_++].SchemeDescription;
}

ShortPaperDescription SchemeSearch::NextSheet() {
  if (cursor_ >= items_.size()) return {};
  return items_[cursor_++].SheetDescription;
}

void SchemeSearch::Execute() {
  deadline_ = Deadline(time_limit_);
  LowerPriorityOneStep();
  seed_ = fixed_seed_ ? *fixed_seed_ : TimeOfDaySeed();
  ShiftedRegistersRandom generator(kGeneratorTaps);
  generator.SeedOutsideSource(seed_);
  // Set on the first iteration before any use; the scheme generation raises it to the best sheet
  // it has tried.
  long double best_sheet_ratio = kStartBestSheetRatio;

  try {
    if (HasWork()) {
      while (MayContinue()) RunIteration(generator, best_sheet_ratio, AnalyzedCount() == 0);
    }
  } catch (...) {
    // The engine reports nothing by exceptions; one that comes anyway (out of memory, a fault)
    // ends the run as if it were stopped, so that the window is still told the run is over.
    // The iteration's scheme or paper has given its quantities back while unwinding.
    KeepFailure(std::current_exception());
  }

  finished_.store(true, std::memory_order_release);
  std::this_thread::sleep_for(finish_delay_);
  if (on_finished_) on_finished_();
}

bool SchemeSearch::MayContinue() const {
  if (StopDue()) return false;
  if (stop_if_found_ && FoundCount() >= result_quantity_) return false;
  if (iteration_limit_ > 0 && AnalyzedCount() >= iteration_limit_) return false;
  return true;
}

void SchemeSearch::RunIteration(ShiftedRegistersRandom& generator, long double& best_sheet_ratio, bool first) {
  const std::int32_t draw = generator.Next(kReseedDrawRange);
  if (first || (scheme_mode_ && draw == kReseedDraw)) {
    generator.Randomize();
    best_sheet_ratio = kStartBestSheetRatio;
  }

  if (scheme_mode_) {
    Scheme scheme;  // its destruction gives every quantity back
    // A stop breaks the generation off between two sheets; what was built by then is no scheme
    // of the job and is not kept (its few first sheets would often rank best).
    bool cut_short = false;
    Scheme::RandomGenerateSchemeResult result =
        scheme.RandomGenerate(generator, *in_formats_, *out_formats_, params_, best_sheet_ratio,
                              [this, &cut_short] { return cut_short = StopDue(); });
    if (cut_short) return;
    const long double value = scheme.FillRatio();
    NoteRatioSeen(value);
    // A scheme of no sheet (no piece fits any sheet that may be cut) cuts nothing: with no
    // threshold its ratio of 0 would pass, and an empty plan would be reported as found.
    if (value >= params_.MinFillRatio && !scheme.Papers.empty()) {
      AddFounded(FoundedItem{scheme.Describe(), ShortPaperDescription(), value, result});
    }
  } else {
    Paper paper;  // likewise
    const std::int32_t answer =
        paper.Generate(generator, &sheet_format_, *out_formats_, params_.Sheet, [this] { return StopDue(); });
    // A stop during the fill leaves nothing to count: the loop ends at the next test.
    if (answer == Paper::kStopped) return;
    if (answer == Paper::kGenerated) {
      NoteRatioSeen(paper.FillRatio());
      AddFounded(FoundedItem{ShortSchemeDescription(), paper.Describe(), paper.FillRatio(),
                             Scheme::RandomGenerateSchemeResult()});
    }
  }

  UpdateBounds();
  if (items_.size() == static_cast<FoundedItems::size_type>(result_quantity_)) {
    // From now on a result must be at least as good as the worst kept one; the engine can then
    // give up early on sheets that cannot enter the list.
    const long double worst = WorstValue();
    params_.MinFillRatio = worst;
    params_.Sheet.MinFillRatio = worst;
  }
  analyzed_count_.fetch_add(1, std::memory_order_relaxed);
}

void SchemeSearch::NoteRatioSeen(long double ratio) {
  // Only this thread writes, so a plain compare and store is enough.
  const double seen = static_cast<double>(ratio);
  if (seen > best_ratio_seen_.load(std::memory_order_relaxed)) best_ratio_seen_.store(seen, std::memory_order_relaxed);
}

void SchemeSearch::AddFounded(FoundedItem item) {
  for (const FoundedItem& kept : items_) {
    if (kept.SchemeDescription == item.SchemeDescription && kept.SheetDescription == item.SheetDescription) return;
  }
  const auto place = std::find_if(items_.begin(), items_.end(),
                                  [&item](const FoundedItem& kept) { return kept.Value <= item.Value; });
  const bool enters = place != items_.end() || FoundCount() != result_quantity_;
  items_.insert(place, std::move(item));
  if (FoundCount() != result_quantity_) {
    found_count_.fetch_add(1, std::memory_order_relaxed);
  } else {
    items_.pop_back();
  }
  if (enters) PublishLive();
}

void SchemeSearch::PublishLive() {
  std::vector<ShortSchemeDescription> schemes;
  std::vector<ShortPaperDescription> sheets;
  for (const FoundedItem& kept : items_) {
    if (scheme_mode_) {
      schemes.push_back(kept.SchemeDescription);
    } else {
      sheets.push_back(kept.SheetDescription);
    }
  }
  live_results_.Publish(std::move(schemes), std::move(sheets));
}

void SchemeSearch::UpdateBounds() {
  long double worst = 1;
  long double best = 0;
  for (const FoundedItem& kept : items_) {
    worst = std::min(worst, kept.Value);
    best = std::max(best, kept.Value);
  }
  {
    std::lock_guard<std::mutex> lock(bounds_mutex_);
    worst_value_ = worst;
    best_value_ = best;
  }

  std::int32_t mark = 0;
  if (scheme_mode_ && !items_.empty()) {
    if (items_.front().Result.NormShortfall > 0) {
      mark = 2;
    } else if (items_.back().Result.NormShortfall > 0) {
      mark = 1;
    }
  }
  shortfall_mark_.store(mark, std::memory_order_relaxed);
}
