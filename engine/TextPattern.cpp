/*
 * Copies a pattern character by character, swapping in a value where a numbered placeholder has
 * one.
 */
#include "engine/TextPattern.h"

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                             pattern[i + 1] <= '9';
    const std::size_t index = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
    // With two values, "%3" gives index 2 and falls through: '%' is copied now, '3' on the next
    // round.
    if (placeholder && index < values.size()) {
      text += values[index];
      ++i;
      continue;
    }
    text += pattern[i];
  }
  return text;
}
