#include "document/csv/FormatExport.h"

#include "document/csv/FormulaGuard.h"

namespace {

const char* YesNoField(bool value) {
  return value ? "yes" : "no";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// text as one CSV field: quoted when a separator or a quote would otherwise split or end it, or
// when the reader would trim blanks at its ends.
std::string CsvField(const std::string& text) {
  const bool blank_ends = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  if (!blank_ends && text.find_first_of(",;\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Join(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& field : fields) {
    if (!line.empty()) line += ',';
    line += field;
  }
  return line + "\n";
}

}  // namespace

std::string ExportStockCsv(const std::vector<InFormat>& stock) {
  std::string text = "width,height,quantity,edge_trim,selected\n";
  for (const InFormat& sheet : stock) {
    text += Join({std::to_string(sheet.Rect.Width), std::to_string(sheet.Rect.Height),
                  std::to_string(sheet.Quantity), std::to_string(sheet.EdgeTrim), YesNoField(sheet.Selected)});
  }
  return text;
}

std::string ExportPiecesCsv(const std::vector<OutFormat>& pieces) {
  std::string text = "width,height,quantity,min,max,rotatable,selected,label\n";
  for (const OutFormat& piece : pieces) {
    text += Join({std::to_string(piece.Rect.Width), std::to_string(piece.Rect.Height),
                  std::to_string(piece.Quantity), std::to_string(piece.MinQuantity),
                  std::to_string(piece.MaxQuantity), YesNoField(piece.Rotatable), YesNoField(piece.Selected),
                  CsvField(GuardedLabel(piece.Label))});
  }
  return text;
}
