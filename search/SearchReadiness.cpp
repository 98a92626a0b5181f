#include "search/SearchReadiness.h"

#include <algorithm>
#include <cmath>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"

namespace {

// The bound is claimed only when it is below the limit by more than the rounding of the sums
// could account for.
constexpr long double kBoundMargin = 1e-12L;

struct Job {
  // Sheets the run may cut and pieces it may place, both with quantity above 0.
  std::vector<const InFormat*> stock;
  std::vector<const OutFormat*> selected_pieces;
  std::vector<const OutFormat*> gap_pieces;  // nonselected, when the run allows them
  bool any_negative_output = false;
};

bool Positive(const FormatRectangle& rect) {
  return rect.Width > 0 && rect.Height > 0;
}

// How many of piece the run's results can hold at most: the normal quantity, or the maximal one
// when post-processing raises sheet counts towards it.
long double Amount(const OutFormat& piece, bool post_processing) {
  const std::int32_t most = post_processing ? std::max(piece.Quantity, piece.MaxQuantity) : piece.Quantity;
  return static_cast<long double>(std::max(most, 0));
}

long double UsableArea(const InFormat& sheet) {
  const FormatRectangle usable = sheet.UsableRect();
  return usable.IsEmpty() ? 0 : usable.Area();
}

// Every kept result is a scheme of papers (or one paper), and its fill ratio is at most the best
// fill ratio of its papers. A paper of sheet s exists only when a selected piece fits s; it holds
// no more than the usable area of s, and no more of the pieces that fit s than their amounts.
long double PerSheetBound(const Job& job, bool post_processing) {
  long double best = 0;
  for (const InFormat* sheet : job.stock) {
    const bool starts = std::any_of(job.selected_pieces.begin(), job.selected_pieces.end(),
                                    [&](const OutFormat* piece) { return PieceFitsSheet(*piece, *sheet); });
    if (!starts) continue;
    long double pieces = 0;
    for (const auto* list : {&job.selected_pieces, &job.gap_pieces}) {
      for (const OutFormat* piece : *list) {
        if (PieceFitsSheet(*piece, *sheet)) pieces += piece->Rect.Area() * Amount(*piece, post_processing);
      }
    }
    best = std::max(best, std::min(UsableArea(*sheet), pieces) / sheet->Rect.Area());
  }
  return best;
}

// A scheme built without post-processing ends in one of four ways: every selected piece is cut,
// the stock is used up, one pattern passes the area limit (its fill ratio is then below the
// threshold, so it is never kept), or a stop (never kept). When every selected piece fits every
// sheet of the stock, no sheet is ever set aside as one nothing fits on, so "used up" means all of
// the stock is in the scheme. Both kept endings are bounded here:
// - all selected pieces cut: they need at least ceil(A_sel / U_max) sheets, each at least A_min
//   large, and the scheme holds no more than P of pieces;
// - all stock used: the scheme holds all of its area and no more than P of pieces.
// REQUIRES: the conditions of WholeJobBoundApplies.
long double WholeJobBound(const Job& job) {
  long double selected_area = 0;
  for (const OutFormat* piece : job.selected_pieces)
    selected_area += piece->Rect.Area() * Amount(*piece, false);
  long double pieces_area = selected_area;
  for (const OutFormat* piece : job.gap_pieces) pieces_area += piece->Rect.Area() * Amount(*piece, false);

  long double largest_usable = 0;
  long double smallest_sheet = 0;
  long double capacity = 0;
  long double stock_area = 0;
  for (const InFormat* sheet : job.stock) {
    const long double usable = UsableArea(*sheet);
    const long double area = sheet->Rect.Area();
    largest_usable = std::max(largest_usable, usable);
    smallest_sheet = smallest_sheet == 0 ? area : std::min(smallest_sheet, area);
    capacity += usable * sheet->Quantity;
    stock_area += area * sheet->Quantity;
  }

  long double bound = pieces_area / stock_area;
  if (capacity >= selected_area) {
    const long double sheets_needed = std::ceil(selected_area / largest_usable);
    bound = std::max(bound, pieces_area / (sheets_needed * smallest_sheet));
  }
  return bound;
}

bool WholeJobBoundApplies(const Job& job, const SearchRunOptions& options) {
  if (!options.SchemeMode || options.PostProcessing || options.MinFillRatio <= 0) return false;
  // The area limit is taken from the total area of all output formats, which a negative quantity
  // would make smaller than what the scheme holds.
  if (job.any_negative_output) return false;
  for (const InFormat* sheet : job.stock) {
    for (const OutFormat* piece : job.selected_pieces) {
      if (!PieceFitsSheet(*piece, *sheet)) return false;
    }
  }
  return true;
}

Job CollectJob(const FormatVector& inputs, const FormatVector& outputs, const SearchRunOptions& options,
               SearchReadiness& readiness) {
  Job job;
  if (options.SchemeMode) {
    bool any_allowed = false;
    for (const GeneralFormat* format : inputs) {
      if (!format->Selected && !options.UseNonselectedInputs) continue;
      any_allowed = true;
      if (format->Quantity > 0) job.stock.push_back(static_cast<const InFormat*>(format));
    }
    readiness.NoSelectedInput = !any_allowed;
    readiness.NoInputLeft = any_allowed && job.stock.empty();
  } else {
    job.stock.push_back(&options.SheetFormat);
  }

  bool any_selected = false;
  for (const GeneralFormat* format : outputs) {
    const auto* piece = static_cast<const OutFormat*>(format);
    if (piece->Quantity < 0) job.any_negative_output = true;
    if (piece->Selected) any_selected = true;
    if (piece->Quantity <= 0) continue;
    if (piece->Selected) {
      job.selected_pieces.push_back(piece);
    } else if (options.UseNonselectedOutputs) {
      job.gap_pieces.push_back(piece);
    }
  }
  readiness.NoSelectedOutput = !any_selected;
  readiness.NoOutputLeft = any_selected && job.selected_pieces.empty();
  return job;
}

bool AllPositive(const Job& job) {
  const auto sheet_ok = [](const InFormat* sheet) { return Positive(sheet->Rect); };
  const auto piece_ok = [](const OutFormat* piece) { return Positive(piece->Rect); };
  return std::all_of(job.stock.begin(), job.stock.end(), sheet_ok) &&
         std::all_of(job.selected_pieces.begin(), job.selected_pieces.end(), piece_ok) &&
         std::all_of(job.gap_pieces.begin(), job.gap_pieces.end(), piece_ok);
}

}  // namespace

