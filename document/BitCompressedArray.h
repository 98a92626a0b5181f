// BitCompressedArray: a fixed-length array of bits packed into 32-bit words, the form in which the
// scheme file's MD5 digest is held and compared.
//
// Bytes map onto words little-endian: byte i of the array is bits 8 x (i mod 4) to
// 8 x (i mod 4) + 7 of word i div 4. So the first byte of a digest is the low byte of its first
// word, which is the order in which the digest text is written.
#pragma once

#include <cstdint>
#include <vector>

class BitCompressedArray {
 public:
  // An array of bit_length zero bits. REQUIRES: bit_length >= 0.
  explicit BitCompressedArray(std::int32_t bit_length);
  // An array of 8 x bytes.size() bits holding bytes in order.
  static BitCompressedArray FromBytes(const std::vector<std::uint8_t>& bytes);

  std::int32_t BitLength() const { return bit_length_; }
  // Number of 32-bit words: the bit length rounded up to whole words.
  std::int32_t WordCount() const { return static_cast<std::int32_t>(words_.size()); }
  std::int32_t ByteCount() const { return (bit_length_ + 7) / 8; }

  // REQUIRES: 0 <= index < WordCount().
  std::uint32_t Word(std::int32_t index) const { return words_[static_cast<std::size_t>(index)]; }
  void SetWord(std::int32_t index, std::uint32_t value) { words_[static_cast<std::size_t>(index)] = value; }

  // REQUIRES: 0 <= index < ByteCount().
  std::uint8_t Byte(std::int32_t index) const;
  void SetByte(std::int32_t index, std::uint8_t value);
  // All ByteCount() bytes in order.
  std::vector<std::uint8_t> Bytes() const;

  bool operator==(const BitCompressedArray& other) const = default;

 private:
  std::int32_t bit_length_;
  std::vector<std::uint32_t> words_;
};
