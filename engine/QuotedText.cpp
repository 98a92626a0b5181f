/*
 * Turns outside text into a displayable form one code point at a time: each is copied as its
 * original bytes or replaced by an escape, until the text or the character limit ends.
 */
#include "engine/QuotedText.h"

#include <cstdio>
#include <optional>

#include "engine/CodePoints.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

std::string Escape(const char* form, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, form, value);
  return text;
}

}  // namespace

std::string EscapedText(std::string_view text, std::size_t max_characters) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t index = 0; index < text.size(); ++characters) {
    // Tested only while text remains, so with a limit of 3 "abc" comes back whole and "abcd"
    // becomes "abc…".
    if (characters == max_characters) return shown + kEllipsis;
    const std::size_t start = index;
    const std::optional<char32_t> code_point = NextCodePoint(text, index);
    if (!code_point) {
      // Without the unsigned cast, byte 0xff would be sign-extended where char is signed and print
      // as \xffffffff.
      shown += Escape("\\x%02x", static_cast<unsigned char>(text[start]));
    } else if (*code_point == '\n') {
      shown += "\\n";
    } else if (*code_point == '\r') {
      shown += "\\r";
    } else if (*code_point == '\t') {
      shown += "\\t";
    } else if (IsControlCharacter(*code_point) || IsBidiControl(*code_point)) {
      shown += Escape(*code_point < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(*code_point));
    } else {
      shown.append(text.substr(start, index - start));
    }
  }
  return shown;
}

std::string QuotedText(std::string_view text) {
  return "\"" + EscapedText(text, kQuotedTextCharacters) + "\"";
}
