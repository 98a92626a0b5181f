/*
 * Stores, remaps and compares one sheet pattern. WriteTo and ReadFrom pass the same offset through
 * each field in turn, so both must keep the same field order.
 */
#include "engine/ShortPaperDescription.h"

void ShortPaperDescription::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteReference(offset, buffer, Format);
  WriteInt(offset, buffer, Count);
  WriteInt(offset, buffer, static_cast<std::int32_t>(size()));
  for (const OneCutDescription& record : *this) record.WriteTo(offset, buffer);
}

void ShortPaperDescription::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  Format = ReadReference(offset, buffer);
  Count = ReadInt(offset, buffer);
  const std::int32_t record_count = ReadInt(offset, buffer);
  // Checked before resize, so a damaged count is refused instead of driving a huge allocation: 3
  // records need 36 more bytes in the buffer.
  RequireElementCount(buffer, offset, record_count, OneCutDescription::kRecordSize);
  resize(static_cast<std::size_t>(record_count));
  for (OneCutDescription& record : *this) record.ReadFrom(offset, buffer);
}

void ShortPaperDescription::RemapReferences(const PointerReMap& input_map, const PointerReMap& output_map) {
  Format = RemapReference(input_map, Format);
  for (OneCutDescription& record : *this) record.Source = RemapReference(output_map, record.Source);
}

ObjectsCountMap ShortPaperDescription::PieceCounts() const {
  ObjectsCountMap counts;
  for (const OneCutDescription& record : *this) counts[record.Source] += 1;
  return counts;
}

bool ShortPaperDescription::operator==(const ShortPaperDescription& other) const {
  // The two cheap fields come first; the maps are built only when Count and Format agree.
  return Count == other.Count && Format == other.Format && PieceCounts() == other.PieceCounts();
}
