/*
 * Reaches bytes by shifting and masking whole words, so the layout does not depend on the
 * machine's byte order. FromBytes and Bytes undo each other through SetByte and Byte.
 */
#include "document/BitCompressedArray.h"

#include <cassert>

// Rounds up: 33 bits take (33 + 31) / 32 = 2 words.
BitCompressedArray::BitCompressedArray(std::int32_t bit_length)
    : bit_length_(bit_length), words_(static_cast<std::size_t>((bit_length + 31) / 32), 0) {
  assert(bit_length >= 0);
}

BitCompressedArray BitCompressedArray::FromBytes(const std::vector<std::uint8_t>& bytes) {
  BitCompressedArray array(static_cast<std::int32_t>(bytes.size() * 8));
  for (std::size_t i = 0; i < bytes.size(); ++i) array.SetByte(static_cast<std::int32_t>(i), bytes[i]);
  return array;
}

std::uint8_t BitCompressedArray::Byte(std::int32_t index) const {
  assert(index >= 0 && index < ByteCount());
  // Byte 5 lies in word 1, shifted down by 8; the cast drops the bytes above it.
  return static_cast<std::uint8_t>(Word(index / 4) >> (8 * (index % 4)));
}

void BitCompressedArray::SetByte(std::int32_t index, std::uint8_t value) {
  assert(index >= 0 && index < ByteCount());
  const std::int32_t shift = 8 * (index % 4);
  std::uint32_t& word = words_[static_cast<std::size_t>(index / 4)];
  // The old eight bits are cleared first, because OR alone cannot turn a set bit off.
  word = (word & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(value) << shift);
}

std::vector<std::uint8_t> BitCompressedArray::Bytes() const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ByteCount()));
  for (std::int32_t i = 0; i < ByteCount(); ++i) bytes[static_cast<std::size_t>(i)] = Byte(i);
  return bytes;
}
