// UnfitSheets: the sheets of a scheme that hold pieces that do not fit (CountUnfitPieces), and the
// warning that names them before the scheme is saved, printed or made the main scheme.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ShortSchemeDescription.h"

// One sheet with pieces that do not fit: its 1-based position in the scheme and how many.
struct UnfitSheet {
  std::int32_t Number = 0;
  std::int32_t Pieces = 0;
  bool operator==(const UnfitSheet&) const = default;
};

// The sheets of scheme, in order, whose CountUnfitPieces with cut_width is above 0. REQUIRES: as
// CountUnfitPieces for every sheet.
std::vector<UnfitSheet> FindUnfitSheets(const ShortSchemeDescription& scheme, std::int32_t cut_width);

// The warning in the current language: "Some sheets hold pieces that do not fit:", one line
// "Sheet 2: Pieces that do not fit: 3" per sheet, then the question (a language-table key such as
// "Save anyway?") on a line of its own. REQUIRES: sheets not empty.
std::string UnfitSheetsWarning(const std::vector<UnfitSheet>& sheets, const std::string& question);
