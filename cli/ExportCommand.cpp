// export: the stock and piece lists of a scheme file as CSV files that `import` (and the window's
// Import parts list) reads back; the quantities written are the totals the user entered.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "document/csv/FormatExport.h"
#include "engine/DataError.h"
#include "engine/FileBytes.h"

namespace {

void WriteCsv(const std::string& path, const std::string& text) {
  try {
    WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
  } catch (const std::exception&) {
    throw DataError("Can't open file for writing \"" + path + "\"");
  }
}

}  // namespace

int RunExport(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line =
      CommandLine::Parse(arguments, {.value_options = {"--stock", "--pieces"}, .flags = {}, .positional_count = 1});
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  std::vector<InFormat> stock;
  for (const auto& model : document.Inputs()) stock.push_back(static_cast<const InFormat&>(*model->CreateFormat(true)));
  std::vector<OutFormat> pieces;
  for (const auto& model : document.Outputs()) {
    pieces.push_back(static_cast<const OutFormat&>(*model->CreateFormat(true)));
  }
  const std::string stock_path = line.Required("--stock");
  const std::string pieces_path = line.Required("--pieces");
  WriteCsv(stock_path, ExportStockCsv(stock));
  WriteCsv(pieces_path, ExportPiecesCsv(pieces));
  out << "Wrote " << stock_path << ": " << stock.size() << " stock formats, " << pieces_path << ": " << pieces.size()
      << " piece formats\n";
  return kExitSuccess;
}
