/*
 * Turns the rows of a parsed CSV table into stock and piece formats. Each import first checks that
 * the header has the required columns, then walks the rows in order, wrapping each in a RowReader
 * that finds fields by column name, converts them and throws DataError at the first bad one. A
 * caller therefore gets the whole list or, after a throw, none of it.
 */
#include "cli/FormatImport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/DataError.h"

namespace {

// One row of a table, with the means to read its columns by name and to name the place of a fault.
class RowReader {
 public:
  // Keeps references only, so the table and the row must outlive the reader.
  RowReader(const CsvTable& table, const CsvRow& row) : table_(table), row_(row) {}

  // A whole number; absent (a missing column or an empty field) only when fallback is given.
  std::int32_t Integer(const std::string& column, std::optional<std::int32_t> fallback, std::int32_t minimum,
                       const char* expectation) const {
    const std::string* text = Field(column);
    if (text == nullptr || text->empty()) {
      if (fallback) return *fallback;
      Fail(column, "a value is required");
    }
    std::int32_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped here.
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole field must be used up: 12a stops at the a and is refused, as is 2147483648, which
    // overflows 32 bits.
    if (error != std::errc() || stop != end || value < minimum) {
      Fail(column, std::string("expected ") + expectation + ", found \"" + *text + "\"");
    }
    return value;
  }

  bool Boolean(const std::string& column, bool fallback) const {
    const std::string* text = Field(column);
    if (text == nullptr || text->empty()) return fallback;
    std::string word = *text;
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "1" || word == "yes" || word == "true") return true;
    if (word == "0" || word == "no" || word == "false") return false;
    Fail(column, "expected yes or no (also 1/0, true/false), found \"" + *text + "\"");
  }

 private:
  const std::string* Field(const std::string& column) const {
    const auto index = table_.Column(column);
    // A row shorter than the header counts as having no value there, so optional columns take
    // their defaults and required ones fail.
    if (!index || *index >= row_.fields.size()) return nullptr;
    return &row_.fields[*index];
  }

  [[noreturn]] void Fail(const std::string& column, const std::string& message) const {
    throw DataError(table_.FileName() + ":" + std::to_string(row_.line_number) + ": column " + column + ": " +
                    message);
  }

  const CsvTable& table_;
  const CsvRow& row_;
};

// As a minimum, the smallest 32-bit value refuses nothing, so zero and negative quantities pass.
constexpr std::int32_t kAnyInteger = INT32_MIN;
constexpr const char* kSize = "a whole number greater than 0";
constexpr const char* kWhole = "a whole number";
constexpr const char* kNonNegative = "a whole number of at least 0";

// Checked before the rows are read, so a table with a header but no rows still fails on a missing
// column.
void RequireColumns(const CsvTable& table, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!table.Column(name)) {
      throw DataError(table.FileName() + ":1: column " + name + ": the header has no such column");
    }
  }
}

}  // namespace

std::vector<InFormat> ImportStock(const CsvTable& table) {
  RequireColumns(table, {"width", "height", "quantity"});
  std::vector<InFormat> formats;
  for (const CsvRow& row : table.Rows()) {
    const RowReader reader(table, row);
    const FormatRectangle rect(reader.Integer("width", std::nullopt, 1, kSize),
                               reader.Integer("height", std::nullopt, 1, kSize));
    const std::int32_t quantity = reader.Integer("quantity", std::nullopt, kAnyInteger, kWhole);
    const std::int32_t edge_trim = reader.Integer("edge_trim", 0, 0, kNonNegative);
    const bool selected = reader.Boolean("selected", true);
    formats.emplace_back(GeneralFormat(rect, quantity, selected, nullptr), edge_trim);
  }
  return formats;
}

std::vector<OutFormat> ImportPieces(const CsvTable& table) {
  RequireColumns(table, {"width", "height", "quantity"});
  std::vector<OutFormat> formats;
  for (const CsvRow& row : table.Rows()) {
    const RowReader reader(table, row);
    const FormatRectangle rect(reader.Integer("width", std::nullopt, 1, kSize),
                               reader.Integer("height", std::nullopt, 1, kSize));
    const std::int32_t quantity = reader.Integer("quantity", std::nullopt, kAnyInteger, kWhole);
    // The quantity read above is the fallback for both limits: a row with quantity 5 and no min or
    // max gets 5 and 5.
    const std::int32_t minimum = reader.Integer("min", quantity, kAnyInteger, kWhole);
    const std::int32_t maximum = reader.Integer("max", quantity, kAnyInteger, kWhole);
    const bool rotatable = reader.Boolean("rotatable", true);
    const bool selected = reader.Boolean("selected", true);
    formats.emplace_back(GeneralFormat(rect, quantity, selected, nullptr), minimum, maximum, rotatable);
  }
  return formats;
}
