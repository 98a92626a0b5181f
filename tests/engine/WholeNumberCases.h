// The whole-number texts every door must read alike (the command line, CSV import, the windows'
// boxes and the rule itself, WholeNumberFromText): one table, each door's test runs it.
#pragma once

#include <cstdint>
#include <optional>

struct WholeNumberCase {
  const char* text;
  // The number the text stands for; none when every door refuses it.
  std::optional<std::int32_t> value;
};

inline constexpr WholeNumberCase kWholeNumberCases[] = {
    {"4", 4},
    // The plus sign: taken by the windows and CSV import from the start, so by every door.
    {"+4", 4},
    {"-4", -4},
    {"+0", 0},
    {"-0", 0},
    {"007", 7},
    {"+2147483647", 2147483647},
    {"-2147483648", -2147483648LL},
    // At most one sign, and a digit right after it.
    {"+-4", std::nullopt},
    {"-+4", std::nullopt},
    {"++4", std::nullopt},
    {"--4", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    // Digits only.
    {"4.0", std::nullopt},
    {"1e3", std::nullopt},
    {"0x10", std::nullopt},
    {"4a", std::nullopt},
    {"2147483648", std::nullopt},  // beyond 32 bits, where every door's values live
};
