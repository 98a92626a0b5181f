// FieldMessages: what a refused value says, in the current language: the field's name, the value
// as typed and the rule it breaks ("Width: \"28o0\" is not a whole number", "Number of schemes: 20
// is not between 1 and 15", "Label: at most 100 characters (122 typed)"). The format panels, the
// cut-width box, the generator window and the command-line tool's options build their messages
// here, so one value is refused in the same words wherever it is typed. The patterns are rows of
// the language table with placeholders (engine/TextPattern.h); typed text is quoted through
// engine/QuotedText.h, so what a paste brings in cannot disturb the message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The whole number a box holds, or why it is refused.
struct WholeNumberEntry {
  std::optional<std::int32_t> Value;  // set when accepted
  std::string Refusal;                // set when refused
};

// Reads text by the whole-number rule of every door (WholeNumberFromText of engine/NumberTexts.h)
// and accepts it when it lies in [lowest, highest]. A text that is no whole number is refused with
// NotWholeNumberMessage; sign and digits beyond the range (beyond 64 bits too) with
// OutOfRangeMessage. field is the field's name as the message shows it (already translated, or an
// option such as "--results"). REQUIRES: INT32_MIN <= lowest <= highest <= INT32_MAX.
WholeNumberEntry ReadWholeNumberEntry(const std::string& field, std::string_view text, std::int64_t lowest,
                                      std::int64_t highest);

// "FIELD: \"TEXT\" is not a whole number".
std::string NotWholeNumberMessage(const std::string& field, std::string_view text);
// "FIELD: \"TEXT\" is not a number", for boxes that take real numbers.
std::string NotNumberMessage(const std::string& field, std::string_view text);
// "FIELD: VALUE is not between LOWEST and HIGHEST"; value is a number as typed, so it is shown
// without quotes.
std::string OutOfRangeMessage(const std::string& field, const std::string& value, const std::string& lowest,
                              const std::string& highest);
// Why text cannot be a piece label (engine/PieceLabel.h), or empty when it can:
// "FIELD: at most 100 characters (122 typed)", "FIELD: \"TEXT\" contains a control character" or
// "FIELD: \"TEXT\" contains a text direction mark" (a bidirectional control). Bytes that are not
// UTF-8 count as control characters; the windows' text is always UTF-8.
std::string LabelRefusal(const std::string& field, std::string_view text);
// "FIELD: none is chosen", for a choice a command needs.
std::string NothingChosenMessage(const std::string& field);
