/*
 * Rebuilds each scheme entry as a paper, plans its cuts once and repeats that plan for every
 * board, so the boards of one entry differ only in their number.
 */
#include "report/PieceStickers.h"

#include <memory>

#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "report/CutList.h"
#include "report/SheetTable.h"

namespace {

StickerGrain GrainOf(const PaperRest& rest) {
  // Tested first: a piece that may turn gives MayTurn even when it lies rotated.
  if (rest.Piece->Rotatable) return StickerGrain::MayTurn;
  return rest.Rotated ? StickerGrain::AlongHeight : StickerGrain::AlongWidth;
}

}  // namespace

std::vector<PieceSticker> SchemeStickers(const ShortSchemeDescription& scheme, const std::string& job) {
  std::vector<PieceSticker> stickers;
  std::int32_t sheet = 0;
  for (const ShortPaperDescription& description : scheme) {
    // Entries without boards are counted too: counts 2, 0, 1 give sheets 1 and 3.
    ++sheet;
    // The paper as its printed page shows it, so that the cut numbers are the page's.
    const std::unique_ptr<Paper> paper = PrintedPaper(description, false);
    const SheetCutPlan plan = PlanSheetCuts(*paper);
    for (std::int32_t board = 1; board <= paper->Count; ++board) {
      for (const SheetPieceCut& piece : plan.Pieces) {
        const PaperRest& rest = *piece.Rest;
        stickers.push_back({rest.Piece->Label, rest.Piece->Rect, job, sheet, board, paper->Count,
                            piece.FreeingCut, GrainOf(rest)});
      }
    }
  }
  return stickers;
}
