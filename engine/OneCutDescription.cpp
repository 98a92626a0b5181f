#include "engine/OneCutDescription.h"

namespace {
constexpr std::int32_t kSourceOffset = 4;
constexpr std::int32_t kRotatedOffset = 8;
constexpr std::int32_t kVerticalFirstOffset = 9;
}  // namespace

void OneCutDescription::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  if (buffer != nullptr) {
    // The reserved bytes are written as zeros too, so the record does not depend on the caller
    // having cleared its buffer.
    std::uint8_t* record = BufferAt(buffer, offset);
    for (std::int32_t i = 0; i < kRecordSize; ++i) record[i] = 0;
    std::int32_t source_offset = offset + kSourceOffset;
    WriteReference(source_offset, buffer, Source);
    record[kRotatedOffset] = Rotated ? 1 : 0;
    record[kVerticalFirstOffset] = VerticalFirst ? 1 : 0;
  }
  offset += kRecordSize;
}

void OneCutDescription::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  const std::uint8_t* record = BufferAt(buffer, offset, kRecordSize);
  std::int32_t source_offset = offset + kSourceOffset;
  Source = ReadReference(source_offset, buffer);
  Rotated = record[kRotatedOffset] != 0;
  VerticalFirst = record[kVerticalFirstOffset] != 0;
  offset += kRecordSize;
}
