// StatisticsTables: the two tables in which the information window and the printout lay out the
// statistics of a scheme, as plain rows of texts. Each table has a header row, one row per format
// of the document's list in list order, and an area row; all rows have 5 cells. Where a format is
// not used, the cells that describe its use are left empty: the window and the printout each put
// their own filler there.
#pragma once

#include <string>
#include <vector>

#include "engine/FormatVector.h"
#include "report/FormatStatistics.h"

// Rows of cells, the header row first.
using TextTable = std::vector<std::vector<std::string>>;

// Cells per row of both tables.
inline constexpr std::size_t kStatisticsColumns = 5;

// Columns "Input format", "Quantity", "Used quantity", "Used format", "Off-cuts" (translated).
// A format row: the sheet size, its quantity, then (only when the used quantity is not 0) the used
// quantity, the used format (or "Pieces do not fit: n" when some of its sheets hold pieces that do
// not fit) and the off-cuts range ("—" then). The area row: "Area", the total area of the
// formats, the area of the sheets used.
// inputs: InFormat objects built with the totals; the record of each is statistics[its Source]
// (start values when absent).
TextTable InputStatisticsTable(const FormatVector& inputs, const InFormatInfoMap& statistics);

// Columns "Output format", "Rotate", "Quantity", "Cut quantity", "Off-cuts" (translated).
// A format row: the piece size, "yes" or "no" (translated), the quantity text, then (only when
// pieces of it lie on the sheets) the cut quantity with the pieces not cut (CutQuantityText) and the
// off-cuts range ("—" when a sheet with pieces that do not fit holds it). The area row counts the
// pieces cut. The area row: "Area", an empty
// cell, the total area by the normal quantities, the area of the pieces cut.
// outputs: OutFormat objects built with the totals; records as for the input table.
TextTable OutputStatisticsTable(const FormatVector& outputs, const OutFormatInfoMap& statistics);
