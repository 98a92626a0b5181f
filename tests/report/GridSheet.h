// Sheets of many equal pieces laid out in rows, for the tests of long cut lists and crowded
// drawings: each row is a band cut across the sheet, its pieces cut off one after the other.
#pragma once

#include <cstdint>

#include "engine/EngineTestSupport.h"
#include "engine/ShortPaperDescription.h"

// pieces copies of piece on stock in rows of columns, every rest cut across first:
//   +---+---+---+--
//   | 1 | 2 | 3 |      one horizontal cut under each row's first piece, through the rest of the
//   +---+---+---+--    sheet's width, then a vertical cut right of every piece of the row
//   | 4 | 5 |
//   +---+---+-----
// Built without recursion, so a single column makes a tree as deep as it has pieces.
// REQUIRES: columns >= 1; the sources outlive the description.
inline ShortPaperDescription GridSheet(const TestSource& stock, const TestSource& piece, std::int32_t columns,
                                       std::int32_t pieces, std::int32_t count = 1) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceTo<FormatSource>(&stock);
  sheet.Count = count;
  const OneCutDescription place(ReferenceTo<FormatSource>(&piece), false, false);
  for (std::int32_t first = 0; first < pieces; first += columns) {
    const std::int32_t in_row = pieces - first < columns ? pieces - first : columns;
    // The row's pieces, each in the side rest of the one before; then the last piece's side rest
    // and the lower rests of the pieces after the first, all empty. The first piece's lower rest
    // is the next row.
    for (std::int32_t i = 0; i < in_row; ++i) sheet.push_back(place);
    for (std::int32_t i = 0; i < in_row; ++i) sheet.push_back(OneCutDescription());
  }
  if (pieces > 0) sheet.push_back(OneCutDescription());
  return sheet;
}
