#include "engine/SawRuleBreaches.h"

#include "engine/CutStages.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"

namespace {

bool HoldsPiece(const std::unique_ptr<PaperRest>& rest) { return rest && rest->Piece != nullptr; }

// The made cuts of one rest whose waste beyond them is narrower than the rules allow. The cut
// right of the piece leaves the side remainder, the one below it the lower remainder, whichever
// order they are made in (FormatRectangle::Split).
std::int32_t NarrowStripsOf(const PaperRest& rest, const SawRules& rules, std::int32_t cut_width) {
  const FormatRectangle placed = rest.PlacedRect();
  std::int32_t narrow = 0;
  if (rest.Size.Width > placed.Width && !HoldsPiece(rest.SideRest) &&
      !KeepsMinWasteStrip(rules, std::int64_t{rest.Size.Width} - placed.Width - cut_width))
    ++narrow;
  if (rest.Size.Height > placed.Height && !HoldsPiece(rest.LowerRest) &&
      !KeepsMinWasteStrip(rules, std::int64_t{rest.Size.Height} - placed.Height - cut_width))
    ++narrow;
  return narrow;
}

}  // namespace

SawRuleBreaches FindSawRuleBreaches(const PaperRest* root, const FormatRectangle& sheet, const SawRules& rules,
                                    std::int32_t cut_width) {
  SawRuleBreaches breaches;
  if (rules.IsDefault() || root == nullptr) return breaches;
  const CutStages stages = CountCutStages(root);
  const std::int32_t needed = rules.TrimCutAllowed ? stages.StagesTrimFree : stages.Stages;
  if (rules.Stages != SawRules::kUnlimitedStages && needed > rules.Stages) breaches.Stages = needed;
  breaches.FirstCutSide = !FirstStageAllowed(rules, stages.FirstStage, sheet);
  if (rules.MinWasteStrip > 0) {
    WalkRests(*root, [&](const PaperRest& rest) {
      // As the stage count: a rest without a piece or without room is not cut.
      if (rest.Piece == nullptr || rest.Size.IsEmpty()) return false;
      breaches.NarrowWasteStrips += NarrowStripsOf(rest, rules, cut_width);
      return true;
    });
  }
  return breaches;
}

SawRuleBreaches FindSawRuleBreaches(const Paper& paper, const SawRules& rules, std::int32_t cut_width) {
  if (paper.Format == nullptr) return {};
  return FindSawRuleBreaches(paper.Root.get(), paper.Format->Rect, rules, cut_width);
}

SawRuleBreaches FindSawRuleBreaches(const ShortPaperDescription& sheet, const SawRules& rules,
                                    std::int32_t cut_width) {
  if (rules.IsDefault()) return {};
  Paper paper;
  paper.Rebuild(sheet);
  return FindSawRuleBreaches(paper, rules, cut_width);
}
