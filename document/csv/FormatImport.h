// Import of stock sheets and pieces from CSV files, for the command-line tool and the windows.
//
// Stock columns: width, height, quantity, and optionally edge_trim (default 0) and selected
// (default yes). Piece columns: width, height, quantity, and optionally min and max (default: the
// quantity), rotatable (default yes), selected (default yes) and label (also spelt name; default
// none; within the rules of engine/PieceLabel.h). Columns may come in any order; other columns (a
// material, a note) are ignored, but a column the import reads may be named only
// once. Booleans read 1/0, yes/no, true/false in any letter case. Numbers are strict: an optional
// sign, then digits only, by the rule of every door (WholeNumberFromText of engine/NumberTexts.h).
// Sizes and the edge trim follow the rule of ValueRules (sizes above 0, the edge trim at least 0);
// quantities take any whole number. A label is taken as its field holds it (blanks inside quotes
// included), less the apostrophe an export puts before one that looks like a formula
// (document/csv/FormulaGuard.h). Messages quote a field through engine/QuotedText.h: escaped and
// cut to a readable length.
#pragma once

#include <string>
#include <vector>

#include "document/csv/CsvTable.h"
#include "engine/GeneralFormat.h"

// Formats in file order, without a source. Throws DataError "FILE:LINE: column NAME: ..." for the
// first bad value, or for a missing or repeated column (naming the header's line).
std::vector<InFormat> ImportStock(const CsvTable& table);
std::vector<OutFormat> ImportPieces(const CsvTable& table);
