/*
 * Turns a run's format objects, or ready-made lists, into the arrays of pieces and stock, kept in
 * input order. Both constructors raise a negative cut width to 0, leave no square rotatable and
 * hold Maximum at or above Demand. They call Summarize last, because it derives the demand area
 * and the remnant flag from the finished arrays.
 */
#include "search/optimizer/PackingInstance.h"

#include <algorithm>
#include <utility>

#include "engine/GeneralFormat.h"

PackingInstance::PackingInstance(const FormatVector& inputs, const FormatVector& outputs,
                                 const SchemeGenerationParams& params, std::int32_t cut_width,
                                 const SawRules& rules)
    : cut_width_(std::max(cut_width, 0)), rules_(rules) {
  for (std::size_t index = 0; index < inputs.size(); ++index) {
    const auto* sheet = static_cast<const InFormat*>(inputs[index]);
    if (sheet == nullptr || sheet->Quantity <= 0) continue;
    if (!sheet->Selected && !params.UseNonselectedInputs) continue;
    const FormatRectangle usable = sheet->UsableRect();
    // AreaBoundOf divides by the usable area, so a sheet with none must not become stock.
    if (usable.IsEmpty()) continue;
    StockType stock;
    stock.UsableWidth = usable.Width;
    stock.UsableHeight = usable.Height;
    // Widened before multiplying: 70,000 x 70,000 is 4,900,000,000, beyond 32 bits.
    stock.SheetArea = static_cast<std::int64_t>(sheet->Rect.Width) * sheet->Rect.Height;
    stock.Available = sheet->Quantity;
    stock.Selected = sheet->Selected;
    stock.Remnant = sheet->Remnant;
    stock.Source = ReferenceTo(sheet->Source);
    // The position in inputs, not in stocks_: skipped entries make the two differ.
    stock.FormatIndex = static_cast<std::int32_t>(index);
    stocks_.push_back(stock);
  }
  for (std::size_t index = 0; index < outputs.size(); ++index) {
    const auto* format = static_cast<const OutFormat*>(outputs[index]);
    if (format == nullptr || format->Rect.IsEmpty()) continue;
    PieceType piece;
    piece.Width = format->Rect.Width;
    piece.Height = format->Rect.Height;
    piece.Area = static_cast<std::int64_t>(piece.Width) * piece.Height;
    piece.Rotatable = format->Rotatable && piece.Width != piece.Height;
    piece.Selected = format->Selected;
    const std::int32_t normal = std::max(format->Quantity, 0);
    // With Quantity 5 and MaxQuantity 8 this is 8 under post-processing, else 5; a MaxQuantity of
    // 3 still gives 5.
    const std::int32_t extra_limit = params.PostProcessing ? std::max(format->MaxQuantity, normal) : normal;
    if (format->Selected) {
      piece.Demand = normal;
      piece.Maximum = extra_limit;
    } else if (params.Sheet.UseNonselectedOutputs) {
      // Nonselected pieces are never required; they fill what the selected ones leave.
      piece.Demand = 0;
      piece.Maximum = extra_limit;
    }
    // Also drops nonselected pieces when the settings exclude them, as their Maximum is still 0. A
    // selected piece with Quantity 0 stays if extras are allowed.
    if (piece.Maximum <= 0) continue;
    piece.Source = ReferenceTo(format->Source);
    piece.FormatIndex = static_cast<std::int32_t>(index);
    pieces_.push_back(piece);
  }
  Summarize();
}

PackingInstance::PackingInstance(std::vector<PieceType> pieces, std::vector<StockType> stocks,
                                 std::int32_t cut_width, const SawRules& rules)
    : pieces_(std::move(pieces)), stocks_(std::move(stocks)), cut_width_(std::max(cut_width, 0)), rules_(rules) {
  // Area is recomputed whatever the caller set; stocks are taken unfiltered.
  for (PieceType& piece : pieces_) {
    piece.Area = static_cast<std::int64_t>(piece.Width) * piece.Height;
    piece.Rotatable = piece.Rotatable && piece.Width != piece.Height;
    piece.Maximum = std::max(piece.Maximum, piece.Demand);
  }
  Summarize();
}

void PackingInstance::Summarize() {
  demand_area_ = 0;
  for (const PieceType& piece : pieces_) demand_area_ += piece.Area * piece.Demand;
  has_remnants_ = std::any_of(stocks_.begin(), stocks_.end(), [](const StockType& s) { return s.Remnant; });
}

// Empty lists give false; whether a piece fits a sheet is not tested.
bool PackingInstance::HasWork() const {
  const bool pieces = std::any_of(pieces_.begin(), pieces_.end(), [](const PieceType& p) { return p.Demand > 0; });
  const bool stock = std::any_of(stocks_.begin(), stocks_.end(), [](const StockType& s) { return s.Available > 0; });
  return pieces && stock;
}
