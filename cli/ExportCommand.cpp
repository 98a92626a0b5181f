// export: the stock and piece lists of a scheme file as CSV files that `import` (and the window's
// Import parts list) reads back; the quantities written are the totals the user entered. Both
// lists are written or neither: each is written in full beside its target before either replaces
// anything (engine/FileBytes.h, WriteFilesTogether).
#include <filesystem>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "document/csv/FormatExport.h"
#include "engine/FileBytes.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Whether two paths name the same file, links and "." or ".." parts followed.
bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  const std::filesystem::path one = std::filesystem::weakly_canonical(first, error);
  if (error) return first == second;
  const std::filesystem::path other = std::filesystem::weakly_canonical(second, error);
  if (error) return first == second;
  return one == other;
}

}  // namespace

int RunExport(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line =
      CommandLine::Parse(arguments, {.value_options = {"--stock", "--pieces"}, .flags = {}, .positional_count = 1});
  const std::string stock_path = line.Required("--stock");
  const std::string pieces_path = line.Required("--pieces");
  if (SameFile(stock_path, pieces_path)) throw UsageError("--stock and --pieces name the same file");
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  std::vector<InFormat> stock;
  for (const auto& model : document.Inputs()) stock.push_back(static_cast<const InFormat&>(*model->CreateFormat(true)));
  std::vector<OutFormat> pieces;
  for (const auto& model : document.Outputs()) {
    pieces.push_back(static_cast<const OutFormat&>(*model->CreateFormat(true)));
  }
  WriteOutputFiles(
      {{stock_path, Bytes(ExportStockCsv(stock))}, {pieces_path, Bytes(ExportPiecesCsv(pieces))}});
  out << "Wrote " << stock_path << ": " << stock.size() << " stock formats, " << pieces_path << ": " << pieces.size()
      << " piece formats\n";
  return kExitSuccess;
}
