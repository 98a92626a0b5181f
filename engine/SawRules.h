// SawRules: what the saw that cuts a job can do, as the optimizer must keep to it. Stages, trim
// cuts and the direction of the first stage are those of docs/cut-stages.md (engine/CutStages.h);
// the least waste strip keeps the saw from cutting slivers off a piece. The defaults ask for
// nothing: every cut tree of the program's family keeps them, and a plan under default rules is
// the plan of a run without rules.
#pragma once

#include <cstdint>

#include "engine/CutStages.h"
#include "engine/FormatRectangle.h"

// Which side of the sheet the cuts of the first stage run along (see CutsAlong).
enum class FirstCutSide {
  Any,     // either
  Length,  // along the longer side
  Width,   // along the shorter side
};

struct SawRules {
  // A limit of cut stages that means none.
  static constexpr std::int32_t kUnlimitedStages = 0;
  static constexpr std::int32_t kFewestStages = 2;
  static constexpr std::int32_t kMostStages = 4;

  // Stages the saw can cut, kFewestStages to kMostStages, or kUnlimitedStages.
  std::int32_t Stages = kUnlimitedStages;
  // The saw may take a piece off the waste around it after the last stage (a trim cut, which
  // does not count as a stage: CutStages::StagesTrimFree).
  bool TrimCutAllowed = true;
  FirstCutSide FirstCut = FirstCutSide::Any;
  // The narrowest strip of waste a cut may leave, in the job's units; 0 for no limit. A made cut
  // whose remainder is waste leaves either exactly nothing beyond the cut's width or at least this
  // much (see KeepsMinWasteStrip).
  // The edge trim of the sheet is not such a strip: it is cut as the stock says.
  std::int32_t MinWasteStrip = 0;

  bool IsDefault() const { return *this == SawRules{}; }
  bool operator==(const SawRules&) const = default;
};

// Whether a stage limit is one the rules may hold: unlimited or kFewestStages to kMostStages.
bool IsValidStageLimit(std::int32_t stages);

// Whether a sheet cut with stages keeps the stage limit of rules (with its trim cuts free when
// they are allowed) and runs its first stage along the side rules asks for. sheet is the stock's
// whole size; a sheet without cuts keeps every rule.
bool KeepsStageRules(const SawRules& rules, const CutStages& stages, const FormatRectangle& sheet);

// Whether the first stage may run in direction on sheet (its whole size, or its usable area: the
// edge trim never changes which side is longer). Every direction may on a square sheet.
bool FirstStageAllowed(const SawRules& rules, StageDirection direction, const FormatRectangle& sheet);

// Whether the waste beyond a made cut keeps the least waste strip of rules. strip is the width of
// that remainder across the cut, the cut's own width not in it: below 0 when the rest ends within
// the cut's width. With a least strip set, it must be 0 (the cut takes exactly what is left) or at
// least MinWasteStrip; a sliver narrower than the cut's width is refused too, since the saw would
// cut it with part of its blade.
bool KeepsMinWasteStrip(const SawRules& rules, std::int64_t strip);
