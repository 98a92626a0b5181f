// Export of stock sheets and pieces as CSV text, the other way of document/csv/FormatImport.h: a
// file written here imports back to the same formats. One header line, then one line per format,
// comma-separated, lines ending in "\n":
//
//   stock:  width,height,quantity,edge_trim,selected
//   pieces: width,height,quantity,min,max,rotatable,selected,label
//
// Booleans are written yes/no. A label that a spreadsheet would take for a formula gets an
// apostrophe in front (document/csv/FormulaGuard.h), which the import takes out again. A label is
// quoted when it holds a comma, a semicolon or a double quote (which is doubled) or has blanks at
// its ends, which the reader keeps only inside quotes.
#pragma once

#include <string>
#include <vector>

#include "engine/GeneralFormat.h"

std::string ExportStockCsv(const std::vector<InFormat>& stock);
std::string ExportPiecesCsv(const std::vector<OutFormat>& pieces);
