/*
 * Holds the quantities behind a format panel and converts them to and from engine formats.
 * Consuming changes only the remainders, while loading sets totals and remainders alike.
 * CreateFormat passes on either set, chosen by use_totals, with the model itself as the source.
 */
#include "document/FormatModel.h"

#include <algorithm>

#include "engine/Int32Arithmetic.h"

std::int32_t FormatModel::ConsumeQuantity(std::int32_t n) {
  // Wraps modulo 2^32, so giving back the same n restores the exact value even after an extreme
  // one.
  RemainingQuantity = WrappingSubtract(RemainingQuantity, n);
  return n;
}

GeneralFormat FormatModel::General(bool use_totals) const {
  // Passing this makes the model the identity behind the format, so it must outlive uses of that
  // source.
  return GeneralFormat(Rect, use_totals ? TotalQuantity : RemainingQuantity, Selected, this);
}

void FormatModel::LoadGeneral(const GeneralFormat& format) {
  Rect = format.Rect;
  TotalQuantity = format.Quantity;
  RemainingQuantity = format.Quantity;
  Selected = format.Selected;
}

std::int32_t SheetsToTake(std::int32_t n, std::int32_t remaining) {
  // With 3 remaining, 5 asked gives 3; with -2 remaining it gives 0; -4 stays -4 whatever remains.
  return n > 0 ? std::min(n, std::max(remaining, 0)) : n;
}

std::int32_t InFormatModel::ConsumeQuantity(std::int32_t n) {
  return FormatModel::ConsumeQuantity(SheetsToTake(n, RemainingQuantity));
}

std::unique_ptr<GeneralFormat> InFormatModel::CreateFormat(bool use_totals) const {
  if (GoingAway()) return std::make_unique<InFormat>();
  auto format = std::make_unique<InFormat>(General(use_totals), EdgeTrim);
  format->Remnant = Remnant;
  return format;
}

void InFormatModel::LoadFormat(const GeneralFormat& format) {
  const auto* input = dynamic_cast<const InFormat*>(&format);
  // A format of the other kind fails the cast and leaves every field as it was.
  if (input == nullptr) return;
  LoadGeneral(*input);
  EdgeTrim = input->EdgeTrim;
  Remnant = input->Remnant;
}

std::int32_t OutFormatModel::ConsumeQuantity(std::int32_t n) {
  RemainingMinQuantity = WrappingSubtract(RemainingMinQuantity, n);
  RemainingMaxQuantity = WrappingSubtract(RemainingMaxQuantity, n);
  // The base call takes the normal quantity; nothing is capped here, unlike for stock sheets.
  return FormatModel::ConsumeQuantity(n);
}

std::unique_ptr<GeneralFormat> OutFormatModel::CreateFormat(bool use_totals) const {
  if (GoingAway()) return std::make_unique<OutFormat>();
  auto format =
      std::make_unique<OutFormat>(General(use_totals), use_totals ? TotalMinQuantity : RemainingMinQuantity,
                                  use_totals ? TotalMaxQuantity : RemainingMaxQuantity, Rotatable);
  format->Label = Label;
  return format;
}

void OutFormatModel::LoadFormat(const GeneralFormat& format) {
  const auto* output = dynamic_cast<const OutFormat*>(&format);
  if (output == nullptr) return;
  LoadGeneral(*output);
  TotalMinQuantity = RemainingMinQuantity = output->MinQuantity;
  TotalMaxQuantity = RemainingMaxQuantity = output->MaxQuantity;
  Rotatable = output->Rotatable;
  Label = output->Label;
}
