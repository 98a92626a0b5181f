// excesses: what is left after the main scheme, as a new scheme file with an empty main scheme;
// with --remnants WxH (or a document that keeps off-cuts) the usable off-cuts go back as remnants.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"

int RunExcesses(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line = CommandLine::Parse(
      arguments, {.value_options = {"-o", "--remnants"}, .flags = {}, .positional_count = 1});
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  const std::string output = line.Required("-o");
  if (const std::optional<FormatRectangle> minimum = line.Size("--remnants"))
    document.SetKeepOffcutsFrom(*minimum);
  SaveDocumentExcesses(document, output);
  out << "Wrote " << output << "\n";
  return kExitSuccess;
}
