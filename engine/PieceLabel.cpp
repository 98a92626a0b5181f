/*
 * Checks a label in one pass over its code points; broken UTF-8 ends the pass at once, while the
 * other findings wait for its end.
 */
#include "engine/PieceLabel.h"

#include <optional>

#include "engine/CodePoints.h"

std::string PieceLabelProblem(const std::string& text) {
  std::int32_t characters = 0;
  bool has_control = false;
  for (std::size_t index = 0; index < text.size();) {
    const std::optional<char32_t> code_point = NextCodePoint(text, index);
    if (!code_point) return "is not UTF-8 text";
    has_control = has_control || IsControlCharacter(*code_point) || IsBidiControl(*code_point);
    ++characters;
  }
  // Length is tested first, so 101 characters with a tab among them are reported as too long.
  if (characters > kMaxPieceLabelCharacters) {
    return "is longer than " + std::to_string(kMaxPieceLabelCharacters) + " characters";
  }
  if (has_control) return "contains a control character";
  return "";
}
