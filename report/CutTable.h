// CutTable: the cut list of one sheet as the printed pages and the information window show it: a
// line with the sheet's totals and a table of the cuts, numbered in the order they are made; the
// same numbers stand on the printed drawing.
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
// Numbers and lengths are right-aligned, the rest left-aligned; texts are translated. The printout
// lays long lists out in groups of rows, each under the header row.
StringTable CutTable(const std::vector<SheetCut>& cuts);
