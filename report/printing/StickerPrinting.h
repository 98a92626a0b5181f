// StickerPrinting: the piece stickers of a scheme printed on sheets of sticker paper: one sticker
// per physical piece in cutting order (report/PieceStickers.h), placed on the grid of a sticker
// layout (report/StickerLayout.h) across then down, as many pages as they need. Each sticker has
// its lines (report/StickerText.h) written from its top-left corner inside a small padding, in
// fonts in proportion to the sticker's height that shrink, down to a little over half, until every
// line fits whole; what does not fit even then loses words or is left out, never cut off. The target's paper must be the
// layout's paper, upright: the stickers stand at their places from the paper's edge, wherever the
// printer's unprintable border lies.
#pragma once

#include <QFont>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "report/PieceStickers.h"
#include "report/StickerLayout.h"
#include "report/printing/Printing.h"

class StickerPrinting : public Printing {
 public:
  StickerPrinting(std::unique_ptr<PrintTarget> target, AskUser ask_user);

  // Prints stickers on layout from the current page on, a new page after each full one.
  // REQUIRES: StickerLayoutError(layout) is empty.
  void PrintStickers(const std::vector<PieceSticker>& stickers, const StickerLayout& layout);

 private:
  // The rectangle on the page of a rectangle on the paper, in the device's pixels.
  QRect PagePixels(const StickerRect& rect);
  // Writes the lines of sticker into box (page pixels); outline draws the box's edge.
  void DrawSticker(const PieceSticker& sticker, const QRect& box, bool outline);
};
