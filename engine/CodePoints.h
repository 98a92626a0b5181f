// CodePoints: reading UTF-8 text one Unicode code point at a time, and the classes of code points
// that outside text may not carry into labels or onto a terminal as they are. Used by the label
// rules (engine/PieceLabel.h) and by the quoting of outside text in messages (engine/QuotedText.h).
#pragma once

#include <optional>
#include <string_view>

// The code point that starts at text[index], advancing index past it; nullopt for bytes that are
// not a well-formed UTF-8 sequence (overlong forms, surrogates and code points above U+10FFFF
// included), with index then past the first byte only. REQUIRES: index < text.size().
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& index);

// The control characters U+0000..U+001F, U+007F and U+0080..U+009F.
bool IsControlCharacter(char32_t code_point);

// The invisible marks that reorder the text around them: the embeddings and overrides
// U+202A..U+202E, the isolates U+2066..U+2069, the marks U+200E, U+200F and U+061C. A label
// holding one can read differently from what it is ("txt.exe" shown as "exe.txt").
bool IsBidiControl(char32_t code_point);
