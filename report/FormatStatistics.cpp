#include "report/FormatStatistics.h"

#include <algorithm>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "engine/UnfitPieces.h"

namespace {

// Every placed piece of the tree adds the sheet's count and fill ratio to its format's record.
// A rest without a piece ends its branch, as it does for the tree's area and records.
void CollectPieces(const PaperRest& root, std::int32_t count, long double fill_ratio, bool sheet_unfit,
                   OutFormatInfoMap& outputs) {
  WalkRests(root, [&](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    OutFormatInfo& record = outputs[rest.Piece->Source];
    (PieceFits(rest) ? record.CutQuantity : record.NotCutQuantity) += count;
    record.FillRatios.TakeIn(fill_ratio, sheet_unfit);
    return true;
  });
}

}  // namespace

void FillRatioRange::TakeIn(long double fill_ratio, bool sheet_unfit) {
  Min = std::min(Min, fill_ratio);
  Max = std::max(Max, fill_ratio);
  IncludesUnfitSheet = IncludesUnfitSheet || sheet_unfit;
}

std::string FillRatioRange::OffcutsText() const {
  if (IncludesUnfitSheet) return kNoFigureText;
  // The highest fill ratio leaves the fewest off-cuts, so it is written first.
  return OffcutsPercentText(Max) + " - " + OffcutsPercentText(Min) + "%";
}

std::string CutQuantityText(const OutFormatInfo& record) {
  std::string text = std::to_string(record.CutQuantity);
  if (record.NotCutQuantity != 0)
    text += " (" + Translate("not cut") + ": " + std::to_string(record.NotCutQuantity) + ")";
  return text;
}

void CollectStatistics(const Paper& paper, InFormatInfoMap& inputs, OutFormatInfoMap& outputs) {
  // A paper rebuilt from a sheet whose input panel is gone has no format and no tree; it belongs
  // to no input record.
  if (paper.Format == nullptr) return;
  const long double fill_ratio = paper.FillRatio();
  const std::int32_t unfit = CountUnfitPieces(paper);
  InFormatInfo& record = inputs[paper.Format->Source];
  record.UsedQuantity += paper.Count;
  record.FillRatios.TakeIn(fill_ratio, unfit > 0);
  if (!paper.Root) return;
  record.UnfitPieces += unfit;
  if (unfit == 0) record.UsedFormat.Extend(paper.UsedRect());
  CollectPieces(*paper.Root, paper.Count, fill_ratio, unfit > 0, outputs);
}

void CollectStatistics(const Scheme& scheme, InFormatInfoMap& inputs, OutFormatInfoMap& outputs) {
  for (const std::unique_ptr<Paper>& paper : scheme.Papers) CollectStatistics(*paper, inputs, outputs);
}
