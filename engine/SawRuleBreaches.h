// SawRuleBreaches: which of the job's saw rules (engine/SawRules.h) one sheet breaks. The optimizer
// keeps the rules, but the random search and hand edits of a sheet keep their freedom, so a sheet
// may need more stages than the saw cuts, start along the other side or leave a sliver of waste.
// Such a sheet is still a plan; the windows, the printout and `trimora-cli info` flag it.
//
// The stages are those of CountCutStages (docs/cut-stages.md), judged as KeepsStageRules judges
// them; a waste strip is judged by KeepsMinWasteStrip. Under default rules nothing is broken and
// nothing is counted.
#pragma once

#include <cstdint>

#include "engine/FormatRectangle.h"
#include "engine/SawRules.h"
#include "engine/ShortPaperDescription.h"

class Paper;
class PaperRest;

struct SawRuleBreaches {
  // The stages the sheet needs as the rules count them (trim cuts free when they are allowed),
  // when that is more than the rules' limit; 0 when it keeps the limit.
  std::int32_t Stages = 0;
  // The first stage runs along the side of the sheet the rules do not allow (FirstStageAllowed).
  bool FirstCutSide = false;
  // Made cuts whose waste beyond them is narrower than the rules' least waste strip.
  std::int32_t NarrowWasteStrips = 0;

  bool Any() const { return Stages > 0 || FirstCutSide || NarrowWasteStrips > 0; }
  bool operator==(const SawRuleBreaches&) const = default;
};

// The rules that the tree below root breaks. sheet is the stock's whole size (edge trim included),
// cut_width the width the tree was split with. A waste strip is the remainder beyond a made cut
// that holds no piece, measured across the cut without the cut's own width; the edge trim is no
// such strip. Rests of no area (pieces that do not fit) are not cut, as for the stages.
SawRuleBreaches FindSawRuleBreaches(const PaperRest* root, const FormatRectangle& sheet, const SawRules& rules,
                                    std::int32_t cut_width);
// The same for paper's tree and stock; nothing without a stock.
SawRuleBreaches FindSawRuleBreaches(const Paper& paper, const SawRules& rules, std::int32_t cut_width);
// The same for a stored sheet, rebuilt as Paper::Rebuild does (with the current cut width, which
// is cut_width wherever the program calls it). REQUIRES: as Paper::Rebuild.
SawRuleBreaches FindSawRuleBreaches(const ShortPaperDescription& sheet, const SawRules& rules,
                                    std::int32_t cut_width);
