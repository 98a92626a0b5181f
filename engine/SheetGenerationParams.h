// SheetGenerationParams: the settings of filling one sheet at random (Paper::Generate). Built by
// the generator window for a search run; never stored.
#pragma once

struct SheetGenerationParams {
  // A filled sheet is accepted when its fill ratio is at least this. In scheme generation it is
  // replaced by an adaptive threshold.
  long double MinFillRatio = 0;
  // Output formats that are not selected may fill rests other than the root (never the root: the
  // first piece of a sheet is always a selected format).
  bool UseNonselectedOutputs = false;
};
