/*
 * Judges a sheet's cut stages and waste strips against the saw rules; a rule left at its
 * unlimited, any or zero setting passes everything.
 */
#include "engine/SawRules.h"

bool IsValidStageLimit(std::int32_t stages) {
  return stages == SawRules::kUnlimitedStages ||
         (stages >= SawRules::kFewestStages && stages <= SawRules::kMostStages);
}

bool FirstStageAllowed(const SawRules& rules, StageDirection direction, const FormatRectangle& sheet) {
  if (rules.FirstCut == FirstCutSide::Any || direction == StageDirection::None) return true;
  const SheetSide side = CutsAlong(direction, sheet);
  if (side == SheetSide::Both) return true;
  return side == (rules.FirstCut == FirstCutSide::Length ? SheetSide::Length : SheetSide::Width);
}

bool KeepsStageRules(const SawRules& rules, const CutStages& stages, const FormatRectangle& sheet) {
  if (rules.Stages != SawRules::kUnlimitedStages) {
    const std::int32_t needed = rules.TrimCutAllowed ? stages.StagesTrimFree : stages.Stages;
    if (needed > rules.Stages) return false;
  }
  return FirstStageAllowed(rules, stages.FirstStage, sheet);
}

bool KeepsMinWasteStrip(const SawRules& rules, std::int64_t strip) {
  // A strip of 0 leaves no waste and passes; with a minimum of 10, a strip of 10 passes while 9
  // and -2 (the cut runs past the edge) fail.
  return rules.MinWasteStrip <= 0 || strip == 0 || strip >= rules.MinWasteStrip;
}
