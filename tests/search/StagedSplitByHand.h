// The stages of one split as docs/cut-stages.md words them, written out by hand for the exhaustive
// searches of the tests (independent of SawRuleCheck and the table): the first cut of a sheet is
// stage 1 and runs along the side the rules ask for; a cut parallel to the material's open stage
// belongs to it, one across it opens the next; a cut made only where the rest reaches past the
// piece; a cut past the limit only as a trim cut (one stage past it, with nothing but waste beyond)
// when trim cuts are allowed. The least waste strip is not looked at.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/CutStages.h"
#include "engine/FormatRectangle.h"
#include "engine/SawRules.h"

struct OpenStageByHand {
  std::int32_t Stage = 0;  // 0: the usable area of a sheet of the rest's very size
  bool Vertical = false;
};

struct StagedSplitByHand {
  bool Keeps = true;
  // The open stage each remainder starts with, and whether it must stay waste.
  OpenStageByHand Side, Lower;
  bool SideWaste = false, LowerWaste = false;
};

// The split of a rest width x height around a piece of placed size w x h, cut in the order
// vertical_first says, on material whose open stage is open.
inline StagedSplitByHand SplitByHand(const SawRules& rules, OpenStageByHand open, std::int64_t width,
                                     std::int64_t height, std::int64_t w, std::int64_t h, bool vertical_first) {
  const FormatRectangle sheet(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  const bool limited = rules.Stages != SawRules::kUnlimitedStages;
  std::int32_t allowed = std::numeric_limits<std::int32_t>::max();
  if (limited) allowed = rules.TrimCutAllowed ? rules.Stages + 1 : rules.Stages;
  StagedSplitByHand result;
  OpenStageByHand remainder[2] = {open, open};
  bool waste[2] = {false, false};
  for (const int cut : {0, 1}) {
    const bool cut_vertical = cut == 0 ? vertical_first : !vertical_first;
    const bool made = cut_vertical ? width > w : height > h;
    if (made) {
      std::int32_t stage = 1;
      if (open.Stage == 0) {
        result.Keeps = result.Keeps &&
                       FirstStageAllowed(rules, cut_vertical ? StageDirection::Vertical : StageDirection::Horizontal,
                                         sheet);
      } else {
        stage = cut_vertical == open.Vertical ? open.Stage : open.Stage + 1;
      }
      result.Keeps = result.Keeps && stage <= allowed;
      waste[cut] = limited && stage > rules.Stages;
      open = {stage, cut_vertical};
    }
    remainder[cut] = open;
  }
  // The first cut's remainder is the side rest when the vertical cut comes first.
  const int side = vertical_first ? 0 : 1;
  result.Side = remainder[side];
  result.SideWaste = waste[side];
  result.Lower = remainder[1 - side];
  result.LowerWaste = waste[1 - side];
  return result;
}
