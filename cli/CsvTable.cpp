/*
 * Turns the text of a CSV file into a header and rows of trimmed fields. Read loads the bytes and
 * passes them to Parse, which settles the separator and then pulls records from a RecordReader:
 * the first record that isn't blank becomes the header, the others become rows. Faults in the text
 * leave as DataError with the file and line in front, so the line count has to stay right across
 * quoted line breaks.
 */
#include "cli/CsvTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/DataError.h"

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

[[noreturn]] void Fail(const std::string& file_name, std::int32_t line, const std::string& message) {
  throw DataError(file_name + ":" + std::to_string(line) + ": " + message);
}

// Splits text into records of fields. A quoted field may span lines; line numbers count the
// physical lines, so a message points at the line where the record starts.
class RecordReader {
 public:
  // Keeps references to the text and the file name, so both must outlive the reader.
  RecordReader(const std::string& text, char separator, const std::string& file_name)
      : text_(text), separator_(separator), file_name_(file_name) {}

  // Reads the next non-blank record; false at the end of the text.
  bool Next(CsvRow& row) {
    while (position_ < text_.size()) {
      // Noted before reading, since ReadRecord moves line_ past the record.
      row.line_number = line_;
      row.fields.clear();
      ReadRecord(row.fields);
      // A line of separators alone, such as ";;", has three empty fields and is not blank, so it
      // is returned as a record.
      const bool blank = row.fields.size() == 1 && Trimmed(row.fields[0]).empty();
      if (!blank) return true;
    }
    return false;
  }

 private:
  void ReadRecord(std::vector<std::string>& fields) {
    const std::int32_t start_line = line_;
    std::string field;
    bool quoted = false;
    while (position_ < text_.size()) {
      const char c = text_[position_++];
      if (quoted) {
        // Looks one character ahead to tell a doubled quote from a closing one: the field "a
        // ""b""" reads as a "b", its last quote closing it.
        if (c == '"' && position_ < text_.size() && text_[position_] == '"') {
          field += '"';
          ++position_;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      } else if (c == '"' && Trimmed(field).empty()) {
        // Blanks before an opening quote are dropped. A quote after other text, as in 5", does not
        // get here and stays an ordinary character.
        field.clear();
        quoted = true;
      } else if (c == separator_) {
        fields.push_back(field);
        field.clear();
      } else if (c == '\n') {
        ++line_;
        break;
      } else if (c != '\r') {
        field += c;
      }
    }
    if (quoted) Fail(file_name_, start_line, "a quoted field is not closed");
    // The last field has no separator after it and is added here, so each record has at least one
    // field, which the blank test in Next counts on.
    fields.push_back(field);
  }

  const std::string& text_;
  char separator_;
  const std::string& file_name_;
  std::size_t position_ = 0;
  std::int32_t line_ = 1;
};

}  // namespace

CsvTable CsvTable::Parse(const std::string& raw_text, const std::string& file_name) {
  std::string text = raw_text;
  // Left in place, the mark would become part of the first column's name and Column would not find
  // it.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

  CsvTable table;
  table.file_name_ = file_name;
  const std::string first_line = text.substr(0, text.find('\n'));
  const char separator = first_line.find(';') != std::string::npos ? ';' : ',';

  RecordReader reader(text, separator, file_name);
  CsvRow header;
  if (!reader.Next(header)) Fail(file_name, 1, "the file has no header line naming its columns");
  for (const std::string& name : header.fields) table.header_.push_back(Trimmed(name));

  CsvRow row;
  while (reader.Next(row)) {
    // Only surplus fields are refused. A row may be shorter than the header, so an index from
    // Column has to be checked against the row's own size before use.
    if (row.fields.size() > table.header_.size()) {
      Fail(file_name, row.line_number,
           "the line has " + std::to_string(row.fields.size()) + " fields but the header names " +
               std::to_string(table.header_.size()) + " columns");
    }
    for (std::string& field : row.fields) field = Trimmed(field);
    table.rows_.push_back(row);
  }
  return table;
}

CsvTable CsvTable::Read(const std::string& path) {
  // Binary mode leaves the bytes unchanged; the record reader drops the CRs outside quotes itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": Can't open file");
  std::ostringstream content;
  content << in.rdbuf();
  return Parse(content.str(), path);
}

std::optional<std::size_t> CsvTable::Column(const std::string& name) const {
  const std::string wanted = Lowercase(Trimmed(name));
  // If two headers have the same name, the first one wins.
  for (std::size_t i = 0; i < header_.size(); ++i) {
    if (Lowercase(header_[i]) == wanted) return i;
  }
  return std::nullopt;
}
