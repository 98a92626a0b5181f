// LowerBoundLines: the proven lower bound of a job (search/optimizer/LowerBound.h) as the optimize
// and info commands print it beside a plan:
//   Lower bound: 9 sheets                      (one stock size)
//   Lower bound: stock area 13828125           (several sizes)
//   Lower bound: 0,55% off-cuts                (when no extra pieces can lower the off-cuts)
//   Proven optimal                             (the plan is complete and meets the bound)
// "(area bound)" follows a bound that is the area bound alone, "(relaxation not converged)" one
// whose relaxation ran out of time; both are proven all the same. The texts are
// report/LowerBoundText's, in the chosen language.
#pragma once

#include <chrono>
#include <ostream>

#include "engine/Scheme.h"
#include "search/optimizer/LowerBound.h"

// How long the commands let the bound's relaxation run.
inline constexpr std::chrono::milliseconds kLowerBoundTimeCap{2000};

// Writes the lines of bound; plan is the scheme to measure against it, complete when it cuts every
// required piece.
void WriteLowerBound(std::ostream& out, const LowerBound& bound, const Scheme& plan, bool complete);
