/*
 * Condenses a scheme into one plain record and words that record in the current language. The text
 * functions read nothing but the figures passed in, so they need no live scheme.
 */
#include "engine/SchemeFigures.h"

#include <algorithm>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "engine/UnfitPieces.h"

SchemeFigures FiguresOf(const Scheme& scheme) {
  SchemeFigures figures;
  figures.Patterns = scheme.Papers.size();
  for (const std::unique_ptr<Paper>& paper : scheme.Papers) {
    // Counts of 3, -1 and 2 give 5 boards, not 4.
    figures.Boards += std::max(0, paper->Count);
    figures.UnfitPieces += CountUnfitPieces(*paper);
  }
  // Divides the scheme's stored area sums, so Recompute must have run after the last change to the
  // papers; the other figures are read from the papers directly.
  figures.FillRatio = scheme.FillRatio();
  return figures;
}

std::string SheetCountsText(const SchemeFigures& figures) {
  return Translate("Quantity of Sheets") + ": " + std::to_string(figures.Patterns) + "; " +
         Translate("Boards to cut") + ": " + std::to_string(figures.Boards);
}

std::string SchemeFiguresText(const SchemeFigures& figures) {
  return Translate("Quantity of Sheets") + ": " + std::to_string(figures.Patterns) + "\n" + Translate("Boards to cut") +
         ": " + std::to_string(figures.Boards) + "\n" + Translate("Off-cuts") + ": " +
         OffcutsFigureText(figures.FillRatio, figures.UnfitPieces);
}

std::string OffcutsFigureText(long double fill_ratio, std::int64_t unfit_pieces) {
  if (unfit_pieces > 0)
    return std::string(kNoFigureText) + " (" + Translate("Pieces do not fit") + ": " + std::to_string(unfit_pieces) +
           ")";
  return OffcutsPercentText(fill_ratio) + "%";
}
