// MD5 message digest, computed exactly as the published standard (RFC 1321) defines it, and the
// 32-character lowercase text of a digest. The scheme file closes with such a text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/BitCompressedArray.h"

// The 64 additive constants of the four passes, T[i] = floor(2^32 x |sin(i + 1)|).
extern const std::array<std::uint32_t, 64> kMd5AdditiveConstants;

// The 128-bit digest of size bytes at data: four words, the state A, B, C, D after the last block.
// Any length is padded as the standard says (0x80, zeros to 56 mod 64, the bit length as a 64-bit
// little-endian number), so a message of 56 + 64 k bytes gets a further whole block.
BitCompressedArray Md5(const std::uint8_t* data, std::size_t size);
BitCompressedArray Md5(const std::vector<std::uint8_t>& bytes);

// The digest's bytes in order (the first byte is the low byte of the first word), each as two
// characters from "0123456789abcdef", high nibble first. 32 characters for an MD5 digest.
std::string DigestText(const BitCompressedArray& digest);
