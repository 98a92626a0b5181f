// QuotedText: outside text (a CSV field or header, a piece label, a file name) as the program's
// messages and listings show it, so that what a file holds can neither drive the terminal (escape
// sequences, a cleared screen, a changed window title) nor flood it: control characters,
// bidirectional controls and bytes that are not UTF-8 are written as visible escapes, and a long
// text is cut. The command-line tool and the windows' message boxes show reader messages so.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Characters of outside text a message quotes before it cuts the rest off with "…".
inline constexpr std::size_t kQuotedTextCharacters = 60;

// text with every control character and bidirectional control (engine/CodePoints.h) written as an
// escape: "\n", "\r" and "\t" for those three, "\x1b"-style for the other code points below
// U+0080, "\u202e"-style above; a byte that is not part of well-formed UTF-8 becomes "\xff"-style.
// Other characters, the backslash included, stay as they are. When text has more than
// max_characters characters (code points, a stray byte counting as one), only the first
// max_characters are kept and "…" follows them.
std::string EscapedText(std::string_view text,
                        std::size_t max_characters = std::numeric_limits<std::size_t>::max());

// EscapedText(text, kQuotedTextCharacters) between double quotes: the form messages quote a
// field in ("expected a whole number, found \"x\"").
std::string QuotedText(std::string_view text);
