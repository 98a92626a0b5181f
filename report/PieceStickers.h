// PieceStickers: what the stickers of a scheme say, one sticker per physical piece in cutting
// order: the sheet entries in the order they print, each entry as often as boards are cut to it
// (its count), and on each board its pieces in the order the tree is cut. The sticker printout
// turns them into lines of text (report/StickerText.h) and draws them on the sticker paper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FormatRectangle.h"
#include "engine/ShortSchemeDescription.h"

// How the piece lies to the grain of the stock, taken to run along the sheet's width.
enum class StickerGrain {
  MayTurn,      // the piece may be turned: the grain does not matter
  AlongWidth,   // may not be turned, placed as ordered: the grain runs along its width
  AlongHeight,  // may not be turned but was placed turned (by hand): the grain runs along its height
};

struct PieceSticker {
  // The piece's label, empty for none.
  std::string Label;
  // The piece as it was ordered (its format's width and height), not as it lies on the sheet.
  FormatRectangle Size;
  // The job the piece belongs to: the scheme file's name.
  std::string Job;
  // The sheet entry's 1-based place in the scheme, the number its printed pages show.
  std::int32_t Sheet = 0;
  // Which of the entry's boards (1-based) and how many are cut to it.
  std::int32_t Board = 1;
  std::int32_t Boards = 1;
  // The number of the cut that frees the piece on the printed sheet page; 0 for none (see
  // SheetPieceCut in report/CutList.h).
  std::int32_t FreeingCut = 0;
  StickerGrain Grain = StickerGrain::MayTurn;

  bool operator==(const PieceSticker&) const = default;
};

// The stickers of scheme in cutting order, each naming job. An entry with a count below 1 has
// no boards and gives no sticker. REQUIRES: every reference in scheme names a live format source.
std::vector<PieceSticker> SchemeStickers(const ShortSchemeDescription& scheme, const std::string& job);
