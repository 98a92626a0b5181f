// PieceLabel: the rules for the name a user gives a piece format ("Left side", "Shelf 2"). A label
// is UTF-8 text of at most kMaxPieceLabelCharacters characters without control characters; the
// empty label means the piece has none. Files check labels with these rules when they are read
// and written, and the windows when the user types one.
#pragma once

#include <cstdint>
#include <string>

// Characters (Unicode code points, not bytes) a label may have.
inline constexpr std::int32_t kMaxPieceLabelCharacters = 100;

// Why text cannot be a label, in English ("is not UTF-8 text", "is longer than 100 characters",
// "contains a control character"), or empty when it can. Refused: bytes that are not well-formed
// UTF-8 (overlong forms, surrogates and code points above U+10FFFF included), more than
// kMaxPieceLabelCharacters code points, the control characters U+0000..U+001F, U+007F and
// U+0080..U+009F (a line break or tab would break the tables and CSV files labels appear in), and
// the bidirectional controls of engine/CodePoints.h, which are reported as control characters too
// (they make a label read as something else).
std::string PieceLabelProblem(const std::string& text);

// The text as it is drawn beside a size: " <label>" for a labelled piece, "" otherwise.
inline std::string LabelSuffix(const std::string& label) {
  return label.empty() ? "" : " " + label;
}
