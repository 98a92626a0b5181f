#include "document/csv/FormatImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "document/csv/FormulaGuard.h"
#include "engine/DataError.h"
#include "engine/NumberTexts.h"
#include "engine/PieceLabel.h"
#include "engine/QuotedText.h"
#include "engine/ValueRules.h"

namespace {

// One field of a row: its text and the means to name its place in a message.
class Field {
 public:
  Field(const CsvTable& table, const CsvRow& row, const char* column, const std::string& text)
      : table_(table), row_(row), column_(column), text_(text) {}

  const std::string& Text() const { return text_; }

  // A whole number of any sign that fits in 32 bits.
  std::int32_t Integer() const {
    const std::optional<std::int32_t> value = ParsedInteger();
    if (!value) Fail("expected a whole number, found " + QuotedText(text_));
    return *value;
  }

  // A whole number that the rule of ValueRules lets in as field.
  std::int32_t Integer(ValueField field) const {
    const std::optional<std::int32_t> value = ParsedInteger();
    if (!value || !IsAllowedValue(field, *value)) {
      Fail("expected " + ValueRequirement(field) + ", found " + QuotedText(text_));
    }
    return *value;
  }

  bool Boolean() const {
    std::string word = TrimmedText();
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "1" || word == "yes" || word == "true") return true;
    if (word == "0" || word == "no" || word == "false") return false;
    Fail("expected yes or no (also 1/0, true/false), found " + QuotedText(text_));
  }

  // Text within the rules of engine/PieceLabel.h, exactly as the field holds it but for the
  // apostrophe an export puts before a label that looks like a formula.
  std::string Label() const {
    std::string label = UnguardedLabel(text_);
    const std::string problem = PieceLabelProblem(label);
    if (!problem.empty()) Fail("the label " + problem);
    return label;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw DataError(table_.FileName() + ":" + std::to_string(row_.line_number) + ": column " + column_ +
                    ": " + message);
  }

 private:
  // The field without blanks at its ends: a quoted field keeps them for its label's sake, but
  // " 500 " is still 500.
  std::string TrimmedText() const {
    const std::size_t first = text_.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text_.substr(first, text_.find_last_not_of(" \t") - first + 1);
  }

  // The whole-number rule of every door (engine/NumberTexts.h); none for any other text or a
  // value outside 32 bits.
  std::optional<std::int32_t> ParsedInteger() const {
    const std::optional<std::int64_t> value = WholeNumberFromText(TrimmedText());
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*value);
  }

  const CsvTable& table_;
  const CsvRow& row_;
  const char* column_;
  const std::string& text_;
};

enum class Presence { Required, Optional };

// One column an import reads: its header name, whether every row must give it, and how its field
// goes into the row's record. An optional column that is absent, or a row whose field is empty,
// leaves the record's default. Adding a column to an import is adding one line to its table.
template <typename Record>
struct ImportColumn {
  const char* Name;
  Presence Rule;
  void (*Read)(const Field& field, Record& record);
};

// The records of every row, reading each column of columns in table order. Column positions are
// looked up once, so the time is linear in the size of the table.
template <typename Record, std::size_t N>
std::vector<Record> ImportRecords(const CsvTable& table, const ImportColumn<Record> (&columns)[N]) {
  std::array<std::optional<std::size_t>, N> positions;
  for (std::size_t i = 0; i < N; ++i) {
    positions[i] = table.Column(columns[i].Name);
    if (!positions[i] && columns[i].Rule == Presence::Required) {
      throw DataError(table.FileName() + ":" + std::to_string(table.HeaderLine()) + ": column " +
                      columns[i].Name + ": the header has no such column");
    }
  }
  std::vector<Record> records;
  records.reserve(table.Rows().size());
  for (const CsvRow& row : table.Rows()) {
    Record& record = records.emplace_back();
    for (std::size_t i = 0; i < N; ++i) {
      static const std::string kAbsent;
      const std::string& text =
          positions[i] && *positions[i] < row.fields.size() ? row.fields[*positions[i]] : kAbsent;
      const Field field(table, row, columns[i].Name, text);
      if (text.empty()) {
        if (columns[i].Rule == Presence::Required) field.Fail("a value is required");
        continue;
      }
      columns[i].Read(field, record);
    }
  }
  return records;
}

struct StockRecord {
  FormatRectangle Rect;
  std::int32_t Quantity = 0;
  std::int32_t EdgeTrim = 0;
  bool Selected = true;
  bool Remnant = false;
};

// The table is sized by its rows, so a new column is one more row.
const ImportColumn<StockRecord> kStockColumns[] = {
    {"width", Presence::Required,
     [](const Field& f, StockRecord& r) { r.Rect.Width = f.Integer(ValueField::Width); }},
    {"height", Presence::Required,
     [](const Field& f, StockRecord& r) { r.Rect.Height = f.Integer(ValueField::Height); }},
    {"quantity", Presence::Required, [](const Field& f, StockRecord& r) { r.Quantity = f.Integer(); }},
    {"edge_trim", Presence::Optional,
     [](const Field& f, StockRecord& r) { r.EdgeTrim = f.Integer(ValueField::EdgeTrim); }},
    {"selected", Presence::Optional, [](const Field& f, StockRecord& r) { r.Selected = f.Boolean(); }},
    {"remnant", Presence::Optional, [](const Field& f, StockRecord& r) { r.Remnant = f.Boolean(); }},
};

struct PieceRecord {
  FormatRectangle Rect;
  std::int32_t Quantity = 0;
  // The quantity when absent.
  std::optional<std::int32_t> Minimum;
  std::optional<std::int32_t> Maximum;
  bool Rotatable = true;
  bool Selected = true;
  std::string Label;
};

const ImportColumn<PieceRecord> kPieceColumns[] = {
    {"width", Presence::Required,
     [](const Field& f, PieceRecord& r) { r.Rect.Width = f.Integer(ValueField::Width); }},
    {"height", Presence::Required,
     [](const Field& f, PieceRecord& r) { r.Rect.Height = f.Integer(ValueField::Height); }},
    {"quantity", Presence::Required, [](const Field& f, PieceRecord& r) { r.Quantity = f.Integer(); }},
    {"min", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Minimum = f.Integer(); }},
    {"max", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Maximum = f.Integer(); }},
    {"rotatable", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Rotatable = f.Boolean(); }},
    {"selected", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Selected = f.Boolean(); }},
    // "name" is the other spelling spreadsheets use; read before "label", so a row that gives both
    // keeps its label.
    {"name", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Label = f.Label(); }},
    {"label", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Label = f.Label(); }},
};

}  // namespace

std::vector<InFormat> ImportStock(const CsvTable& table) {
  std::vector<InFormat> formats;
  for (const StockRecord& r : ImportRecords(table, kStockColumns)) {
    InFormat& sheet = formats.emplace_back(GeneralFormat(r.Rect, r.Quantity, r.Selected, nullptr), r.EdgeTrim);
    sheet.Remnant = r.Remnant;
  }
  return formats;
}

std::vector<OutFormat> ImportPieces(const CsvTable& table) {
  std::vector<OutFormat> formats;
  for (const PieceRecord& r : ImportRecords(table, kPieceColumns)) {
    OutFormat& piece = formats.emplace_back(GeneralFormat(r.Rect, r.Quantity, r.Selected, nullptr),
                                            r.Minimum.value_or(r.Quantity), r.Maximum.value_or(r.Quantity),
                                            r.Rotatable);
    piece.Label = r.Label;
  }
  return formats;
}
