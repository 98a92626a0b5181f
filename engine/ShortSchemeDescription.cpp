#include "engine/ShortSchemeDescription.h"

namespace {
// Format, Count and the number of records: the least a sheet description can take.
constexpr std::int32_t kMinPaperRecordSize = 12;
}  // namespace

void ShortSchemeDescription::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, static_cast<std::int32_t>(size()));
  for (const ShortPaperDescription& sheet : *this) sheet.WriteTo(offset, buffer);
}

void ShortSchemeDescription::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  const std::int32_t sheet_count = ReadInt(offset, buffer);
  RequireElementCount(buffer, offset, sheet_count, kMinPaperRecordSize);
  resize(static_cast<std::size_t>(sheet_count));
  for (ShortPaperDescription& sheet : *this) sheet.ReadFrom(offset, buffer);
}

void ShortSchemeDescription::RemapReferences(const PointerReMap& input_map, const PointerReMap& output_map) {
  for (ShortPaperDescription& sheet : *this) sheet.RemapReferences(input_map, output_map);
}

ObjectsCountMap ShortSchemeDescription::PieceTotals() const {
  ObjectsCountMap totals;
  for (const ShortPaperDescription& sheet : *this) {
    ObjectsCountMap counts = sheet.PieceCounts();
    counts.Multiply(sheet.Count);
    totals.Add(counts);
  }
  return totals;
}

ObjectsCountMap ShortSchemeDescription::SheetTotals() const {
  ObjectsCountMap totals;
  for (const ShortPaperDescription& sheet : *this) totals[sheet.Format] += sheet.Count;
  return totals;
}

bool ShortSchemeDescription::operator==(const ShortSchemeDescription& other) const {
  return PieceTotals() == other.PieceTotals() && SheetTotals() == other.SheetTotals();
}
