// Lays rows of texts out as aligned columns for a terminal. Widths count characters, not bytes,
// so Ukrainian and Russian headers line up as well as English ones.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Writes each row on its own line, every column padded to its widest cell and separated by two
// blanks, each line prefixed by indent.
void WriteColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows,
                  const std::string& indent = "");
