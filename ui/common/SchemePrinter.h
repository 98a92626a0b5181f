// SchemePrinter: the printing object as the windows use it. The program has one, made by the main
// window when a printer exists; every window's "Print" command is disabled while it has none. Each
// print command calls BeginPrinting first (the print dialog), does nothing more when it answers
// false, prints, and ends with EndPrinting. The scheme printing of the printing layer implements it;
// tests give the windows a recording one.
#pragma once

#include <cstdint>

#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"

class SchemePrinter {
 public:
  virtual ~SchemePrinter() = default;

  // Shows the print dialog; when the user accepts, starts a print job. Answers whether a job runs.
  virtual bool BeginPrinting() = 0;
  // Ends the job started by BeginPrinting, if any.
  virtual void EndPrinting() = 0;
  // A summary page, then one page per sheet entry. The references of scheme name live sources.
  virtual void PrintScheme(const ShortSchemeDescription& scheme) = 0;
  // The summary page alone.
  virtual void PrintSchemeSummary(const ShortSchemeDescription& scheme) = 0;
  // One sheet from the current page on (a long cut list goes on on further pages, headed with
  // sheet_number, the sheet's 1-based place in its scheme). With omit_count the page shows no sheet
  // count and its piece counts are those of one sheet (sheets found in sheet mode have count 0).
  virtual void PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number, bool omit_count) = 0;
};
