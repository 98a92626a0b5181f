/*
 * Turns typed text into an accepted value or a translated sentence of refusal. Every message
 * passes through Filled, which translates the English pattern first and inserts the values
 * afterwards, so typed text is never part of the lookup key. ReadWholeNumberEntry parses, tells a
 * wrong form from a number out of range and calls the matching message function; LabelRefusal
 * scans the whole text before it picks one refusal.
 */
#include "engine/FieldMessages.h"

#include <algorithm>

#include "engine/CodePoints.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/PieceLabel.h"
#include "engine/QuotedText.h"
#include "engine/TextPattern.h"

namespace {

// An optional sign and at least one digit, nothing else: a number, if perhaps too large for
// WholeNumberFromText to hold.
bool IsSignAndDigits(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // A lone "-" is empty by now and must be refused here, as all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Filled(const char* key, const std::vector<std::string>& values) {
  return FillPattern(Translate(key), values);
}

}  // namespace

WholeNumberEntry ReadWholeNumberEntry(const std::string& field, std::string_view text, std::int64_t lowest,
                                      std::int64_t highest) {
  WholeNumberEntry entry;
  const std::optional<std::int64_t> value = WholeNumberFromText(text);
  // A number too large to parse, such as 99999999999999999999, has no value but passes
  // IsSignAndDigits, so it goes on to the range refusal.
  if (!value && !IsSignAndDigits(text)) {
    entry.Refusal = NotWholeNumberMessage(field, text);
  } else if (!value || *value < lowest || *value > highest) {
    entry.Refusal =
        OutOfRangeMessage(field, std::string(text), std::to_string(lowest), std::to_string(highest));
  } else {
    // The cast loses nothing: the value lies between bounds that the caller must keep within 32
    // bits.
    entry.Value = static_cast<std::int32_t>(*value);
  }
  return entry;
}

std::string NotWholeNumberMessage(const std::string& field, std::string_view text) {
  return Filled("%1: %2 is not a whole number", {field, QuotedText(text)});
}

std::string NotNumberMessage(const std::string& field, std::string_view text) {
  return Filled("%1: %2 is not a number", {field, QuotedText(text)});
}

std::string OutOfRangeMessage(const std::string& field, const std::string& value, const std::string& lowest,
                              const std::string& highest) {
  return Filled("%1: %2 is not between %3 and %4", {field, value, lowest, highest});
}

std::string LabelRefusal(const std::string& field, std::string_view text) {
  std::int32_t characters = 0;
  bool control = false;
  bool direction_mark = false;
  // NextCodePoint moves index on; a malformed sequence gives no code point, yet still counts as a
  // character.
  for (std::size_t index = 0; index < text.size();) {
    const std::optional<char32_t> code_point = NextCodePoint(text, index);
    control = control || !code_point || IsControlCharacter(*code_point);
    direction_mark = direction_mark || (code_point && IsBidiControl(*code_point));
    ++characters;
  }
  // Length comes first, so an overlong text is refused by its count without being quoted.
  if (characters > kMaxPieceLabelCharacters) {
    return Filled("%1: at most %2 characters (%3 typed)",
                  {field, std::to_string(kMaxPieceLabelCharacters), std::to_string(characters)});
  }
  if (control) return Filled("%1: %2 contains a control character", {field, QuotedText(text)});
  if (direction_mark) return Filled("%1: %2 contains a text direction mark", {field, QuotedText(text)});
  return "";
}

std::string NothingChosenMessage(const std::string& field) {
  return Filled("%1: none is chosen", {field});
}
