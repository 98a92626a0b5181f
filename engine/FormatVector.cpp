/*
 * Saves and restores a list of formats as a count, a kind and the elements' records. The one kind
 * decides both the class created for every element and the record size used to check the count.
 */
#include "engine/FormatVector.h"

#include <memory>

namespace {
// These must equal the bytes the two WriteTo methods produce: 16 + 4 and 16 + 3 x 4.
constexpr std::int32_t kInFormatRecordSize = 20;
constexpr std::int32_t kOutFormatRecordSize = 28;
}  // namespace

void FormatVector::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, static_cast<std::int32_t>(size()));
  const bool outputs = !empty() && dynamic_cast<const OutFormat*>(front()) != nullptr;
  WriteInt(offset, buffer, outputs ? 1 : 0);
  for (const GeneralFormat* format : *this) format->WriteTo(offset, buffer);
}

void FormatVector::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  DeleteAll();
  clear();
  const std::int32_t count = ReadInt(offset, buffer);
  const std::int32_t element_kind = ReadInt(offset, buffer);
  const bool outputs = element_kind != 0;
  RequireElementCount(buffer, offset, count, outputs ? kOutFormatRecordSize : kInFormatRecordSize);
  resize(static_cast<std::size_t>(count), nullptr);
  for (GeneralFormat*& slot : *this) {
    std::unique_ptr<GeneralFormat> format;
    if (outputs) {
      format = std::make_unique<OutFormat>();
    } else {
      format = std::make_unique<InFormat>();
    }
    // Stored before its fields are read, so DeleteAll still finds the format if reading throws.
    slot = format.release();
    slot->ReadFrom(offset, buffer);
  }
}

void FormatVector::DeleteAll() {
  for (GeneralFormat* format : *this) delete format;
}
