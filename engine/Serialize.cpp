/*
 * Turns objects into byte records and back, with one offset passed from field to field. Integers
 * and references end in StoreInt32 and LoadInt32, whose shifts fix the byte order on any machine.
 * ReadInt checks bounds through BufferAt before loading; writes rely on the size pass instead.
 */
#include "engine/Serialize.h"

#include <limits>
#include <stdexcept>

namespace {
constexpr std::int32_t kFieldSize = 4;
}

std::uint8_t* BufferAt(std::uint8_t* buffer, std::int32_t offset) {
  return buffer + offset;
}

const std::uint8_t* BufferAt(const ReadBuffer& buffer, std::int32_t offset, std::int32_t byte_count) {
  // The end is summed in 64 bits, since an offset near the 32-bit maximum would overflow and pass
  // the test.
  if (offset < 0 || byte_count < 0 || buffer.data == nullptr ||
      static_cast<std::int64_t>(offset) + byte_count > buffer.size) {
    throw DataError("The data ends before the record does");
  }
  return buffer.data + offset;
}

void StoreInt32(std::uint8_t* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  at[0] = static_cast<std::uint8_t>(bits);
  at[1] = static_cast<std::uint8_t>(bits >> 8);
  at[2] = static_cast<std::uint8_t>(bits >> 16);
  at[3] = static_cast<std::uint8_t>(bits >> 24);
}

std::int32_t LoadInt32(const std::uint8_t* at) {
  const std::uint32_t bits = static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                             (static_cast<std::uint32_t>(at[2]) << 16) |
                             (static_cast<std::uint32_t>(at[3]) << 24);
  return static_cast<std::int32_t>(bits);
}

void WriteInt(std::int32_t& offset, std::uint8_t* buffer, std::int32_t value) {
  if (buffer != nullptr) StoreInt32(BufferAt(buffer, offset), value);
  offset += kFieldSize;
}

std::int32_t ReadInt(std::int32_t& offset, const ReadBuffer& buffer) {
  const std::int32_t value = LoadInt32(BufferAt(buffer, offset, kFieldSize));
  offset += kFieldSize;
  return value;
}

void WriteReference(std::int32_t& offset, std::uint8_t* buffer, ObjectReference reference) {
  // A reference takes 4 bytes whatever its value, so the size pass can measure a record whose
  // pointers are not yet remapped.
  if (buffer != nullptr && reference > std::numeric_limits<std::uint32_t>::max()) {
    throw std::logic_error("An object reference must be remapped to a number before it is stored");
  }
  WriteInt(offset, buffer, static_cast<std::int32_t>(static_cast<std::uint32_t>(reference)));
}

ObjectReference ReadReference(std::int32_t& offset, const ReadBuffer& buffer) {
  // The unsigned step prevents sign extension: a stored 0x80000000 would otherwise become
  // 0xFFFFFFFF80000000 where pointers have 64 bits.
  return static_cast<ObjectReference>(static_cast<std::uint32_t>(ReadInt(offset, buffer)));
}

void RequireElementCount(const ReadBuffer& buffer, std::int32_t offset, std::int32_t count,
                         std::int32_t min_element_size) {
  const std::int64_t remaining = static_cast<std::int64_t>(buffer.size) - offset;
  // With 10 bytes remaining and 4-byte elements, a count of 2 passes (8 bytes) and 3 throws (12
  // bytes).
  if (count < 0 || static_cast<std::int64_t>(count) * min_element_size > remaining) {
    throw DataError("A count in the data is larger than the data that follows it");
  }
}

std::vector<std::uint8_t> SerializeToBytes(const Serializable& object) {
  std::int32_t size = 0;
  object.WriteTo(size, nullptr);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
  std::int32_t offset = 0;
  // This pass must visit the same fields as the first, or it would overrun or underfill the
  // buffer.
  object.WriteTo(offset, bytes.data());
  return bytes;
}

void DeserializeFromBytes(Serializable& object, const std::vector<std::uint8_t>& bytes) {
  std::int32_t offset = 0;
  object.ReadFrom(offset, ReadBuffer(bytes));
}
