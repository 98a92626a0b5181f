// excesses: what is left after the main scheme, as a new scheme file with an empty main scheme.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"

int RunExcesses(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line =
      CommandLine::Parse(arguments, {.value_options = {"-o"}, .flags = {}, .positional_count = 1});
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  const std::string output = line.Required("-o");
  SaveDocumentExcesses(document, output);
  out << "Wrote " << output << "\n";
  return kExitSuccess;
}
