/*
 * Turns saw rule breaches into caption and value texts, and finds the sheets of a scheme that have
 * them. Both FindSawRuleSheets overloads examine one sheet at a time and keep its number beside
 * its breaches; the figure and the text are then made from that list alone. SawRuleBreachLines
 * also needs the rules, because the limits it quotes come from them, so pass the rules the
 * breaches were found with.
 */
#include "report/SawRuleSheets.h"

#include "engine/MultiLanguageSupport.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"

namespace {

const char* SideKey(FirstCutSide side) { return side == FirstCutSide::Length ? "along the length" : "along the width"; }

// The side the first stage ran along when it was not allowed: the other one (a square sheet
// allows every side).
FirstCutSide OtherSide(FirstCutSide side) {
  // Whatever is not Length gives Length, so the answer has a meaning only when the rules name one
  // side.
  return side == FirstCutSide::Length ? FirstCutSide::Width : FirstCutSide::Length;
}

}  // namespace

std::vector<SawRuleBreachLine> SawRuleBreachLines(const SawRuleBreaches& breaches, const SawRules& rules) {
  std::vector<SawRuleBreachLine> lines;
  const std::string saw_cuts = Translate("the saw cuts");
  if (breaches.Stages > 0) {
    lines.push_back({Translate("Cut stages"),
                     std::to_string(breaches.Stages) + " (" + saw_cuts + " " + std::to_string(rules.Stages) + ")"});
  }
  // The breach serves only as a flag here; both sides in the text are worked out from
  // rules.FirstCut.
  if (breaches.FirstCutSide) {
    lines.push_back({Translate("First cuts"), Translate(SideKey(OtherSide(rules.FirstCut))) + " (" + saw_cuts + " " +
                                                  Translate(SideKey(rules.FirstCut)) + ")"});
  }
  if (breaches.NarrowWasteStrips > 0) {
    lines.push_back({Translate("Waste strips narrower than") + " " + std::to_string(rules.MinWasteStrip),
                     std::to_string(breaches.NarrowWasteStrips)});
  }
  return lines;
}

std::string SawRuleBreachText(const SawRuleBreaches& breaches, const SawRules& rules, const std::string& separator) {
  std::string text;
  for (const SawRuleBreachLine& line : SawRuleBreachLines(breaches, rules)) {
    // Text() holds at least the colon, so text is no longer empty after the first line and
    // separator stands only between lines.
    if (!text.empty()) text += separator;
    text += line.Text();
  }
  return text;
}

std::vector<SawRuleSheet> FindSawRuleSheets(const Scheme& scheme, const SawRules& rules, std::int32_t cut_width) {
  std::vector<SawRuleSheet> found;
  if (rules.IsDefault()) return found;
  std::int32_t number = 0;
  for (const std::unique_ptr<Paper>& paper : scheme.Papers) {
    // Counted before the test, so sheets that keep the rules use up a number too.
    ++number;
    const SawRuleBreaches breaches = FindSawRuleBreaches(*paper, rules, cut_width);
    if (breaches.Any()) found.push_back({number, breaches});
  }
  return found;
}

std::vector<SawRuleSheet> FindSawRuleSheets(const ShortSchemeDescription& scheme, const SawRules& rules,
                                            std::int32_t cut_width) {
  std::vector<SawRuleSheet> found;
  if (rules.IsDefault()) return found;
  std::int32_t number = 0;
  for (const ShortPaperDescription& sheet : scheme) {
    ++number;
    const SawRuleBreaches breaches = FindSawRuleBreaches(sheet, rules, cut_width);
    if (breaches.Any()) found.push_back({number, breaches});
  }
  return found;
}

std::string SawRuleSheetsFigure(const std::vector<SawRuleSheet>& sheets) {
  if (sheets.empty()) return {};
  // The figure stands on one line of a window or of the printed summary: past a few numbers the
  // count says how many, and each sheet says for itself what it breaks.
  constexpr std::size_t kNamedSheets = 10;
  std::string numbers;
  for (std::size_t i = 0; i < sheets.size() && i < kNamedSheets; ++i)
    numbers += (i == 0 ? "" : ", ") + std::to_string(sheets[i].Number);
  // Eleven sheets numbered 1 to 11 list 1 to 10 and then the mark; exactly ten get no mark.
  if (sheets.size() > kNamedSheets) numbers += ", …";
  return std::to_string(sheets.size()) + " (" + numbers + ")";
}

std::string SawRuleSheetsText(const std::vector<SawRuleSheet>& sheets) {
  // Without this the caption would stand before an empty figure.
  if (sheets.empty()) return {};
  return Translate("Sheets that break the saw rules") + ": " + SawRuleSheetsFigure(sheets);
}
