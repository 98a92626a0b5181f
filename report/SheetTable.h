// SheetTable: the small table printed beside the drawing of one sheet: the stock format with the
// number of sheets, the size the pieces take up, each piece format with how many are cut, and the
// off-cuts. Also the sheet as the printout rebuilds it, with or without its count.
#pragma once

#include <memory>
#include <vector>

#include "engine/Paper.h"
#include "engine/ShortPaperDescription.h"
#include "engine/UsableOffcuts.h"
#include "report/StringTable.h"

// The paper of description as it is printed. With omit_count it stands for one sheet (Count 1),
// so that piece counts refer to one sheet; this is how single sheets found in sheet mode, whose
// count means nothing, are printed. REQUIRES: as Paper::Rebuild.
std::unique_ptr<Paper> PrintedPaper(const ShortPaperDescription& description, bool omit_count);

// Three columns, every cell left-aligned, over the statistics of paper alone:
//
//   Input format:  | 2500 X 1250 | 3       <- the paper's Count; empty with omit_count
//   Used format:   | 2400 X 1200 |
//                  |             |         <- empty row
//   Output format: | 600 X 400 Door | 12   <- one row per piece format on the sheet (its label
//                  |             |            after the size), in the
//                  | 800 X 300   | 6          order the pieces first occur in the cut tree,
//                  |             |            with the pieces cut (on every copy of the sheet)
//                  |             |         <- only with usable off-cuts: an empty row,
//   Usable off-cuts: | 696 X 500 | 2         <- then one row per size with the off-cuts of
//                  | 300 X 92    | 2            every copy of the sheet (of one with omit_count)
//                  |             |
//   Off-cuts:      | 12,5%       |
//
// With no pieces the "Output format" row is the empty row. A paper without an input format (its
// stock panel is gone) shows an empty size and no figures. Labels are translated.
//
// A sheet of many piece formats would run its table off the page: with max_piece_rows above 0,
// the piece rows go on in further pairs of columns to the right, max_piece_rows to a pair, and
// the rows below them follow the first pair's last row.
// offcuts: the sheet's usable off-cuts (CountOffcutSizes of one sheet), listed between the piece
// rows and the tail, so that on paper they go on with the piece rows.
StringTable SheetTable(const Paper& paper, bool omit_count, std::int32_t max_piece_rows = 0,
                       const std::vector<OffcutCount>& offcuts = {});
