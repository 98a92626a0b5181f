// CsvTable: the CSV reader of format imports (the command-line tool's import, and the windows'
// import when they offer one). The first non-blank record names the columns. The separator is a
// comma or a semicolon, chosen by the header's structure: the one that splits the header into
// more fields outside quotes (a comma when both give as many), so a semicolon inside a quoted or
// unquoted header label does not switch a comma file. Fields may be quoted with double quotes
// ("" stands for one quote inside a quoted field); after the closing quote only blanks may come
// before the separator or the line end. Blank lines are skipped; a UTF-8 byte-order mark and CR
// line ends are accepted. Reading takes time linear in the size of the text. Messages quote the
// file's text through engine/QuotedText.h, so a hostile header cannot drive the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
  std::int32_t line_number = 0;  // 1-based line of the file the row starts on
  // An unquoted field trimmed of blanks (spaces, tabs) at both ends; a quoted field exactly as its
  // quotes hold it, blanks included (the blanks around the quotes are dropped). A row may have
  // fewer fields than the header.
  std::vector<std::string> fields;
};

class CsvTable {
 public:
  // Parses text; file_name only names the file in error messages.
  // Throws DataError("FILE:LINE: ...") for a missing header, an unterminated quote, text after a
  // closing quote ("FILE:LINE: column NAME: ..." in a row) or a row with more fields than the
  // header names.
  static CsvTable Parse(std::string_view text, const std::string& file_name);
  // Reads and parses a file; throws DataError("FILE: Can't open file") when it cannot be read, with
  // ": not a regular file" (a folder, FIFO or device, which is not opened) or ": the file is larger
  // than 256 MB" (kMaxListFileBytes of engine/FileBytes.h) added when that is why.
  static CsvTable Read(const std::string& path);

  const std::string& FileName() const { return file_name_; }
  // The 1-based line the header starts on.
  std::int32_t HeaderLine() const { return header_line_; }
  char Separator() const { return separator_; }
  // The column whose header matches name (trimmed, any letter case); none when absent. Throws
  // DataError("FILE:LINE: column NAME: the header names it twice") when more than one matches.
  // Takes time in proportion to the header: callers look their columns up once, not per row.
  std::optional<std::size_t> Column(const std::string& name) const;
  // The column names, trimmed of blanks, quoted or not.
  const std::vector<std::string>& Header() const { return header_; }
  const std::vector<CsvRow>& Rows() const { return rows_; }

 private:
  std::string file_name_;
  std::int32_t header_line_ = 1;
  char separator_ = ',';
  std::vector<std::string> header_;
  std::vector<CsvRow> rows_;
};
