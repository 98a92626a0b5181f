// Arithmetic on quantities that come from files and the user. Quantities are 32-bit counters that
// are taken and given back in pairs; doing the arithmetic modulo 2^32 (as the counters' two's
// complement form does) keeps every give-back exact and well defined even for absurd values that
// a file may hold, where ordinary signed arithmetic would overflow.
#pragma once

#include <cstdint>

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
