// What a format panel does with the figures the user types: a typed quantity moves the total by
// the same step (the main scheme's share stays taken), and the three quantities of a piece are
// kept in order (minimum <= quantity <= maximum) by the ordering rule. Plain code over the format
// models, so that the rules can be checked without any window.
#pragma once

#include <cstdint>

#include "document/FormatModel.h"

// The user typed value as what remains of model's quantity: the total follows by the same step
// (total += value - remaining; remaining := value). Any sign is accepted.
void EnterQuantity(FormatModel& model, std::int32_t value);

// The field of an output panel that the user committed.
enum class OutFormatField { Minimum, Quantity, Maximum, Other };

// The figures shown in an output panel's minimum, quantity and maximum edits.
struct OutFormatFigures {
  std::int32_t Minimum = 0;
  std::int32_t Quantity = 0;
  std::int32_t Maximum = 0;

  bool operator==(const OutFormatFigures&) const = default;
};

// The ordering rule, applied to the figures as read once after the user committed field:
//   expanded, Minimum:  q < m: quantity := minimum; then x < m: maximum := quantity
//   expanded, Quantity: q < m: minimum := quantity; then x < q: maximum := quantity
//   expanded, Maximum:  x < q: quantity := maximum; then x < m: minimum := quantity
//   collapsed (any field): minimum := maximum := quantity
// The comparisons use the figures as read; the copies use the current ones.
OutFormatFigures OrderOutFormatFigures(const OutFormatFigures& shown, OutFormatField field, bool expanded);

// Takes the shown figures as the remaining quantities of model, each total following by the same
// step (as EnterQuantity does for each of the three pairs).
void EnterOutFormatFigures(OutFormatModel& model, const OutFormatFigures& figures);

// Collapsing an output panel fixes its quantity: when the totals of minimum and maximum are not
// both equal to the total quantity already, they become it and the remaining minimum and maximum
// become the remaining quantity. Answers whether anything changed. The rotation flag is the
// panel's business.
bool FixOutFormatQuantity(OutFormatModel& model);
