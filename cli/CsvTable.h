// CsvTable: a small CSV reader for the command-line tool's import. The first line names the
// columns; its separator (a semicolon when the header has one, else a comma) is used for the whole
// file. Fields may be quoted with double quotes ("" stands for one quote inside a quoted field).
// Blank lines are skipped; a UTF-8 byte-order mark and CR line ends are accepted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CsvRow {
  std::int32_t line_number = 0;  // 1-based line of the file the row starts on
  std::vector<std::string> fields;
};

class CsvTable {
 public:
  // Parses text; file_name only names the file in error messages.
  // Throws DataError("FILE:LINE: ...") for a missing header, an unterminated quote or a row with
  // more fields than the header names.
  static CsvTable Parse(const std::string& text, const std::string& file_name);
  // Reads and parses a file; throws DataError("FILE: Can't open file") when it cannot be read.
  static CsvTable Read(const std::string& path);

  const std::string& FileName() const { return file_name_; }
  // The column whose header matches name (trimmed, any letter case); none when absent.
  std::optional<std::size_t> Column(const std::string& name) const;
  const std::vector<std::string>& Header() const { return header_; }
  const std::vector<CsvRow>& Rows() const { return rows_; }

 private:
  std::string file_name_;
  std::vector<std::string> header_;
  std::vector<CsvRow> rows_;
};
