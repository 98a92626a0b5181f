/*
 * Computes a message digest in one call from bytes held in memory, and turns a digest into
 * hexadecimal text. The pointer form of Md5 feeds the whole 64-byte blocks straight from the
 * caller's memory to ProcessBlock, then pads the remainder in a local buffer and feeds that too.
 * The four-word state passes from one block to the next, so blocks must be processed in message
 * order. DigestText works on the finished digest alone.
 */
#include "document/Md5.h"

#include <cstring>

const std::array<std::uint32_t, 64> kMd5AdditiveConstants = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

namespace {

constexpr std::size_t kBlockSize = 64;
// Where the 8-byte bit length starts in the last padded block.
constexpr std::size_t kLengthPosition = 56;

// Left rotation of each step, four per pass.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// bits must be 1 to 31, because a shift by 32 is undefined; the rotations in kShifts run from 4 to
// 23.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

// Assembles the word byte by byte, so the result does not depend on the host's byte order or on
// alignment: 01 02 03 04 gives 0x04030201.
std::uint32_t LoadWord(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

void ProcessBlock(std::array<std::uint32_t, 4>& state, const std::uint8_t* block) {
  std::array<std::uint32_t, 16> words;
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = LoadWord(block + 4 * i);

  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int step = 0; step < 64; ++step) {
    const int pass = step / 16;
    std::uint32_t mixed = 0;
    int word_index = 0;
    switch (pass) {
      case 0:  // F
        mixed = (b & c) | (~b & d);
        word_index = step;
        break;
      case 1:  // G
        mixed = (b & d) | (c & ~d);
        // Each pass reads all 16 words once in its own order: here steps 16, 17 and 18 take words
        // 1, 6 and 11.
        word_index = (5 * step + 1) % 16;
        break;
      case 2:  // H
        mixed = b ^ c ^ d;
        word_index = (3 * step + 5) % 16;
        break;
      default:  // I
        mixed = c ^ (b | ~d);
        word_index = (7 * step) % 16;
        break;
    }
    const std::uint32_t sum = a + mixed + kMd5AdditiveConstants[static_cast<std::size_t>(step)] +
                              words[static_cast<std::size_t>(word_index)];
    // The order matters: the old a is already in sum, and b changes last because c takes its old
    // value.
    a = d;
    d = c;
    c = b;
    // Step 18 is in pass 1, so it uses kShifts[6], a rotation by 14.
    b = b + RotateLeft(sum, kShifts[static_cast<std::size_t>(pass * 4 + step % 4)]);
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

BitCompressedArray Md5(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

  const std::size_t whole_blocks = size / kBlockSize;
  for (std::size_t i = 0; i < whole_blocks; ++i) ProcessBlock(state, data + i * kBlockSize);

  // The tail, the 0x80 byte and the length take one block, or two when the tail leaves fewer than
  // 9 bytes free (a tail of 56 to 63 bytes).
  const std::size_t tail = size % kBlockSize;
  std::array<std::uint8_t, 2 * kBlockSize> last{};
  // An empty message may come with a null pointer, which memcpy must not be given even for size 0.
  if (tail > 0) std::memcpy(last.data(), data + whole_blocks * kBlockSize, tail);
  last[tail] = 0x80;
  // A tail of 55 puts 0x80 at 55 and the length at 56, filling one block; a tail of 56 needs 128
  // bytes.
  const std::size_t last_size = tail < kLengthPosition ? kBlockSize : 2 * kBlockSize;
  const std::uint64_t bit_length = static_cast<std::uint64_t>(size) * 8;
  for (std::size_t i = 0; i < 8; ++i) {
    last[last_size - 8 + i] = static_cast<std::uint8_t>(bit_length >> (8 * i));
  }
  for (std::size_t offset = 0; offset < last_size; offset += kBlockSize)
    ProcessBlock(state, last.data() + offset);

  BitCompressedArray digest(128);
  for (std::int32_t i = 0; i < 4; ++i) digest.SetWord(i, state[static_cast<std::size_t>(i)]);
  return digest;
}

BitCompressedArray Md5(const std::vector<std::uint8_t>& bytes) {
  return Md5(bytes.data(), bytes.size());
}

std::string DigestText(const BitCompressedArray& digest) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(static_cast<std::size_t>(digest.ByteCount()) * 2);
  for (std::int32_t i = 0; i < digest.ByteCount(); ++i) {
    const std::uint8_t byte = digest.Byte(i);
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
  return text;
}