bool PieceFitsSheet(const OutFormat& piece, const InFormat& sheet) {
  const FormatRectangle usable = sheet.UsableRect();
  return piece.Rect.FitsInto(usable) || (piece.Rotatable && piece.Rect.Rotated().FitsInto(usable));
}

SearchReadiness CheckSearchReadiness(const FormatVector& inputs, const FormatVector& outputs,
                                     const SearchRunOptions& options) {
  SearchReadiness readiness;
  const Job job = CollectJob(inputs, outputs, options, readiness);
  if (job.stock.empty() || job.selected_pieces.empty()) return readiness;

  for (const OutFormat* piece : job.selected_pieces) {
    const bool fits = std::any_of(job.stock.begin(), job.stock.end(),
                                  [&](const InFormat* sheet) { return PieceFitsSheet(*piece, *sheet); });
    if (!fits) readiness.UnfitPieces.push_back(piece);
  }
  readiness.NothingFits = readiness.UnfitPieces.size() == job.selected_pieces.size();
  if (readiness.NothingFits) return readiness;

  // Sizes of 0 or less make areas that bound nothing; such a job gets no bound.
  if (!AllPositive(job)) return readiness;
  long double bound = PerSheetBound(job, options.PostProcessing);
  if (WholeJobBoundApplies(job, options)) bound = std::min(bound, WholeJobBound(job));
  readiness.FillRatioBound = std::min(bound, 1.0L);
  readiness.LimitUnreachable = readiness.FillRatioBound < options.MinFillRatio * (1 - kBoundMargin);
  return readiness;
}

bool SearchReadiness::CanRun() const {
  return !NoSelectedInput && !NoInputLeft && !NoSelectedOutput && !NoOutputLeft && !NothingFits &&
         !LimitUnreachable;
}

std::vector<std::string> SearchReadiness::Messages() const {
  std::vector<std::string> messages;
  if (NoSelectedInput) messages.push_back(Translate("There is no selected input format."));
  if (NoInputLeft) messages.push_back(Translate("The selected input formats have no quantity left."));
  if (NoSelectedOutput) messages.push_back(Translate("There is no selected output format."));
  if (NoOutputLeft) messages.push_back(Translate("The selected output formats have no quantity left."));
  for (const OutFormat* piece : UnfitPieces) {
    messages.push_back(Translate("Output format") + " " + piece->Rect.Text() +
                       Translate(" fits no selected input format"));
  }
  if (LimitUnreachable) {
    messages.push_back(Translate("The off-cuts of this job cannot be lower than") + " " +
                       OffcutsPercentText(FillRatioBound) + "%");
  }
  return messages;
}
