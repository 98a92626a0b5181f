/*
 * Decodes UTF-8 by gathering the lead byte's payload bits, adding six per continuation byte and
 * range-checking the result; two further tests classify code points already decoded.
 */
#include "engine/CodePoints.h"

#include <cstdint>

std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  std::int32_t continuation_count = 0;
  char32_t code_point = 0;
  // The least value that needs this many bytes: C0 AF decodes to 0x2F, below 0x80, so it is
  // refused as overlong.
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
  const std::size_t after_lead = index;
  for (std::int32_t i = 0; i < continuation_count; ++i) {
    const bool continues = index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80;
    if (!continues) {
      // Gives up the lead byte only, so the byte that broke the sequence is read afresh: E2 41
      // yields nullopt, then 'A'.
      index = after_lead;
      return std::nullopt;
    }
    // For C3 A9: 0x03 << 6 | 0x29 = 0xE9.
    code_point = (code_point << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
  }
  const bool overlong = code_point < smallest;
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  // Four bytes can carry values up to 0x1FFFFF, hence the upper bound.
  if (overlong || surrogate || code_point > 0x10FFFF) {
    index = after_lead;
    return std::nullopt;
  }
  return code_point;
}

bool IsControlCharacter(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

bool IsBidiControl(char32_t code_point) {
  return (code_point >= 0x202A && code_point <= 0x202E) || (code_point >= 0x2066 && code_point <= 0x2069) ||
         code_point == 0x200E || code_point == 0x200F || code_point == 0x061C;
}
