// The texts of numbers that users read and write: the rounding rule, the off-cuts percentage of a
// fill ratio, the text of an area total, and the one rule for reading a whole number. Every
// window, table and printout writes these figures through here so that the same figure reads the
// same everywhere, and every door reads whole numbers through here so that they are read alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// floor(x * 10^n + 0.5) / 10^n in extended precision: half up, towards plus infinity.
// Meant for n >= 0: for a negative n the power 10^n itself is inexact.
long double RoundDecimals(long double x, int n);

// The decimal separator that texts use when none is given: the program sets it from the system's
// regional settings at start; '.' until then. Safe to read from any thread.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// x in plain decimal notation, rounded to at most 15 significant digits, without trailing zeros
// and without a separator when nothing follows it: 12.35 -> "12,35", 100 -> "100", 0.0001 ->
// "0,0001". Never an exponent, whatever the size; the C locale plays no part.
std::string RealText(long double x, char separator);

// The off-cuts percentage (1 - f) * 100 of the fill ratio f, at most three characters after the
// separator and no trailing zeros, without "%": 0.96504 -> "3,5", 1 -> "0", 0 -> "100".
std::string OffcutsPercentText(long double fill_ratio, char separator);
std::string OffcutsPercentText(long double fill_ratio);

// An area total rounded to 2 decimals; above a million written in millions with "e+6":
// 2500000 -> "2,5e+6", 1000000 -> "1000000".
std::string AreaText(long double area, char separator);
std::string AreaText(long double area);

// The whole number text writes: one optional sign, '+' or '-', then decimal digits only (no
// blanks, no second sign, no group separators); none for any other text or a value outside 64
// bits. The command line, CSV import and the windows' boxes all read whole numbers so: "+500" is
// 500 at every door, as the windows and CSV import have always taken it.
std::optional<std::int64_t> WholeNumberFromText(std::string_view text);
