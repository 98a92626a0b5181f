#include "engine/Scheme.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/Int32Arithmetic.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"

namespace {

// Papers whose count can still move towards a limit (see PostProcess). A paper at least as good as
// the scheme can be raised up to its count by maximum, a worse one lowered to its count by minimum.
bool IsAdjustable(Paper& paper, long double scheme_ratio) {
  const PaperCountLimits limits = paper.CountLimits();
  const long double paper_ratio = paper.FillRatio();
  return (limits.ByMin < paper.Count && scheme_ratio > paper_ratio) ||
         (paper.Count < limits.ByMax && scheme_ratio <= paper_ratio);
}

// Lets a threshold pass that equals the reachable ratio up to the rounding of long double sums.
constexpr long double kReachableMargin = 1 + 0x1p-40L;

// The highest fill ratio that the next sheet try could reach: every piece still wanted that a sheet
// may hold (each format at most its quantity), on the smallest sheet that may be drawn. A fill
// ratio is the area of the placed pieces over the sheet's area, so no try can meet a threshold
// above this. 0 when no sheet may be drawn or no piece is wanted.
long double ReachableFillRatio(const FormatContainer& inputs, Scheme::AvailableToUse& available,
                               const FormatContainer& outputs, const SheetGenerationParams& params) {
  long double wanted = 0;
  for (const GeneralFormat* format : outputs.Formats()) {
    if (format->Quantity <= 0 || !(format->Selected || params.UseNonselectedOutputs)) continue;
    wanted += std::max(0.0L, format->Rect.Area()) * format->Quantity;
  }
  long double reachable = 0;
  for (GeneralFormat* format : inputs.Formats()) {
    const long double sheet_area = format->Rect.Area();
    if (sheet_area > 0 && available.Accepts(*format)) reachable = std::max(reachable, wanted / sheet_area);
  }
  return reachable;
}

}  // namespace

Scheme::~Scheme() { Clear(); }

void Scheme::Clear() { Papers.clear(); }

void Scheme::Add(std::unique_ptr<Paper> paper) { Papers.push_back(std::move(paper)); }

void Scheme::Recompute() {
  SheetArea = 0;
  UsedArea = 0;
  for (const auto& paper : Papers) {
    SheetArea += paper->TotalSheetArea();
    UsedArea += paper->TotalUsedArea();
  }
}

long double Scheme::FillRatio() const { return SheetArea == 0 ? 0 : UsedArea / SheetArea; }

ShortSchemeDescription Scheme::Describe() const {
  ShortSchemeDescription description;
  description.reserve(Papers.size());
  for (const auto& paper : Papers) description.push_back(paper->Describe());
  return description;
}

void Scheme::Rebuild(const ShortSchemeDescription& description) {
  Clear();
  Papers.reserve(description.size());
  for (const ShortPaperDescription& sheet : description) {
    auto paper = std::make_unique<Paper>();
    paper->Rebuild(sheet);
    Add(std::move(paper));
  }
  Recompute();
}

std::string Scheme::Text() const {
  return SchemeFiguresText(FiguresOf(*this));
}

bool Scheme::AvailableToUse::Accepts(const GeneralFormat& format) {
  return format.Quantity > 0 && (format.Selected || (params_.UseNonselectedInputs && AllowNonselected));
}

bool CheckIfFinished::Accepts(const GeneralFormat& format) { return format.Quantity > 0 && format.Selected; }

bool Scheme::RandomGenerateSchemeResult::Accepts(const GeneralFormat& format) {
  assert(dynamic_cast<const OutFormat*>(&format) != nullptr);
  const auto& piece = static_cast<const OutFormat&>(format);
  MinShortfall += std::max(0.0L, piece.MinArea());
  NormShortfall += std::max(0.0L, piece.TotalArea());
  MaxShortfall += std::max(0.0L, piece.MaxArea());
  return false;
}

std::int32_t SheetTryBudget(RandomGenerator& generator, const FormatVector& inputs, const FormatVector& outputs) {
  std::int64_t input_count = 0;
  long double largest_input = 0;
  for (const GeneralFormat* format : inputs) {
    if (format->Quantity == 0) continue;
    const long double area = format->Rect.Area();
    largest_input = input_count == 0 ? area : std::max(largest_input, area);
    ++input_count;
  }
  std::int64_t output_count = 0;
  long double smallest = largest_input;
  for (const GeneralFormat* format : outputs) {
    if (format->Quantity == 0) continue;
    smallest = std::min(smallest, format->Rect.Area());
    ++output_count;
  }
  // A ratio of areas that are 0 or negative means nothing; it counts as 1 so that the budget stays
  // a positive number of tries.
  const long double ratio = smallest > 0 ? largest_input / smallest : 1.0L;
  // Taken wide and clamped: many formats of very different sizes can pass the 32-bit range, and a
  // budget of at least one try keeps the range of the draw valid.
  const long double budget = static_cast<long double>(32 * input_count * output_count) * ratio;
  constexpr auto kLargest = static_cast<long double>(std::numeric_limits<std::int32_t>::max());
  const std::int32_t upper = budget >= kLargest ? std::numeric_limits<std::int32_t>::max()
                             : budget < 1   ? 1
                                            : static_cast<std::int32_t>(budget);
  return RandomInt(generator, 1, upper);
}

