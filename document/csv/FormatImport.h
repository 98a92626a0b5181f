// Import of stock sheets and pieces from CSV files, for the command-line tool and the windows.
//
// Stock columns: width, height, quantity, and optionally edge_trim (default 0), selected (default
// yes) and remnant (default no). Piece columns: width, height, quantity, and optionally min and max
// (default: the quantity), rotatable (default yes), selected (default yes) and label (default none;
// within the rules of engine/PieceLabel.h). Header names are matched in any letter case, and the
// names other programs write are understood too: qty, count, pieces or amount for quantity; length
// for height when the header also has a width; name or part for a piece's label. Columns may come
// in any order; other columns (a material, a note) are ignored, but each column the import reads
// may be given only once, under one name: two header names for one column are refused, naming
// both. Booleans read 1/0, yes/no, true/false in any letter case. Numbers are strict: an optional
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
// first bad value (NAME is the alias as the header spells it when the column was found under one),
// or for a missing or repeated column (naming the header's line): "FILE:1: the columns \"qty\"
// and \"quantity\" both give the quantity; keep one of them".
std::vector<InFormat> ImportStock(const CsvTable& table);
std::vector<OutFormat> ImportPieces(const CsvTable& table);
