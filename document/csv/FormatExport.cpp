#include "document/csv/FormatExport.h"

#include <algorithm>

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
  // The remnant column only when a sheet is a remnant, so that a list without remnants reads as it
  // always has.
  const bool remnants =
      std::any_of(stock.begin(), stock.end(), [](const InFormat& sheet) { return sheet.Remnant; });
  std::string text = remnants ? "width,height,quantity,edge_trim,selected,remnant\n"
                              : "width,height,quantity,edge_trim,selected\n";
  for (const InFormat& sheet : stock) {
    std::string line =
        Join({std::to_string(sheet.Rect.Width), std::to_string(sheet.Rect.Height),
              std::to_string(sheet.Quantity), std::to_string(sheet.EdgeTrim), YesNoField(sheet.Selected)});
    if (remnants) line.insert(line.size() - 1, std::string(",") + YesNoField(sheet.Remnant));
    text += line;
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
