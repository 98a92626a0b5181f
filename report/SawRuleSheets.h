// SawRuleSheets: the sheets of a scheme that break the job's saw rules (engine/SawRuleBreaches.h),
// and the texts that flag them wherever sheets are shown: a line per rule broken for a sheet, and
// one line that counts and names the sheets of a scheme. A rule-breaking sheet is still a plan
// (the saw just cannot cut it as set up), so nothing asks before saving or printing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SawRuleBreaches.h"
#include "engine/SawRules.h"
#include "engine/ShortSchemeDescription.h"

class Scheme;

// One rule broken, as a caption and its value: "Cut stages" and "4 (the saw cuts 3)".
struct SawRuleBreachLine {
  std::string Caption;
  std::string Value;
  // "Cut stages: 4 (the saw cuts 3)".
  std::string Text() const { return Caption + ": " + Value; }
};

// The rules breaches breaks, in the current language, in the order stages, first cuts, waste
// strips: "Cut stages: 4 (the saw cuts 3)", "First cuts: along the width (the saw cuts along the
// length)", "Waste strips narrower than 5: 2". Empty when it breaks none.
std::vector<SawRuleBreachLine> SawRuleBreachLines(const SawRuleBreaches& breaches, const SawRules& rules);
// The same lines joined by separator.
std::string SawRuleBreachText(const SawRuleBreaches& breaches, const SawRules& rules, const std::string& separator);

// One sheet that breaks the rules: its 1-based place in the scheme and what it breaks.
struct SawRuleSheet {
  std::int32_t Number = 0;
  SawRuleBreaches Breaches;
  bool operator==(const SawRuleSheet&) const = default;
};

// The sheets of a rebuilt scheme, in order, that break rules (cut_width: the width its trees were
// split with). None under default rules.
std::vector<SawRuleSheet> FindSawRuleSheets(const Scheme& scheme, const SawRules& rules, std::int32_t cut_width);
// The same for a stored scheme. REQUIRES: as Paper::Rebuild for every sheet.
std::vector<SawRuleSheet> FindSawRuleSheets(const ShortSchemeDescription& scheme, const SawRules& rules,
                                            std::int32_t cut_width);

// "2 (1, 3)": how many sheets break the rules and their numbers, the first ten of them and "…"
// after them when there are more; empty for none.
std::string SawRuleSheetsFigure(const std::vector<SawRuleSheet>& sheets);
// "Sheets that break the saw rules: 2 (1, 3)" in the current language; empty for none.
std::string SawRuleSheetsText(const std::vector<SawRuleSheet>& sheets);
