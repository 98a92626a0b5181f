/*
 * Works in two passes over the rows: the first finds each column's widest cell, the second writes
 * the padded lines.
 */
#include "cli/TextColumns.h"

#include <algorithm>

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(row[i]));
  }
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // In a column 5 wide, a cell of 3 characters gets 5 - 3 + 2 = 4 blanks; the row's last cell
      // gets none.
      if (i + 1 < row.size()) line.append(widths[i] - CharacterCount(row[i]) + 2, ' ');
    }
    // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the indent goes too.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}
