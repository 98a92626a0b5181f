// 32-bit arithmetic that stays defined for the absurd values a damaged or hand-made file may hold.
//
// Quantities are counters that are taken and given back in pairs: they are computed modulo 2^32
// (as their two's complement form does), which keeps every give-back exact where ordinary signed
// arithmetic would overflow. Lengths and pixel positions saturate instead: a size that cannot be
// represented becomes the nearest one that can, which no real sheet reaches.
#pragma once

#include <cstdint>
#include <limits>

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// a + b + c for lengths, clamped to the 32-bit range.
inline std::int32_t SaturatingSum(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
  const std::int64_t sum = a + b + c;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

// A pixel position: truncated toward zero and clamped to the 32-bit range (a plain conversion of a
// value outside it would be undefined).
inline std::int32_t PixelOf(long double position) {
  constexpr auto kLargest = static_cast<long double>(std::numeric_limits<std::int32_t>::max());
  constexpr auto kSmallest = static_cast<long double>(std::numeric_limits<std::int32_t>::min());
  if (!(position < kLargest)) return position != position ? 0 : std::numeric_limits<std::int32_t>::max();
  if (position <= kSmallest) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(position);
}
