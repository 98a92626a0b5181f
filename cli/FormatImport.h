// Import of stock sheets and pieces from CSV files for the command-line tool.
//
// Stock columns: width, height, quantity, and optionally edge_trim (default 0) and selected
// (default yes). Piece columns: width, height, quantity, and optionally min and max (default: the
// quantity), rotatable (default yes) and selected (default yes). Columns may come in any order;
// other columns (a label, a material) are ignored. Booleans read 1/0, yes/no, true/false in any
// letter case. The values follow the rules of the format panels: sizes are whole numbers above 0,
// quantities any whole number, the edge trim a whole number of at least 0.
#pragma once

#include <string>
#include <vector>

#include "cli/CsvTable.h"
#include "engine/GeneralFormat.h"

// Formats in file order, without a source. Throws DataError "FILE:LINE: column NAME: ..." for the
// first bad value, or for a missing required column (naming line 1).
std::vector<InFormat> ImportStock(const CsvTable& table);
std::vector<OutFormat> ImportPieces(const CsvTable& table);
