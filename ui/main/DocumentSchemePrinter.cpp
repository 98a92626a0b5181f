/*
 * Forwards each print call to the printing object, adding what the main window holds at that
 * moment. Both scheme calls build fresh formats from the panels and pass them on in a
 * PrintedDocument with the job's settings and bound. Nothing is cached here, so a panel edited
 * between two calls shows in the second.
 */
#include "ui/main/DocumentSchemePrinter.h"

#include "document/OwnedFormatVector.h"
#include "report/PrintedDocument.h"
#include "report/printing/SchemePrinting.h"
#include "ui/formats/FormatPanel.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/MainWindow.h"

namespace {

// The document's formats with their totals, owned for the length of one printout.
struct DocumentFormats {
  OwnedFormatVector Inputs;
  OwnedFormatVector Outputs;

  explicit DocumentFormats(MainWindow& main_window) {
    for (const FormatPanel* panel : main_window.InputPanels()) Inputs.Add(panel->CreateFormat(true));
    for (const FormatPanel* panel : main_window.OutputPanels()) Outputs.Add(panel->CreateFormat(true));
  }
};

}  // namespace

bool DocumentSchemePrinter::BeginPrinting() { return printing_.BeginPrinting(); }

void DocumentSchemePrinter::EndPrinting() { printing_.EndPrinting(); }

std::optional<LowerBound> DocumentSchemePrinter::BoundOf(const ShortSchemeDescription& scheme) {
  // Compared by layout, not identity: a separate description with the main scheme's layout gets
  // the bound too.
  return SameLayout(scheme, main_window_.DescribeMainScheme()) ? main_window_.MainSchemeBound() : std::nullopt;
}

void DocumentSchemePrinter::PrintScheme(const ShortSchemeDescription& scheme) {
  // A named local, so the formats it owns stay alive until the print call below has returned.
  const DocumentFormats formats(main_window_);
  printing_.PrintScheme(scheme,
                        PrintedDocument{formats.Inputs.Formats(), formats.Outputs.Formats(),
                                        main_window_.CutWidth().Value(), main_window_.KeepOffcutsFrom(),
                                        main_window_.JobSawRules(), BoundOf(scheme)});
}

void DocumentSchemePrinter::PrintSchemeSummary(const ShortSchemeDescription& scheme) {
  const DocumentFormats formats(main_window_);
  printing_.PrintSchemeSummary(
      scheme, PrintedDocument{formats.Inputs.Formats(), formats.Outputs.Formats(),
                              main_window_.CutWidth().Value(), main_window_.KeepOffcutsFrom(),
                              main_window_.JobSawRules(), BoundOf(scheme)});
}

void DocumentSchemePrinter::PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number,
                                           bool omit_count) {
  // PrintSheetPage takes no PrintedDocument, so the offcut limit and saw rules must be set on the
  // printing object first, or the page would use whatever it held before.
  printing_.SetKeepOffcutsFrom(main_window_.KeepOffcutsFrom());
  printing_.SetSawRules(main_window_.JobSawRules());
  printing_.PrintSheetPage(sheet, sheet_number, omit_count);
}
