/*
 * Applies typed figures to the format models. An output panel's figures are first put in order by
 * OrderOutFormatFigures, which touches no model, and then entered, each remainder pulling its
 * total along so that the difference between them, the share already taken, stays the same.
 */
#include "document/FormatEntry.h"

#include "engine/Int32Arithmetic.h"

void EnterQuantity(FormatModel& model, std::int32_t value) {
  // Totals follow the remainders modulo 2^32, as every quantity does, so that typing any two
  // numbers one after the other never overflows and typing the first back restores the total.
  model.TotalQuantity = WrappingAdd(model.TotalQuantity, WrappingSubtract(value, model.RemainingQuantity));
  // Set last, because the step above needs the old remainder: total 10, remaining 7 and typed 9
  // give total 12, with 3 still taken.
  model.RemainingQuantity = value;
}

OutFormatFigures OrderOutFormatFigures(const OutFormatFigures& shown, OutFormatField field, bool expanded) {
  const std::int32_t m = shown.Minimum;
  const std::int32_t q = shown.Quantity;
  const std::int32_t x = shown.Maximum;
  OutFormatFigures result = shown;
  if (!expanded) {
    result.Minimum = result.Maximum = result.Quantity;
    return result;
  }
  // The committed field wins and pushes the others. Figures 5, 3, 4 with Minimum committed become
  // 5, 5, 5: the quantity rises to 5, then the maximum copies it.
  switch (field) {
    case OutFormatField::Minimum:
      if (q < m) result.Quantity = result.Minimum;
      if (x < m) result.Maximum = result.Quantity;
      break;
    case OutFormatField::Quantity:
      if (q < m) result.Minimum = result.Quantity;
      if (x < q) result.Maximum = result.Quantity;
      break;
    case OutFormatField::Maximum:
      if (x < q) result.Quantity = result.Maximum;
      if (x < m) result.Minimum = result.Quantity;
      break;
    case OutFormatField::Other:
      break;
  }
  return result;
}

void EnterOutFormatFigures(OutFormatModel& model, const OutFormatFigures& figures) {
  model.TotalMinQuantity =
      WrappingAdd(model.TotalMinQuantity, WrappingSubtract(figures.Minimum, model.RemainingMinQuantity));
  model.RemainingMinQuantity = figures.Minimum;
  EnterQuantity(model, figures.Quantity);
  model.TotalMaxQuantity =
      WrappingAdd(model.TotalMaxQuantity, WrappingSubtract(figures.Maximum, model.RemainingMaxQuantity));
  model.RemainingMaxQuantity = figures.Maximum;
}

bool FixOutFormatQuantity(OutFormatModel& model) {
  if (model.TotalMinQuantity == model.TotalQuantity && model.TotalMaxQuantity == model.TotalQuantity)
    return false;
  model.TotalMinQuantity = model.TotalMaxQuantity = model.TotalQuantity;
  // Remainders are levelled separately from totals, as they differ by what has been taken.
  model.RemainingMinQuantity = model.RemainingMaxQuantity = model.RemainingQuantity;
  return true;
}
