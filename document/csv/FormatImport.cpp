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
  Field(const CsvTable& table, const CsvRow& row, const std::string& column, const std::string& text)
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
  const std::string& column_;
  const std::string& text_;
};

enum class Presence { Required, Optional };

// Another header name of a column, as spreadsheets of other programs write it. only_beside: the
// alias counts only when the header also has that column ("length" is the height only beside a
// width; alone it may mean anything).
struct ColumnAlias {
  const char* Name;
  const char* OnlyBeside = nullptr;
};

// One column an import reads: its header name, whether every row must give it, how its field goes
// into the row's record, and the other names the header may give it. An optional column that is
// absent, or a row whose field is empty, leaves the record's default. Adding a column to an import
// is adding one line to its table.
template <typename Record>
struct ImportColumn {
  const char* Name;
  Presence Rule;
  void (*Read)(const Field& field, Record& record);
  std::vector<ColumnAlias> Aliases = {};
};

const std::vector<ColumnAlias> kQuantityAliases = {{"qty"}, {"count"}, {"pieces"}, {"amount"}};
const std::vector<ColumnAlias> kHeightAliases = {{"length", "width"}};

[[noreturn]] void FailAtHeader(const CsvTable& table, const std::string& message) {
  throw DataError(table.FileName() + ":" + std::to_string(table.HeaderLine()) + ": " + message);
}

// Where the header gives column, under its name or one of its aliases, and what the messages
// about its fields call it: its own name, or the alias as the header spells it. None when the
// header does not give it. Throws DataError when two header names give it.
struct FoundColumn {
  std::size_t Position = 0;
  std::string Name;
};
template <typename Record>
std::optional<FoundColumn> FindColumn(const CsvTable& table, const ImportColumn<Record>& column) {
  std::optional<FoundColumn> found;
  if (const std::optional<std::size_t> position = table.Column(column.Name)) {
    found = FoundColumn{*position, column.Name};
  }
  for (const ColumnAlias& alias : column.Aliases) {
    if (alias.OnlyBeside != nullptr && !table.Column(alias.OnlyBeside)) continue;
    const std::optional<std::size_t> position = table.Column(alias.Name);
    if (!position) continue;
    if (found) {
      const std::size_t first = std::min(found->Position, *position);
      const std::size_t second = std::max(found->Position, *position);
      FailAtHeader(table, "the columns " + QuotedText(table.Header()[first]) + " and " +
                              QuotedText(table.Header()[second]) + " both give the " + column.Name +
                              "; keep one of them");
    }
    found = FoundColumn{*position, EscapedText(table.Header()[*position], kQuotedTextCharacters)};
  }
  return found;
}

// The records of every row, reading each column of columns in table order. Column positions are
// looked up once, so the time is linear in the size of the table.
template <typename Record, std::size_t N>
std::vector<Record> ImportRecords(const CsvTable& table, const ImportColumn<Record> (&columns)[N]) {
  std::array<std::optional<std::size_t>, N> positions;
  // What the messages call each column.
  std::array<std::string, N> names;
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<FoundColumn> found = FindColumn(table, columns[i]);
    if (!found && columns[i].Rule == Presence::Required) {
      FailAtHeader(table, std::string("column ") + columns[i].Name + ": the header has no such column");
    }
    if (found) positions[i] = found->Position;
    names[i] = found ? found->Name : columns[i].Name;
  }
  std::vector<Record> records;
  records.reserve(table.Rows().size());
  for (const CsvRow& row : table.Rows()) {
    Record& record = records.emplace_back();
    for (std::size_t i = 0; i < N; ++i) {
      static const std::string kAbsent;
      const std::string& text =
          positions[i] && *positions[i] < row.fields.size() ? row.fields[*positions[i]] : kAbsent;
      const Field field(table, row, names[i], text);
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
     [](const Field& f, StockRecord& r) { r.Rect.Height = f.Integer(ValueField::Height); }, kHeightAliases},
    {"quantity", Presence::Required, [](const Field& f, StockRecord& r) { r.Quantity = f.Integer(); },
     kQuantityAliases},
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
     [](const Field& f, PieceRecord& r) { r.Rect.Height = f.Integer(ValueField::Height); }, kHeightAliases},
    {"quantity", Presence::Required, [](const Field& f, PieceRecord& r) { r.Quantity = f.Integer(); },
     kQuantityAliases},
    {"min", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Minimum = f.Integer(); }},
    {"max", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Maximum = f.Integer(); }},
    {"rotatable", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Rotatable = f.Boolean(); }},
    {"selected", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Selected = f.Boolean(); }},
    {"label", Presence::Optional, [](const Field& f, PieceRecord& r) { r.Label = f.Label(); },
     {{"name"}, {"part"}}},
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
