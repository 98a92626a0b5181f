// LowerBoundText: the one place that decides how the proven lower bound of a job
// (search/optimizer/LowerBound.h) reads beside a plan of that job. The command-line tool prints
// it as lines (LowerBoundLines); the generator's list, the information window and the printed
// summary show one short text (LowerBoundSummary):
//   Proven optimal                                     (the plan is complete and meets the bound)
//   Best possible: 18 sheets — this plan: 19           (one stock size)
//   Best possible: 12,5% off-cuts — this plan: 14,2%   (several sizes, no extras can come in)
//   Best possible: stock area 13828125 — this plan: 14000000
// A plan that leaves required pieces uncut is not compared ("Best possible: 18 sheets"). A bound
// that is the area bound alone says so; one whose relaxation ran out of time says that it is the
// weaker bound, proven all the same. All texts go through the language table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/Scheme.h"
#include "report/FormatStatistics.h"
#include "search/optimizer/LowerBound.h"
#include "search/optimizer/PackingInstance.h"

// The whole job of a document, with everything a plan of it may take: all of the stock, selected or
// not, the nonselected pieces and the extras up to the most of each piece, and no saw rules. The
// settings and rules a plan was made under only narrow what it can be, so the bound of this job
// (and its off-cuts bound, given only when no extras can come in) holds for every plan of the
// document. inputs and outputs: the formats with the totals the user entered.
PackingInstance WholeJobOf(const FormatVector& inputs, const FormatVector& outputs, std::int32_t cut_width);

// The stock a plan cuts: its sheets and their whole area (edge trims included), every copy counted.
struct PlanStock {
  std::int64_t Sheets = 0;
  std::int64_t Area = 0;
};
PlanStock StockOf(const Scheme& plan);

// Whether the plan meets the bound: as many sheets (one stock size) or as much stock area.
bool MeetsBound(const LowerBound& bound, const PlanStock& stock);

// Whether the statistics show every piece the optimizer counts as required (the selected pieces'
// normal quantities in outputs, OutFormat objects) cut.
bool CutsEveryRequiredPiece(const FormatVector& outputs, const OutFormatInfoMap& statistics);

// The command-line tool's lines, each without its line break: "Lower bound: 9 sheets",
// "Lower bound: stock area 13828125", "Lower bound: 0,55% off-cuts", "Proven optimal",
// "Lower bound: none"; "(area bound)" or "(relaxation not converged)" after the first.
// complete: the plan cuts every required piece.
std::vector<std::string> LowerBoundLines(const LowerBound& bound, const Scheme& plan, bool complete);

// The windows' and the printout's text; empty when there is no bound (Kind::None).
std::string LowerBoundSummary(const LowerBound& bound, const Scheme& plan, bool complete);
