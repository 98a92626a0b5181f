// import: a new scheme file from CSV lists of stock sheets and pieces, with an empty main scheme.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "document/csv/CsvTable.h"
#include "document/csv/FormatImport.h"

int RunImport(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line =
      CommandLine::Parse(arguments, {.value_options = {"--stock", "--pieces", "--kerf", "-o"}, .flags = {}});
  const std::string output = line.Required("-o");
  const std::int32_t kerf = line.RuledValue("--kerf", 0, ValueField::CutWidth);
  // Both lists are read and checked before anything is written, so bad input leaves no file.
  const std::vector<InFormat> stock = ImportStock(CsvTable::Read(line.Required("--stock")));
  const std::vector<OutFormat> pieces = ImportPieces(CsvTable::Read(line.Required("--pieces")));

  SchemeDocument document;
  document.SetCutWidth(kerf);
  for (const InFormat& sheet : stock) document.AddInput().LoadFormat(sheet);
  for (const OutFormat& piece : pieces) document.AddOutput().LoadFormat(piece);
  SaveDocument(document, output);
  out << "Wrote " << output << ": " << stock.size() << " stock formats, " << pieces.size() << " piece formats\n";
  return kExitSuccess;
}
