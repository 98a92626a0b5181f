#include "engine/NumberTexts.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace {

// Significant digits of a written real number; the 16th of a long double is already noise of
// the arithmetic that produced it.
constexpr int kSignificantDigits = 15;
// Areas above this are written in millions.
constexpr long double kMillion = 1000000.0L;
// Characters kept after the separator of an off-cuts percentage.
constexpr std::size_t kPercentDecimals = 3;

std::atomic<char> decimal_separator{'.'};

}  // namespace

long double RoundDecimals(long double x, int n) {
  const long double power = std::pow(10.0L, static_cast<long double>(n));
  return std::floor(x * power + 0.5L) / power;
}

char DecimalSeparator() {
  return decimal_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
  decimal_separator.store(separator, std::memory_order_relaxed);
}

std::string RealText(long double x, char separator) {
  if (x == 0) return "0";  // also -0, which must not read "-0"
  if (!std::isfinite(x)) return std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");

  // The correctly rounded digits come from the locale-free scientific form "d.ddd…e±XX"; the
  // plain layout is built here from the digits and the exponent.
  char scientific[64];
  const std::to_chars_result written =
      std::to_chars(std::begin(scientific), std::end(scientific), std::fabs(x), std::chars_format::scientific,
                    kSignificantDigits - 1);
  if (written.ec != std::errc()) return "nan";  // cannot happen: the buffer holds any long double
  const std::string form(scientific, written.ptr);
  const std::size_t exponent_mark = form.find('e');
  std::string digits = form.substr(0, 1) + form.substr(2, exponent_mark - 2);
  const int exponent = std::atoi(form.c_str() + exponent_mark + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = x < 0 ? "-" : "";
  if (exponent < 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
    return text;
  }
  const std::size_t whole_digits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole_digits) {
    text += digits;
    text.append(whole_digits - digits.size(), '0');
  } else {
    text += digits.substr(0, whole_digits);
    text += separator;
    text += digits.substr(whole_digits);
  }
  return text;
}

std::string OffcutsPercentText(long double fill_ratio, char separator) {
  const long double rounded = RoundDecimals(fill_ratio, 4);
  std::string text = RealText((1 - rounded) * 100, separator);
  const std::size_t mark = text.find(separator);
  if (mark != std::string::npos && text.size() - mark - 1 >= kPercentDecimals) {
    text.resize(mark + 1 + kPercentDecimals);
    while (text.back() == '0') text.pop_back();
    // "12,000" must read "12", not "12,".
    if (text.back() == separator) text.pop_back();
  }
  return text;
}

std::string OffcutsPercentText(long double fill_ratio) {
  return OffcutsPercentText(fill_ratio, DecimalSeparator());
}

std::string AreaText(long double area, char separator) {
  // The test is made before rounding: 999999.999 stays in full and rounds to 1000000.
  std::string suffix;
  if (area > kMillion) {
    suffix = "e+6";
    area *= 0.000001L;
  }
  return RealText(RoundDecimals(area, 2), separator) + suffix;
}

std::string AreaText(long double area) {
  return AreaText(area, DecimalSeparator());
}

std::optional<std::int64_t> WholeNumberFromText(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes a minus sign itself but not a plus; a sign must be followed by a digit, so
  // "+-5", "--5" and a lone sign are refused.
  const bool plus = begin != end && *begin == '+';
  if (plus) ++begin;
  const char* digits = !plus && begin != end && *begin == '-' ? begin + 1 : begin;
  if (digits == end || *digits < '0' || *digits > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}
