// DocumentSchemePrinter: the program's printing object (SchemePrinting) as the windows use it
// (SchemePrinter). A summary page lists the formats of the main window's document, built from its
// panels with the totals the user entered, and shows its width of cut; this object builds them
// for each job, so the windows that print need not know the document. The summary of the main
// scheme shows the job's lower bound when the main window has it (MainWindow::MainSchemeBound).
#pragma once

#include <optional>

#include "search/optimizer/LowerBound.h"
#include "ui/common/SchemePrinter.h"

class SchemePrinting;
class MainWindow;

class DocumentSchemePrinter : public SchemePrinter {
 public:
  // Both are borrowed and must outlive this object.
  DocumentSchemePrinter(SchemePrinting& printing, MainWindow& main_window)
      : printing_(printing), main_window_(main_window) {}

  bool BeginPrinting() override;
  void EndPrinting() override;
  void PrintScheme(const ShortSchemeDescription& scheme) override;
  void PrintSchemeSummary(const ShortSchemeDescription& scheme) override;
  void PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number, bool omit_count) override;

 private:
  // The main window's bound when scheme is the main scheme; none for any other scheme.
  std::optional<LowerBound> BoundOf(const ShortSchemeDescription& scheme);

  SchemePrinting& printing_;
  MainWindow& main_window_;
};
