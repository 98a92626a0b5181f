#include "cli/LowerBoundLines.h"

#include <cmath>
#include <string>

#include "engine/NumberTexts.h"

namespace {

std::string HundredthsText(std::int64_t hundredths) {
  const std::int64_t fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + DecimalSeparator() + (fraction < 10 ? "0" : "") +
         std::to_string(fraction);
}

struct PlanStock {
  std::int64_t Sheets = 0;
  std::int64_t Area = 0;
};

PlanStock StockOf(const Scheme& plan) {
  PlanStock stock;
  for (const auto& paper : plan.Papers) {
    if (paper->Format == nullptr) continue;
    stock.Sheets += paper->Count;
    stock.Area += static_cast<std::int64_t>(paper->Format->Rect.Area()) * paper->Count;
  }
  return stock;
}

}  // namespace

void WriteLowerBound(std::ostream& out, const LowerBound& bound, const Scheme& plan, bool complete) {
  if (bound.Source == LowerBound::Kind::None) {
    out << "Lower bound: none\n";
    return;
  }
  const std::string note = bound.Source == LowerBound::Kind::Area ? " (area bound)"
                           : !bound.Converged                     ? " (relaxation not converged)"
                                                                  : "";
  if (bound.OneSize) {
    out << "Lower bound: " << bound.Sheets << (bound.Sheets == 1 ? " sheet" : " sheets") << note << "\n";
  } else {
    out << "Lower bound: stock area " << bound.StockArea << note << "\n";
  }
  if (bound.OffcutHundredths)
    out << "Lower bound: " << HundredthsText(*bound.OffcutHundredths) << "% off-cuts\n";
  const PlanStock stock = StockOf(plan);
  const bool met = bound.OneSize ? stock.Sheets == bound.Sheets : stock.Area == bound.StockArea;
  if (complete && met) out << "Proven optimal\n";
}
