/*
 * Collects the sheets with unfit pieces and words them as a question to the user.
 */
#include "report/UnfitSheets.h"

#include "engine/MultiLanguageSupport.h"
#include "engine/UnfitPieces.h"

std::vector<UnfitSheet> FindUnfitSheets(const ShortSchemeDescription& scheme, std::int32_t cut_width) {
  std::vector<UnfitSheet> found;
  std::int32_t number = 0;
  for (const ShortPaperDescription& sheet : scheme) {
    // Counted for every sheet, fitting or not, so that Number stays the position in the scheme:
    // piece counts 0, 3, 0, 1 give sheets 2 and 4.
    ++number;
    const std::int32_t pieces = CountUnfitPieces(sheet, cut_width);
    if (pieces > 0) found.push_back({number, pieces});
  }
  return found;
}

std::string UnfitSheetsWarning(const std::vector<UnfitSheet>& sheets, const std::string& question) {
  std::string text = Translate("Some sheets hold pieces that do not fit:");
  for (const UnfitSheet& sheet : sheets) {
    text += "\n" + Translate("Sheet") + " " + std::to_string(sheet.Number) + ": " +
            Translate("Pieces that do not fit") + ": " + std::to_string(sheet.Pieces);
  }
  // The question arrives as a key and is translated here.
  return text + "\n" + Translate(question);
}
