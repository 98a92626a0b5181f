// Fuzz target of the CSV import: any text is parsed as a table and imported both as stock and as
// pieces. A refusal must be a DataError that names the file first ("f.csv:LINE: ..."); a format
// that is imported must satisfy the value rule (sizes above 0, edge trim at least 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/csv/CsvTable.h"
#include "document/csv/FormatImport.h"
#include "engine/DataError.h"
#include "engine/ValueRules.h"

namespace {

constexpr const char* kFileName = "f.csv";

void RequireNamedError(const DataError& error) {
  if (std::string(error.what()).rfind(std::string(kFileName) + ":", 0) != 0) std::abort();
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
  try {
    for (const OutFormat& piece : ImportPieces(table)) RequireAllowedSize(piece.Rect);
  } catch (const DataError& error) {
    RequireNamedError(error);
  }
  return 0;
}
