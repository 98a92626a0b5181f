#include "document/csv/CsvTable.h"

#include <algorithm>
#include <cctype>

#include "engine/DataError.h"
#include "engine/FileBytes.h"
#include "engine/QuotedText.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

[[noreturn]] void Fail(const std::string& file_name, std::int32_t line, const std::string& message) {
  throw DataError(file_name + ":" + std::to_string(line) + ": " + message);
}

// Splits text into records of fields, each character looked at once. A quoted field may span
// lines; line numbers count the physical lines, so a message points at the line where the record
// starts. header names the columns in messages about a row's fields (empty while the header
// itself is read).
class RecordReader {
 public:
  RecordReader(std::string_view text, char separator, const std::string& file_name)
      : text_(text), separator_(separator), file_name_(file_name) {}

  void NameColumns(const std::vector<std::string>* header) { header_ = header; }

  // Reads the next non-blank record; false at the end of the text.
  bool Next(CsvRow& row) {
    while (position_ < text_.size()) {
      row.line_number = line_;
      row.fields.clear();
      ReadRecord(row);
      const bool blank = row.fields.size() == 1 && row.fields[0].empty();
      if (!blank) return true;
    }
    return false;
  }

 private:
  void ReadRecord(CsvRow& row) {
    std::string field;
    // Only blanks so far: a quote here opens a quoted field (kept as a flag, since looking at the
    // field again for every quote would make a long field of quotes take quadratic time).
    bool blank_so_far = true;
    // The field was quoted and its closing quote has been read: only blanks may follow.
    bool closed = false;
    bool quoted = false;
    while (position_ < text_.size()) {
      const char c = text_[position_++];
      if (quoted) {
        if (c == '"' && position_ < text_.size() && text_[position_] == '"') {
          field += '"';
          ++position_;
        } else if (c == '"') {
          quoted = false;
          closed = true;
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      } else if (c == separator_) {
        EndField(row, field, closed);
        blank_so_far = true;
      } else if (c == '\n') {
        ++line_;
        break;
      } else if (c == '\r' || (closed && IsBlank(c))) {
        // CR of a CRLF line end; blanks after a closing quote.
      } else if (closed) {
        FailField(row, "text follows the closing quote of a field");
      } else if (c == '"' && blank_so_far) {
        field.clear();
        quoted = true;
      } else {
        field += c;
        blank_so_far = blank_so_far && IsBlank(c);
      }
    }
    if (quoted) Fail(file_name_, row.line_number, "a quoted field is not closed");
    EndField(row, field, closed);
  }

  // A quoted field is kept as its quotes hold it; blanks around it and at the ends of an unquoted
  // field are layout.
  void EndField(CsvRow& row, std::string& field, bool& closed) {
    row.fields.push_back(closed ? field : Trimmed(field));
    field.clear();
    closed = false;
  }

  [[noreturn]] void FailField(const CsvRow& row, const std::string& message) const {
    const std::size_t index = row.fields.size();
    if (header_ != nullptr && index < header_->size()) {
      const std::string column = EscapedText((*header_)[index], kQuotedTextCharacters);
      Fail(file_name_, row.line_number, "column " + column + ": " + message);
    }
    Fail(file_name_, row.line_number, message);
  }

  std::string_view text_;
  char separator_;
  const std::string& file_name_;
  const std::vector<std::string>* header_ = nullptr;
  std::size_t position_ = 0;
  std::int32_t line_ = 1;
};

// The number of fields the first record has when split at separator; 0 for a text of blank lines
// or when that separator does not make a header of it (text after a closing quote).
std::size_t HeaderFieldCount(std::string_view text, char separator, const std::string& file_name) {
  RecordReader reader(text, separator, file_name);
  CsvRow header;
  try {
    return reader.Next(header) ? header.fields.size() : 0;
  } catch (const DataError&) {
    return 0;
  }
}

}  // namespace

CsvTable CsvTable::Parse(std::string_view text, const std::string& file_name) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  CsvTable table;
  table.file_name_ = file_name;
  table.separator_ =
      HeaderFieldCount(text, ';', file_name) > HeaderFieldCount(text, ',', file_name) ? ';' : ',';

  RecordReader reader(text, table.separator_, file_name);
  CsvRow header;
  if (!reader.Next(header)) Fail(file_name, 1, "the file has no header line naming its columns");
  table.header_line_ = header.line_number;
  table.header_ = std::move(header.fields);
  // Column names are matched trimmed, quoted or not.
  for (std::string& name : table.header_) name = Trimmed(name);
  reader.NameColumns(&table.header_);

  CsvRow row;
  while (reader.Next(row)) {
    if (row.fields.size() > table.header_.size()) {
      Fail(file_name, row.line_number,
           "the line has " + std::to_string(row.fields.size()) + " fields but the header names " +
               std::to_string(table.header_.size()) + " columns");
    }
    table.rows_.push_back(std::move(row));
    row = CsvRow();
  }
  return table;
}

CsvTable CsvTable::Read(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path, kMaxListFileBytes);
  } catch (const DataError& error) {
    const std::string reason = error.what();
    throw DataError(path + ": " + kCantOpenFile + (reason == kCantOpenFile ? "" : ": " + reason));
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

std::optional<std::size_t> CsvTable::Column(const std::string& name) const {
  const std::string wanted = Lowercase(Trimmed(name));
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < header_.size(); ++i) {
    if (Lowercase(header_[i]) != wanted) continue;
    if (found) Fail(file_name_, header_line_, "column " + header_[i] + ": the header names it twice");
    found = i;
  }
  return found;
}
