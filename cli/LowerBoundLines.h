// LowerBoundLines: the proven lower bound of a job (search/optimizer/LowerBound.h) as the optimize
// and info commands print it beside a plan:
//   Lower bound: 9 sheets                      (one stock size)
//   Lower bound: stock area 13828125           (several sizes)
//   Lower bound: 0,55% off-cuts                (when no extra pieces can lower the off-cuts)
//   Proven optimal                             (the plan is complete and meets the bound)
// "(area bound)" follows a bound that is the area bound alone, "(relaxation not converged)" one
// whose relaxation ran out of time; both are proven all the same.
#pragma once

#include <chrono>
#include <ostream>

#include "engine/FormatVector.h"
#include "engine/SawRules.h"
#include "engine/Scheme.h"
#include "engine/SchemeGenerationParams.h"

// How long the commands let the bound's relaxation run.
inline constexpr std::chrono::milliseconds kLowerBoundTimeCap{2000};

// Computes the bound of the job the formats make (as the optimizer reads them) and writes its
// lines; plan is the scheme to measure against it, complete when it cuts every required piece.
void WriteLowerBound(std::ostream& out, const FormatVector& inputs, const FormatVector& outputs,
                     const SchemeGenerationParams& params, std::int32_t cut_width, const SawRules& rules,
                     const Scheme& plan, bool complete);
