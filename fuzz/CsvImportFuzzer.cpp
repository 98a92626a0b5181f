// Fuzz target of the CSV import: any text is parsed as a table and imported both as stock and as
// pieces. A refusal must be a DataError that names the file first ("f.csv:LINE: ..."), holds no
// control character (fields are quoted escaped) and stays short (they are cut); a format that is
// imported must satisfy the value rule (sizes above 0, edge trim at least 0); imported pieces
// exported and imported again keep their labels exactly (the formula guard and the quoting of
// blanks undo themselves).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/csv/CsvTable.h"
#include "document/csv/FormatExport.h"
#include "document/csv/FormatImport.h"
#include "engine/DataError.h"
#include "engine/ValueRules.h"

namespace {

constexpr const char* kFileName = "f.csv";
// Far above any message with its quoted fields cut, far below the megabytes a field may hold.
constexpr std::size_t kMaxMessageBytes = 2000;

void RequireNamedError(const DataError& error) {
  const std::string message = error.what();
  if (message.rfind(std::string(kFileName) + ":", 0) != 0) std::abort();
  if (message.size() > kMaxMessageBytes) std::abort();
  for (const char c : message) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
}

void RequireAllowedSize(const FormatRectangle& rect) {
  if (!IsAllowedValue(ValueField::Width, rect.Width) || !IsAllowedValue(ValueField::Height, rect.Height))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CsvTable table;
  try {
    table = CsvTable::Parse(text, kFileName);
  } catch (const DataError& error) {
    RequireNamedError(error);
    return 0;
  }
  for (const CsvRow& row : table.Rows()) {
    if (row.fields.size() > table.Header().size()) std::abort();
  }
  try {
    for (const InFormat& sheet : ImportStock(table)) {
      RequireAllowedSize(sheet.Rect);
      if (!IsAllowedValue(ValueField::EdgeTrim, sheet.EdgeTrim)) std::abort();
    }
  } catch (const DataError& error) {
    RequireNamedError(error);
  }
  std::vector<OutFormat> pieces;
  try {
    pieces = ImportPieces(table);
    for (const OutFormat& piece : pieces) RequireAllowedSize(piece.Rect);
  } catch (const DataError& error) {
    RequireNamedError(error);
    return 0;
  }
  const std::vector<OutFormat> again = ImportPieces(CsvTable::Parse(ExportPiecesCsv(pieces), kFileName));
  if (again.size() != pieces.size()) std::abort();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (again[i].Label != pieces[i].Label || again[i].Rect != pieces[i].Rect) std::abort();
  }
  return 0;
}
