// SearchReadiness: what stops a search from ever finding anything, checked before it starts. The
// generator window asks it when "Generate Schemes" or "Generate Sheets" is pressed and shows its
// messages instead of starting a run that could only count iterations: no stock or no piece to
// cut, pieces that fit no sheet, or an off-cuts limit the job can provably never reach.
//
// The checks follow the engine's own rules: a stock sheet is drawn when it has quantity above 0
// and is selected (or the run allows nonselected ones); the first piece of every sheet is a
// selected piece with quantity above 0; a piece fits a sheet when it fits the sheet less its edge
// trim as it lies or, when it may be turned, turned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/GeneralFormat.h"

// The run as the window would start it.
struct SearchRunOptions {
  // Scheme mode draws from the input formats; sheet mode cuts only SheetFormat.
  bool SchemeMode = true;
  InFormat SheetFormat;
  bool UseNonselectedInputs = false;
  bool UseNonselectedOutputs = false;
  bool PostProcessing = false;
  // 1 - the maximal off-cuts; 0 accepts any result.
  long double MinFillRatio = 0;
};

struct SearchReadiness {
  // Scheme mode: no input format is selected (nor, when allowed, any nonselected one).
  bool NoSelectedInput = false;
  // Scheme mode: there are such formats, but none has quantity above 0.
  bool NoInputLeft = false;
  // No output format is selected.
  bool NoSelectedOutput = false;
  // Selected output formats exist, but none has quantity above 0.
  bool NoOutputLeft = false;
  // Selected output formats with quantity above 0 that fit no sheet the run may cut, in the
  // order of the output formats; they point into the vector that was checked.
  std::vector<const OutFormat*> UnfitPieces;
  // There are such pieces and every one of them is unfit: no sheet can get a first piece.
  bool NothingFits = false;
  // An upper bound of the fill ratio of every result the run can keep; 1 when no better bound is
  // known. The lowest off-cuts reachable are at least 1 - FillRatioBound.
  long double FillRatioBound = 1;
  // FillRatioBound is below the run's MinFillRatio: no result can ever be found.
  bool LimitUnreachable = false;

  // Nothing above stops the run. Unfit pieces alone do not: the others can still be cut.
  bool CanRun() const;
  // One message per finding, in the current language, in the order of the fields above: the
  // unfit pieces as "Output format 720 X 560 fits no selected input format", the bound as "The
  // off-cuts of this job cannot be lower than 39,93%".
  std::vector<std::string> Messages() const;
};

// Checks a run over inputs (InFormats) and outputs (OutFormats) built exactly as the run gets
// them: with the full or the remaining quantities, as the run is set. Reads the formats only.
SearchReadiness CheckSearchReadiness(const FormatVector& inputs, const FormatVector& outputs,
                                     const SearchRunOptions& options);

// Whether piece can lie on sheet: it fits the sheet less its edge trim as it lies, or turned
// when it may be turned. The test the engine makes at a sheet's root.
bool PieceFitsSheet(const OutFormat& piece, const InFormat& sheet);
