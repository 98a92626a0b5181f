#include "engine/PieceLabel.h"

#include <optional>

namespace {

// The code point that starts at text[index], advancing index past it; nullopt for bytes that are
// not a well-formed UTF-8 sequence.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  std::int32_t continuation_count = 0;
  char32_t code_point = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    continuation_count = 1, code_point = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation_count = 2, code_point = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation_count = 3, code_point = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  for (std::int32_t i = 0; i < continuation_count; ++i) {
    if (index >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[index++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  const bool overlong = code_point < smallest;
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (overlong || surrogate || code_point > 0x10FFFF) return std::nullopt;
  return code_point;
}

bool IsControl(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

}  // namespace

std::string PieceLabelProblem(const std::string& text) {
  std::int32_t characters = 0;
  bool has_control = false;
  for (std::size_t index = 0; index < text.size();) {
    const std::optional<char32_t> code_point = NextCodePoint(text, index);
    if (!code_point) return "is not UTF-8 text";
    has_control = has_control || IsControl(*code_point);
    ++characters;
  }
  if (characters > kMaxPieceLabelCharacters) {
    return "is longer than " + std::to_string(kMaxPieceLabelCharacters) + " characters";
  }
  if (has_control) return "contains a control character";
  return "";
}
