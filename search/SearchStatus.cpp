/*
 * Formats a search's counters as translated status texts: a label from Translate, a colon and the
 * figure. The functions keep no state, so a caller passes its current numbers each time and may
 * ask for the texts in any order. Those about a best result look at found_count first, since at 0
 * there is none to describe.
 */
#include "search/SearchStatus.h"

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"

std::string AnalyzedText(std::int64_t analyzed_count) {
  return Translate("Analyzed") + ": " + std::to_string(analyzed_count);
}

std::string FoundText(std::int32_t found_count) { return Translate("Found") + ": " + std::to_string(found_count); }

std::string OffcutsRangeText(std::int32_t found_count, long double best_value, long double worst_value,
                             std::int32_t shortfall_mark) {
  if (found_count == 0) return "";
  // Mark 2 passes both tests and stars both figures, mark 1 stars only the worst, and mark 0
  // neither.
  return Translate("Off-cuts") + ": " + (shortfall_mark >= 2 ? "*" : "") + OffcutsPercentText(best_value) + "% - " +
         (shortfall_mark >= 1 ? "*" : "") + OffcutsPercentText(worst_value) + "%";
}

std::string ElapsedText(std::int64_t elapsed_seconds, std::int64_t limit_seconds) {
  return Translate("Time") + ": " + std::to_string(elapsed_seconds) + " / " + std::to_string(limit_seconds) + " " +
         Translate("s");
}

std::string BestOffcutsText(std::int32_t found_count, long double best_value, std::int32_t shortfall_mark) {
  if (found_count == 0) return "";
  return Translate("Off-cuts") + ": " + (shortfall_mark >= 2 ? "*" : "") + OffcutsPercentText(best_value) + "%";
}

std::string SheetCountText(std::int32_t found_count, std::int64_t sheet_count) {
  if (found_count == 0) return "";
  return Translate("Sheets used") + ": " + std::to_string(sheet_count);
}

std::string BestSeenText(std::int32_t found_count, long double best_ratio_seen) {
  // The count test is the reverse of the one in OffcutsRangeText, so for the same count at most
  // one of the two has text.
  if (found_count != 0 || best_ratio_seen <= 0) return "";
  return Translate("Best off-cuts so far") + ": " + OffcutsPercentText(best_ratio_seen) + "%";
}
