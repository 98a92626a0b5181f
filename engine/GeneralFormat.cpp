/*
 * Stores formats as fixed sequences of integers and adjusts their quantities. Derived classes
 * handle the base fields first, then their own, and reads must follow the order of writes. A read
 * leaves Source, Remnant and Label untouched.
 */
#include "engine/GeneralFormat.h"

void GeneralFormat::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  Rect.WriteTo(offset, buffer);
  WriteInt(offset, buffer, Quantity);
  WriteInt(offset, buffer, Selected ? 1 : 0);
}

void GeneralFormat::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  Rect.ReadFrom(offset, buffer);
  Quantity = ReadInt(offset, buffer);
  // Any non-zero value reads as true, though only 1 or 0 is written.
  Selected = ReadInt(offset, buffer) != 0;
}

void InFormat::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  GeneralFormat::WriteTo(offset, buffer);
  WriteInt(offset, buffer, EdgeTrim);
}

void InFormat::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  GeneralFormat::ReadFrom(offset, buffer);
  EdgeTrim = ReadInt(offset, buffer);
}

void OutFormat::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  GeneralFormat::WriteTo(offset, buffer);
  WriteInt(offset, buffer, MinQuantity);
  WriteInt(offset, buffer, MaxQuantity);
  WriteInt(offset, buffer, Rotatable ? 1 : 0);
}

void OutFormat::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  GeneralFormat::ReadFrom(offset, buffer);
  MinQuantity = ReadInt(offset, buffer);
  MaxQuantity = ReadInt(offset, buffer);
  Rotatable = ReadInt(offset, buffer) != 0;
}

// Taking 3 from 2-5-8 leaves -1, 2 and 5. The minimum may drop below zero and is not clamped, so
// Consume(-3) restores all three exactly.
void OutFormat::Consume(std::int32_t n) {
  Quantity = WrappingSubtract(Quantity, n);
  MaxQuantity = WrappingSubtract(MaxQuantity, n);
  MinQuantity = WrappingSubtract(MinQuantity, n);
}

std::string OutFormat::QuantityText() const {
  if (Quantity == MinQuantity && Quantity == MaxQuantity) return std::to_string(Quantity);
  return std::to_string(MinQuantity) + "-" + std::to_string(Quantity) + "-" + std::to_string(MaxQuantity);
}
