// SchemeGenerationParams: the settings of building whole schemes at random (Scheme::RandomGenerate)
// for one search run. Built by the generator window; never stored.
#pragma once

#include "engine/SheetGenerationParams.h"

struct SchemeGenerationParams {
  // A scheme counts as found when its fill ratio is at least this (the search thread tests it);
  // it also sets the area limit at which generation stops without post-processing.
  long double MinFillRatio = 0;
  // Input formats that are not selected may be cut once no selected one is available.
  bool UseNonselectedInputs = false;
  // Run PostProcess after generation, and do not stop early on the area limit.
  bool PostProcessing = false;
  // Its UseNonselectedOutputs is used by every sheet; its MinFillRatio is not used by scheme
  // generation (sheets get the adaptive threshold).
  SheetGenerationParams Sheet;
};
