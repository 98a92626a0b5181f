/*
 * Stores a scheme as a count followed by its sheets, and compares schemes in two ways. Totals are
 * summed in 64 bits; PieceTotals and SheetTotals clamp them on the way out, while == uses the wide
 * sums directly. SameLayout skips totals and goes sheet by sheet.
 */
#include "engine/ShortSchemeDescription.h"

#include <algorithm>
#include <map>

#include "engine/Int32Arithmetic.h"

namespace {
// Format, Count and the number of records: the least a sheet description can take.
constexpr std::int32_t kMinPaperRecordSize = 12;

// Totals per reference in 64 bits. A total is at most the number of records of all sheets times
// the largest 32-bit count, far inside the 64-bit range.
using WideCounts = std::map<ObjectReference, std::int64_t>;

WideCounts WidePieceTotals(const ShortSchemeDescription& scheme) {
  WideCounts totals;
  for (const ShortPaperDescription& sheet : scheme) {
    // Widening one factor first makes the product 64-bit: 376 pieces on 6353501 sheets is
    // 2388916376, above the 32-bit maximum of 2147483647.
    for (const auto& [key, pieces] : sheet.PieceCounts()) totals[key] += std::int64_t{pieces} * sheet.Count;
  }
  return totals;
}

WideCounts WideSheetTotals(const ShortSchemeDescription& scheme) {
  WideCounts totals;
  for (const ShortPaperDescription& sheet : scheme) totals[sheet.Format] += sheet.Count;
  return totals;
}

ObjectsCountMap Clamped(const WideCounts& wide) {
  ObjectsCountMap counts;
  // Adding 0 is there only for the clamp: 2388916376 becomes 2147483647.
  for (const auto& [key, count] : wide) counts[key] = SaturatingSum(count, 0);
  return counts;
}

}  // namespace

void ShortSchemeDescription::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, static_cast<std::int32_t>(size()));
  for (const ShortPaperDescription& sheet : *this) sheet.WriteTo(offset, buffer);
}

void ShortSchemeDescription::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  const std::int32_t sheet_count = ReadInt(offset, buffer);
  // A sheet without cut records still takes 12 bytes, so this bounds the resize; each sheet checks
  // its own record count later.
  RequireElementCount(buffer, offset, sheet_count, kMinPaperRecordSize);
  resize(static_cast<std::size_t>(sheet_count));
  for (ShortPaperDescription& sheet : *this) sheet.ReadFrom(offset, buffer);
}

void ShortSchemeDescription::RemapReferences(const PointerReMap& input_map, const PointerReMap& output_map) {
  for (ShortPaperDescription& sheet : *this) sheet.RemapReferences(input_map, output_map);
}

ObjectsCountMap ShortSchemeDescription::PieceTotals() const { return Clamped(WidePieceTotals(*this)); }

ObjectsCountMap ShortSchemeDescription::SheetTotals() const { return Clamped(WideSheetTotals(*this)); }

bool ShortSchemeDescription::operator==(const ShortSchemeDescription& other) const {
  // A total of 0 is still a map entry: a sheet of Count 0 whose Format occurs nowhere else makes
  // the schemes unequal.
  return WidePieceTotals(*this) == WidePieceTotals(other) && WideSheetTotals(*this) == WideSheetTotals(other);
}

bool SameLayout(const ShortSchemeDescription& one, const ShortSchemeDescription& other) {
  // Passing both end iterators makes schemes of different length unequal. Cuts() is compared
  // because == on the sheets would ignore the arrangement.
  return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                    [](const ShortPaperDescription& a, const ShortPaperDescription& b) {
                      return a.Count == b.Count && a.Format == b.Format && a.Cuts() == b.Cuts();
                    });
}