Scheme::RandomGenerateSchemeResult Scheme::RandomGenerate(RandomGenerator& generator, const FormatVector& inputs,
                                                          const FormatVector& outputs,
                                                          const SchemeGenerationParams& params,
                                                          long double& best_sheet_ratio,
                                                          const std::function<bool()>& stop_requested) {
  std::int32_t budget = SheetTryBudget(generator, inputs, outputs);
  Clear();
  RandomGenerateSchemeResult result;
  AvailableToUse available(*this, params);
  FormatContainer input_container(inputs);
  FormatContainer output_container(outputs);
  // Input formats on which nothing fits, with the quantities they had: zeroed so that they are not
  // drawn again in this generation, restored at its end.
  std::map<GeneralFormat*, std::int32_t> set_aside;
  CheckIfFinished unfinished;

  long double area_limit = 0;
  if (!params.PostProcessing) {
    area_limit = output_container.TotalArea();
    if (params.MinFillRatio > 0) {
      area_limit /= params.MinFillRatio;
    } else {
      area_limit *= kUnboundedAreaLimitFactor;
    }
  }

  SheetGenerationParams sheet_params = params.Sheet;
  sheet_params.MinFillRatio = RandomReal(generator, 0.95L, 1.05L) * best_sheet_ratio;
  const long double relax = RandomReal(generator, 0.95L, 0.99L);
  std::int32_t tries = 0;
  // The best fill ratio a try can reach (ReachableFillRatio); it changes only when a pattern takes
  // its pieces or the drawable inputs change, and is worked out again only then.
  long double reachable = 0;
  bool reachable_stale = true;

  for (;;) {
    const bool finished = !output_container.AnyOf(unfinished);
    if (params.UseNonselectedInputs && !available.AllowNonselected && !input_container.AnyOf(available)) {
      available.AllowNonselected = true;
      reachable_stale = true;
    }
    if (finished || !input_container.AnyOf(available)) break;
    if (stop_requested && stop_requested()) break;

    if (reachable_stale) {
      reachable = ReachableFillRatio(input_container, available, output_container, sheet_params);
      reachable_stale = false;
    }
    if (reachable > 0 && sheet_params.MinFillRatio > reachable * kReachableMargin) {
      // No sheet can reach the threshold, so every try until it has been relaxed far enough would
      // fail: a few pieces on a large sheet would take millions of them. The threshold takes at
      // once the value those relaxations would give it, and a fresh budget starts.
      while (sheet_params.MinFillRatio > reachable * kReachableMargin) sheet_params.MinFillRatio *= relax;
      budget = SheetTryBudget(generator, inputs, outputs);
      tries = 0;
    }

    if (++tries == budget) {
      // A whole budget of sheets failed in a row: be less strict.
      sheet_params.MinFillRatio *= relax;
      budget = SheetTryBudget(generator, inputs, outputs);
      tries = 0;
    }

    auto* input = static_cast<InFormat*>(input_container.RandomPick(generator, available));
    auto paper = std::make_unique<Paper>();
    const std::int32_t answer = paper->Generate(generator, input, output_container, sheet_params, stop_requested);
    if (answer == Paper::kStopped) break;
    // A rejected paper holds no pieces here, so only accepted sheets raise the ratio.
    best_sheet_ratio = std::max(best_sheet_ratio, paper->FillRatio());
    if (answer == Paper::kNothingFits) {
      set_aside[input] = WrappingAdd(set_aside[input], input->Quantity);
      input->Quantity = 0;
      reachable_stale = true;
    }
    if (answer != Paper::kGenerated) continue;
    tries = 0;

    const PaperCountLimits limits = paper->CountLimits();
    if (limits.ByNorm == 0) continue;
    paper->SetCount(limits.ByNorm);
    reachable_stale = true;
    Paper& added = *paper;
    Add(std::move(paper));
    if (params.PostProcessing) continue;
    // The area of the pattern just added, not a running sum: one pattern that alone passes the
    // limit ends the scheme.
    SheetArea = added.TotalSheetArea();
    if (SheetArea > area_limit) break;
  }

  for (const auto& [input, quantity] : set_aside) input->Quantity = WrappingAdd(input->Quantity, quantity);
  if (params.PostProcessing) PostProcess(generator, stop_requested);
  Recompute();
  output_container.AnyOf(result);
  return result;
}

void Scheme::PostProcess(RandomGenerator& generator, const std::function<bool()>& stop_requested) {
  for (;;) {
    if (stop_requested && stop_requested()) return;
    const long double scheme_ratio = FillRatio();
    std::int32_t adjustable = 0;
    for (const auto& paper : Papers) {
      if (IsAdjustable(*paper, scheme_ratio)) ++adjustable;
    }
    if (adjustable == 0) return;

    const std::int32_t chosen = generator.Next(adjustable);
    std::size_t index = 0;
    for (std::int32_t seen = -1;; ++index) {
      if (IsAdjustable(*Papers[index], scheme_ratio) && ++seen == chosen) break;
    }
    Paper& paper = *Papers[index];
    const PaperCountLimits limits = paper.CountLimits();
    // The same comparison as the adjustable test: a paper as good as the scheme is raised. (Lowering
    // it instead could leave its count where it was while it stays adjustable, for ever.)
    if (scheme_ratio <= paper.FillRatio()) {
      paper.SetCount(limits.ByMax);
    } else {
      paper.SetCount(limits.ByMin);
    }
    if (paper.Count == 0) Papers.erase(Papers.begin() + static_cast<std::ptrdiff_t>(index));
  }
}
