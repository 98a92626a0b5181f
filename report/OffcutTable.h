// OffcutTable: the usable off-cuts of a scheme as plain rows of texts, the same in the information
// window's "Usable off-cuts" table and in `trimora-cli info`.
#pragma once

#include <cstdint>

#include "engine/FormatRectangle.h"
#include "engine/Scheme.h"
#include "report/StatisticsTables.h"

// Cells per row of the table.
inline constexpr std::size_t kOffcutColumns = 4;

// Columns "Sheet", "Usable off-cut", "Per sheet", "Quantity" (translated). One row per sheet and
// off-cut size, sheets in scheme order, sizes in the cut order of the first off-cut of each
// (FindUsableOffcuts with cut_width): the sheet's 1-based number in the scheme (the numbering of
// the cut list and the printed pages), the size, how many one sheet leaves, and how many all its
// copies leave (a count below 0 counting 0). Then a row per size over the whole scheme: "Total",
// the size, an empty cell, the quantity. Only the header row when there are none or the setting
// is off.
TextTable UsableOffcutsTable(const Scheme& scheme, const FormatRectangle& minimum, std::int32_t cut_width);
