/*
 * Words a proven lower bound beside the plan it is compared with. StockOf reduces the plan to
 * sheets and area, MeetsBound compares one of the two with the bound, and LowerBoundLines and
 * LowerBoundSummary build their texts from the result. Both rely on the caller's complete flag,
 * which CutsEveryRequiredPiece can work out from collected statistics; without it neither calls a
 * plan optimal.
 */
#include "report/LowerBoundText.h"

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"
#include "engine/TextPattern.h"

namespace {

std::string Filled(const char* key, const std::string& value) { return FillPattern(Translate(key), {value}); }

// "0,55": hundredths of a percent with both decimals, as the command-line tool prints them.
std::string HundredthsText(std::int64_t hundredths) {
  // As a number the remainder has no leading zero, so one is put back: 1205 splits into 12 and 5
  // and reads "12,05".
  const std::int64_t fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + DecimalSeparator() + (fraction < 10 ? "0" : "") +
         std::to_string(fraction);
}

// "12,5": the same without trailing zeros, as the windows show off-cuts.
std::string ShortHundredthsText(std::int64_t hundredths) {
  // 1250 arrives as "12,50" and ends as "12,5"; 1200 is stripped to "12," and then loses the
  // separator. The loop stops at the separator, so the zero of a whole "10" survives.
  std::string text = HundredthsText(hundredths);
  while (text.back() == '0') text.pop_back();
  if (text.back() == DecimalSeparator()) text.pop_back();
  return text;
}

std::string SheetsText(std::int64_t sheets) {
  return Filled(sheets == 1 ? "%1 sheet" : "%1 sheets", std::to_string(sheets));
}

}  // namespace

PackingInstance WholeJobOf(const FormatVector& inputs, const FormatVector& outputs, std::int32_t cut_width) {
  SchemeGenerationParams params;
  params.UseNonselectedInputs = true;
  params.PostProcessing = true;
  params.Sheet.UseNonselectedOutputs = true;
  return PackingInstance(inputs, outputs, params, cut_width);
}

PlanStock StockOf(const Scheme& plan) {
  PlanStock stock;
  for (const auto& paper : plan.Papers) {
    if (paper->Format == nullptr) continue;
    stock.Sheets += paper->Count;
    // The area is widened before it is multiplied: 400 sheets of 5796000 make 2318400000, more
    // than 32 signed bits hold.
    stock.Area += static_cast<std::int64_t>(paper->Format->Rect.Area()) * paper->Count;
  }
  return stock;
}

bool MeetsBound(const LowerBound& bound, const PlanStock& stock) {
  if (bound.Source == LowerBound::Kind::None) return false;
  // Equality alone proves nothing for a plan that leaves required pieces uncut, so callers also
  // demand complete before they call it optimal.
  return bound.OneSize ? stock.Sheets == bound.Sheets : stock.Area == bound.StockArea;
}

bool CutsEveryRequiredPiece(const FormatVector& outputs, const OutFormatInfoMap& statistics) {
  for (const GeneralFormat* format : outputs) {
    if (!format->Selected || format->Quantity <= 0) continue;
    const auto found = statistics.find(format->Source);
    // No record means that no sheet holds the format. CutQuantity leaves out pieces that do not
    // fit, so 8 wanted with 6 cut and 2 not cut fails; extras above the quantity do no harm.
    if (found == statistics.end() || found->second.CutQuantity < format->Quantity) return false;
  }
  return true;
}

std::vector<std::string> LowerBoundLines(const LowerBound& bound, const Scheme& plan, bool complete) {
  if (bound.Source == LowerBound::Kind::None) return {Translate("Lower bound: none")};
  // An area bound gets its own note even when Converged is false.
  const std::string note = bound.Source == LowerBound::Kind::Area ? Translate(" (area bound)")
                           : !bound.Converged ? Translate(" (relaxation not converged)")
                                              : "";
  const std::string what = bound.OneSize ? SheetsText(bound.Sheets)
                                         : Filled("stock area %1", std::to_string(bound.StockArea));
  std::vector<std::string> lines{Filled("Lower bound: %1", what) + note};
  if (bound.OffcutHundredths)
    lines.push_back(Filled("Lower bound: %1", Filled("%1% off-cuts", HundredthsText(*bound.OffcutHundredths))));
  if (complete && MeetsBound(bound, StockOf(plan))) lines.push_back(Translate("Proven optimal"));
  return lines;
}

std::string LowerBoundSummary(const LowerBound& bound, const Scheme& plan, bool complete) {
  if (bound.Source == LowerBound::Kind::None) return "";
  const PlanStock stock = StockOf(plan);
  // A plan that meets the bound is optimal whichever bound it met.
  if (complete && MeetsBound(bound, stock)) return Translate("Proven optimal");
  std::string best;
  std::string mine;
  // Both figures must be in the same unit, so each branch sets best and mine together.
  if (bound.OneSize) {
    best = SheetsText(bound.Sheets);
    mine = std::to_string(stock.Sheets);
  } else if (bound.OffcutHundredths) {
    best = Filled("%1% off-cuts", ShortHundredthsText(*bound.OffcutHundredths));
    mine = OffcutsPercentText(FiguresOf(plan).FillRatio) + "%";
  } else {
    best = Filled("stock area %1", std::to_string(bound.StockArea));
    mine = std::to_string(stock.Area);
  }
  std::string text = Filled("Best possible: %1", best);
  // Only a plan of the whole job is measured against it.
  if (complete) text += Filled(" — this plan: %1", mine);
  if (bound.Source == LowerBound::Kind::Area) {
    text += Translate(" (area bound)");
  } else if (!bound.Converged) {
    text += Translate(" (weaker bound, still proven)");
  }
  return text;
}
