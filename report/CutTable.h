// CutTable: the cut list of one sheet as the printed page shows it beside the drawing: a line with
// the sheet's totals and a table of the cuts, numbered in the order they are made; the same
// numbers stand on the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/CutList.h"
#include "report/StringTable.h"

// "Cuts: 4, cut length: 2780" in the current language (the key texts "Cuts" and "cut length").
std::string CutTotalsText(const CutTotals& totals);

// Four columns, a header row, then one row per cut:
//
//   No. | Direction  | Position | Length
//   1   | vertical   | 990      | 500     <- edge-trim cuts read "vertical, edge trim"
//   2   | horizontal | 300      | 990
//
// Numbers and lengths are right-aligned, the rest left-aligned; texts are translated. With
// max_rows above 0 the cut rows go on in further groups of four columns to the right, max_rows to
// a group, each group under a header row of its own; an empty column separates the groups.
StringTable CutTable(const std::vector<SheetCut>& cuts, std::int32_t max_rows = 0);
