// The texts in which a running search reports itself: "Analyzed", "Found" and the off-cuts range
// of the kept results; for an optimizer run also the time taken, the best plan's off-cuts and its
// sheets. The generator window's status bar and the command-line tool show the same.
#pragma once

#include <cstdint>
#include <string>

// "Analyzed: 1234" (translated).
std::string AnalyzedText(std::int64_t analyzed_count);
// "Found: 3" (translated).
std::string FoundText(std::int32_t found_count);
// "Off-cuts: 3,5% - *12%": the best result's off-cuts, then the worst kept one's. A "*" before the
// best figure marks that the best result leaves pieces uncut (shortfall mark 2); before the worst
// figure, that some kept result does (mark 1 or more). Empty when nothing was found.
std::string OffcutsRangeText(std::int32_t found_count, long double best_value, long double worst_value,
                             std::int32_t shortfall_mark);
// "Time: 3 / 10 s" (translated): seconds taken of the seconds allowed.
std::string ElapsedText(std::int64_t elapsed_seconds, std::int64_t limit_seconds);
// "Off-cuts: 3,5%": the best result's off-cuts, with the "*" of OffcutsRangeText when it leaves
// pieces uncut (shortfall mark 2). Empty when nothing was found.
std::string BestOffcutsText(std::int32_t found_count, long double best_value, std::int32_t shortfall_mark);
// "Sheets used: 12" (translated): the sheets the best result cuts, each counted (a sheet entry of
// count 3 is 3 sheets). Empty when nothing was found.
std::string SheetCountText(std::int32_t found_count, std::int64_t sheet_count);
// "Best off-cuts so far: 39,93%" (translated) while nothing is found but something was built with
// the fill ratio best_ratio_seen, so the user sees that the limit keeps the results out. Empty
// once something is found (the range says more) and before anything was built (ratio 0).
std::string BestSeenText(std::int32_t found_count, long double best_ratio_seen);
