// PrintedDocument: what the printed summary of a scheme needs of the document besides the scheme:
// the two format lists, built with the totals the user entered, the width of cut, the job's
// settings that the pages show and, when known, the job's lower bound. The windows
// build it from the main window's panels, the command-line tool from its document model; the
// printout only reads it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/FormatRectangle.h"
#include "engine/FormatVector.h"
#include "engine/SawRules.h"
#include "search/optimizer/LowerBound.h"

struct PrintedDocument {
  // The input formats in list order (InFormat objects); not owned.
  const FormatVector& Inputs;
  // The output formats in list order (OutFormat objects); not owned.
  const FormatVector& Outputs;
  // The width of cut shown on the summary page.
  std::int32_t CutWidth = 0;
  // The job's "Keep off-cuts from" setting: the sheet pages mark and list the usable off-cuts when
  // it is on (engine/UsableOffcuts.h).
  FormatRectangle KeepOffcutsFrom;
  // The job's saw rules: the summary counts the sheets that break them and each sheet's page says
  // which (report/SawRuleSheets.h).
  SawRules Rules;
  // The proven lower bound of the job the scheme belongs to, shown on the summary beside the
  // scheme's figures (report/LowerBoundText.h); none when the caller has none that holds for it.
  std::optional<LowerBound> Bound;
};
