// Small helpers for tests that build or inspect records byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/Md5.h"
#include "document/SchemeFile.h"

// The values as 4-byte little-endian fields.
inline std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t value : values) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return bytes;
}

inline std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::int32_t IntAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

inline void SetIntAt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
  const std::vector<std::uint8_t> field = Ints({value});
  std::memcpy(bytes.data() + offset, field.data(), 4);
}

// A tagged section of a scheme file: tag, size and content.
inline std::vector<std::uint8_t> Section(std::int32_t tag, const std::vector<std::uint8_t>& content) {
  return Concat(Ints({tag, static_cast<std::int32_t>(content.size())}), content);
}

// Puts the right digest text at the end of a scheme file image, as our writer would: what a file
// changed by someone who knows the digest constant looks like.
inline void Seal(std::vector<std::uint8_t>& image) {
  std::uint8_t* text = image.data() + image.size() - kDigestTextSize;
  SwapDigestText(text);
  const std::string digest = DigestText(Md5(image));
  std::memcpy(text, digest.data(), kDigestTextSize);
}

// The file image with sections put between its main scheme and its digest, sealed.
inline std::vector<std::uint8_t> WithSections(std::vector<std::uint8_t> image,
                                              const std::vector<std::uint8_t>& sections) {
  image.insert(image.end() - kDigestTextSize, sections.begin(), sections.end());
  Seal(image);
  return image;
}

