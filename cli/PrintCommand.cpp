// print: the pages the program prints for the main scheme of a scheme file (a summary page and one
// page per sheet), written to a PDF file in the chosen language. Printing lives in the Qt layer;
// a tool built without Qt answers that it cannot print. The usable off-cuts are marked on the sheet
// pages when the job keeps them or --remnants WxH asks for them.
#include "cli/CommandLine.h"
#include "cli/Commands.h"

#ifdef TRIMORA_HAVE_PRINTING

#include "cli/DocumentFiles.h"
#include "cli/LanguageOption.h"
#include "cli/TotalFormats.h"
#include "report/printing/SchemePdf.h"

int RunPrint(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line = CommandLine::Parse(
      arguments, {.value_options = {"-o", "--lang", "--remnants"}, .flags = {}, .positional_count = 1});
  const std::string output = line.Required("-o");
  SetLanguageOption(line);
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  if (const std::optional<FormatRectangle> minimum = line.Size("--remnants"))
    document.SetKeepOffcutsFrom(*minimum);
  const TotalFormats formats(document);
  const PdfDocument pdf =
      PrintSchemeToPdf(document.DescribeMainScheme(),
                       {formats.inputs, formats.outputs, document.CutWidth(), document.KeepOffcutsFrom()});
  WriteOutputFile(output, pdf.Bytes);
  out << "Wrote " << output << ": " << pdf.PageCount << (pdf.PageCount == 1 ? " page" : " pages") << "\n";
  return kExitSuccess;
}

#else

int RunPrint(const Arguments&, std::ostream&, std::ostream& err) {
  err << "trimora-cli: print is not available: this trimora-cli was built without Qt 6, which printing "
         "needs\n";
  return kExitUsage;
}

#endif
