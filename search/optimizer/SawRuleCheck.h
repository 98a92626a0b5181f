// SawRuleCheck: the saw's rules (engine/SawRules.h) as the sheet packer meets them, one rest at a
// time. Each rest carries the stage open on its material (RestStage); a split around a piece gives
// each cut its stage as docs/cut-stages.md counts it (the first cut against the rest's open stage,
// the second against the first's when made) and answers whether the cuts keep the rules:
// - no cut past the last stage, except, when trim cuts are allowed, a cut one stage past it whose
//   remainder then stays waste (RestStage::WasteOnly);
// - the usable area's first cut runs along the side of the sheet the rules ask for;
// - no made cut leaves a remainder narrower than the least waste strip (0 wide excepted). This is
//   asked of every remainder, not only of those that end as waste: a remainder that narrow could
//   only take a piece exactly as wide as itself, and is given up for the sake of a simple rule.
// A tree whose every split keeps the rules keeps them as a whole: a rest left empty is always
// allowed, since its own cut was checked when it was made.
#pragma once

#include <cstdint>

#include "engine/SawRules.h"
#include "search/optimizer/CutPlan.h"

class SawRuleCheck {
 public:
  SawRuleCheck(const SawRules& rules, std::int64_t cut_width);

  // Whether the rules ask for anything; a packer that sees false plans as without rules.
  bool Active() const { return active_; }
  // Whether the number of stages is limited.
  bool LimitsStages() const { return rules_.Stages != SawRules::kUnlimitedStages; }
  // The usable area of the sheet planned next, width x height: which way its first stage may run.
  void SetSheet(std::int64_t width, std::int64_t height);
  // As SplitRestAround for a rest whose open stage is open, giving the remainders their stages;
  // answers whether the cuts keep the rules.
  bool Split(const RestStage& open, std::int64_t width, std::int64_t height, std::int64_t piece_width,
             std::int64_t piece_height, bool vertical_first, RestSplit& split) const;

 private:
  // One made cut on material open, with a remainder strip wide beyond it (across the cut):
  // beyond gets the cut's stage; answers whether the cut keeps the rules.
  bool Cut(bool vertical, const RestStage& open, std::int64_t strip, RestStage& beyond) const;

  SawRules rules_;
  std::int64_t cut_width_;
  bool active_;
  // The last stage the saw cuts; beyond any stage counted when unlimited.
  std::int32_t last_stage_;
  bool vertical_first_allowed_ = true;
  bool horizontal_first_allowed_ = true;
};
